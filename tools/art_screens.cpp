// The large pictures: screen backgrounds, the pictures beside each window's
// controls, the menu's emblems and the two help pictures. The game sets its
// own titles and texts over these, so only the help pictures carry words.
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/paths.h"
#include "tools/art.h"
#include "tools/art_draw.h"
#include "tools/art_internal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Color kFrame = RGB(40, 200, 220);

// What to lay over the starfield of one picture.
struct Scene {
    double planetX = -1, planetY = 0, planetR = 0;  // fractions of the width / height; r of the height
    Color planet = RGB(0, 0, 0);
    Color rim = RGB(0, 0, 0);
    double nebulaX = -1, nebulaY = 0, nebulaR = 0;
    Color nebula = RGB(0, 0, 0);
    bool ring = false;
    bool galaxy = false;
    bool station = false;  // a station silhouette before the planet
    Color stationColor = RGB(70, 112, 164);
    bool frame = true;
    // A light band along the top inside the frame, for a heading the game
    // writes in black (the capture messages).
    bool headingBand = false;
    Color band = RGB(0, 0, 0);
    std::uint32_t seed = 1;
};

// The rows the band covers: the heading label's glyphs, clear of the flag
// below it.
constexpr int kBandTop = 3, kBandBottom = 18;

void DrawGalaxy(Bitmap& b, double cx, double cy, double r, std::uint32_t seed) {
    ArtRandom rnd(seed);
    for (int i = 0; i < 9000; ++i) {
        const double t = rnd.Range(0, 1);
        const int arm = rnd.Below(2);
        const double a = t * 3.6 * kPi + arm * kPi + rnd.Range(-0.35, 0.35);
        const double d = t * r;
        const int x = static_cast<int>(cx + d * std::cos(a)), y = static_cast<int>(cy + d * 0.45 * std::sin(a));
        const Color c = Mix(RGB(255, 230, 190), RGB(120, 140, 230), t);
        b.SetPixel(x, y, Mix(b.Pixel(x, y), c, 0.6 * (1 - t) + 0.2));
    }
    BlendNebula(b, cx, cy, r * 0.25, RGB(255, 220, 170), seed + 1, 0.9);
}

void DrawStationSilhouette(Bitmap& b, double cx, double cy, double r, Color c) {
    Layer l(static_cast<int>(r * 3), static_cast<int>(r * 3));
    const double o = r * 1.5;
    Polygon ring;
    for (int i = 0; i < 24; ++i) ring.push_back({o + r * std::cos(i * kPi / 12), o + r * 0.4 * std::sin(i * kPi / 12)});
    l.FillPolygon(ring, Scale(c, 0.7));
    Polygon inner;
    for (int i = 0; i < 24; ++i) inner.push_back({o + r * 0.8 * std::cos(i * kPi / 12), o + r * 0.3 * std::sin(i * kPi / 12)});
    l.FillPolygon(inner, RGB(8, 10, 24));
    l.FillRect(o - r * 0.08, o - r * 0.9, o + r * 0.08, o + r * 0.5, c);
    l.FillDisc(o, o - r * 0.15, r * 0.22, Scale(c, 1.2));
    l.FillRect(o - r * 1.1, o - r * 0.05, o + r * 1.1, o + r * 0.05, Scale(c, 0.9));
    l.ShadeFromUpperLeft({o, o}, r, 0.35);
    l.Outline(RGB(12, 14, 22));
    l.DrawOnto(b, static_cast<int>(cx - o), static_cast<int>(cy - o));
}

Bitmap Paint(int w, int h, const Scene& s) {
    Bitmap b(w, h);
    FillStarfield(b, 0, 0, w, h, s.seed, 0.0016);
    if (s.nebulaX >= 0) BlendNebula(b, s.nebulaX * w, s.nebulaY * h, s.nebulaR * h, s.nebula, s.seed + 11, 0.55);
    if (s.galaxy) DrawGalaxy(b, w * 0.5, h * 0.45, h * 0.42, s.seed + 5);
    if (s.planetX >= 0) {
        const double r = s.planetR * h;
        Layer l(w, h);
        DrawPlanet(l, s.planetX * w, s.planetY * h, r, s.planet, s.rim, s.seed + 3);
        if (s.ring) {
            for (double t = 0; t < 2 * kPi; t += 0.0015)
                for (double k = 1.25; k < 1.6; k += 0.05) {
                    const double x = s.planetX * w + r * k * std::cos(t), y = s.planetY * h + r * k * 0.22 * std::sin(t);
                    const double dx = x - s.planetX * w, dy = y - s.planetY * h;
                    if (std::sin(t) < 0 && dx * dx + dy * dy < r * r) continue;
                    l.Set(static_cast<int>(x), static_cast<int>(y), Mix(s.rim, s.planet, k - 1.2));
                }
        }
        l.DrawOnto(b, 0, 0);
    }
    if (s.station) DrawStationSilhouette(b, w * 0.32, h * 0.42, h * 0.18, s.stationColor);
    if (s.frame) {
        for (int x = 2; x < w - 2; ++x) {
            b.SetPixel(x, 2, kFrame);
            b.SetPixel(x, h - 3, kFrame);
        }
        for (int y = 2; y < h - 2; ++y) {
            b.SetPixel(2, y, kFrame);
            b.SetPixel(w - 3, y, kFrame);
        }
    }
    if (s.headingBand) {
        for (int y = kBandTop; y <= kBandBottom; ++y)
            for (int x = 3; x < w - 3; ++x) {
                // Lit from the upper left like everything else: a little
                // brighter at the top, with a line in the frame's colour below.
                const double shade = 1.0 - 0.12 * (y - kBandTop) / (kBandBottom - kBandTop);
                b.SetPixel(x, y, y == kBandBottom ? kFrame : Scale(s.band, shade));
            }
    }
    return b;
}

Scene PlanetScene(double x, double y, double r, Color planet, Color rim, std::uint32_t seed) {
    Scene s;
    s.planetX = x;
    s.planetY = y;
    s.planetR = r;
    s.planet = planet;
    s.rim = rim;
    s.seed = seed;
    return s;
}

Scene WithNebula(Scene s, double x, double y, double r, Color c) {
    s.nebulaX = x;
    s.nebulaY = y;
    s.nebulaR = r;
    s.nebula = c;
    return s;
}

// The scene of every picture that is a backdrop, by path.
std::vector<std::pair<const char*, Scene>> Backdrops() {
    Scene galaxy;
    galaxy.galaxy = true;
    galaxy.seed = 31;
    Scene ringed = PlanetScene(0.7, 0.62, 0.3, RGB(200, 160, 100), RGB(255, 220, 160), 41);
    ringed.ring = true;
    Scene saturn = PlanetScene(0.5, 0.5, 0.26, RGB(210, 170, 110), RGB(255, 230, 170), 43);
    saturn.ring = true;
    saturn.frame = false;
    Scene stationBlue = WithNebula(PlanetScene(0.78, 0.8, 0.45, RGB(60, 110, 190), RGB(150, 210, 255), 51), 0.3, 0.3, 0.4, RGB(40, 60, 140));
    stationBlue.station = true;
    stationBlue.headingBand = true;
    stationBlue.band = RGB(196, 214, 236);
    Scene stationRed = WithNebula(PlanetScene(0.78, 0.8, 0.45, RGB(170, 70, 50), RGB(255, 170, 130), 53), 0.3, 0.3, 0.4, RGB(120, 30, 30));
    stationRed.station = true;
    stationRed.stationColor = RGB(156, 72, 44);
    stationRed.headingBand = true;
    stationRed.band = RGB(238, 214, 200);
    Scene tutorialStation = stationBlue;
    tutorialStation.seed = 55;
    tutorialStation.headingBand = false;
    Scene menu = WithNebula(PlanetScene(0.72, 0.78, 0.42, RGB(60, 100, 170), RGB(140, 200, 255), 61), 0.75, 0.3, 0.35, RGB(70, 40, 130));
    menu.frame = false;
    Scene quill = PlanetScene(0.5, 0.8, 0.35, RGB(120, 170, 200), RGB(200, 240, 255), 71);
    quill.station = true;
    return {
        {"\\BMP\\MENI\\SSintro.JPG", WithNebula(PlanetScene(0.78, 0.92, 0.55, RGB(70, 120, 200), RGB(150, 210, 255), 1), 0.25, 0.3, 0.45, RGB(80, 40, 140))},
        {"\\BMP\\MENI\\ORDER.JPG", WithNebula(PlanetScene(0.12, 0.85, 0.3, RGB(90, 150, 110), RGB(170, 240, 200), 2), 0.6, 0.4, 0.5, RGB(30, 70, 150))},
        {"\\BMP\\MENI\\GUBICI.JPG", WithNebula(PlanetScene(0.88, 0.15, 0.22, RGB(150, 60, 50), RGB(255, 150, 120), 3), 0.4, 0.6, 0.5, RGB(130, 30, 40))},
        {"\\BMP\\MENI\\victory.jpg", WithNebula(PlanetScene(0.5, 1.15, 0.55, RGB(220, 170, 80), RGB(255, 230, 160), 4), 0.5, 0.35, 0.5, RGB(160, 110, 40))},
        {"\\BMP\\MENI\\GALAXY.JPG", galaxy},
        {"\\BMP\\MENI\\SKUP.JPG", WithNebula(PlanetScene(0.2, 0.75, 0.35, RGB(120, 120, 130), RGB(200, 200, 220), 6), 0.7, 0.3, 0.35, RGB(60, 60, 90))},
        {"\\BMP\\MENI\\SSMOON.JPG", PlanetScene(0.65, 0.45, 0.32, RGB(170, 170, 165), RGB(220, 220, 230), 7)},
        {"\\BMP\\MENI\\SSMEN1.JPG", ringed},
        {"\\BMP\\MENI\\SSCORNER.JPG", WithNebula(PlanetScene(0.9, 0.9, 0.4, RGB(80, 130, 200), RGB(160, 220, 255), 8), 0.3, 0.4, 0.5, RGB(40, 60, 130))},
        {"\\BMP\\MENI\\ssStation.JPG", tutorialStation},
        {"\\BMP\\MENI\\SSMENI.JPG", WithNebula(PlanetScene(0.15, 0.2, 0.2, RGB(200, 120, 80), RGB(255, 200, 160), 9), 0.7, 0.7, 0.4, RGB(40, 90, 120))},
        {"\\BMP\\MENI\\PORUKA.JPG", WithNebula(Scene{}, 0.5, 0.5, 0.6, RGB(30, 50, 120))},
        {"\\BMP\\MENI\\AVIO.JPG", WithNebula(PlanetScene(0.85, 0.85, 0.4, RGB(90, 140, 200), RGB(170, 220, 255), 12), 0.3, 0.4, 0.5, RGB(30, 80, 110))},
        {"\\BMP\\MENI\\LUKAPC.JPG", stationBlue},
        {"\\BMP\\MENI\\LUKA.JPG", stationRed},
        {"\\BMP\\MENI\\SSlevel.JPG", WithNebula(PlanetScene(0.7, 0.7, 0.35, RGB(110, 90, 170), RGB(200, 180, 255), 13), 0.3, 0.3, 0.5, RGB(50, 40, 120))},
        {"\\BMP\\MENI\\SSBLUECORNER.JPG", WithNebula(PlanetScene(0.75, 0.7, 0.4, RGB(50, 100, 190), RGB(140, 200, 255), 14), 0.3, 0.3, 0.5, RGB(30, 50, 140))},
        {"\\BMP\\MENI\\ssTECH.JPG", WithNebula(PlanetScene(0.5, 0.8, 0.3, RGB(80, 170, 160), RGB(170, 250, 240), 15), 0.5, 0.3, 0.4, RGB(30, 90, 100))},
        {"\\BMP\\MENI\\SSmeni.bmp", menu},
        {"\\BMP\\MENI\\HQ.BMP", WithNebula(PlanetScene(0.7, 0.75, 0.5, RGB(70, 120, 190), RGB(150, 210, 255), 16), 0.3, 0.4, 0.5, RGB(60, 40, 120))},
        {"\\BMP\\MENI\\SSSATURN.BMP", saturn},
        {"\\BMP\\QUILLMAR.BMP", quill},
    };
}

// ---- panels -----------------------------------------------------------------------

// The info panel backgrounds: a dark plate with a faint grid and a frame in
// the side's colour.
Bitmap PanelPlate(int w, int h, Color tint, Color frame) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double g = static_cast<double>(y) / h;
            Color c = Mix(Scale(tint, 0.55), Scale(tint, 0.25), g);
            if (x % 8 == 0 || y % 8 == 0) c = Scale(c, 1.25);
            b.SetPixel(x, y, c);
        }
    for (int x = 0; x < w; ++x) {
        b.SetPixel(x, 0, frame);
        b.SetPixel(x, h - 1, frame);
    }
    for (int y = 0; y < h; ++y) {
        b.SetPixel(0, y, frame);
        b.SetPixel(w - 1, y, frame);
    }
    return b;
}

// A strip of starfield with a planet's edge: the decorations beside the
// menu buttons and under the battle window's controls.
Bitmap Strip(int w, int h, Color planet, std::uint32_t seed) {
    Bitmap b(w, h);
    FillStarfield(b, 0, 0, w, h, seed, 0.01);
    Layer l(w, h);
    DrawPlanet(l, w * 0.92, h * 2.2, h * 2.0, planet, Mix(planet, RGB(255, 255, 240), 0.5), seed);
    l.DrawOnto(b, 0, 0);
    for (int x = 0; x < w; ++x) {
        b.SetPixel(x, 0, Scale(kFrame, 0.6));
        b.SetPixel(x, h - 1, Scale(kFrame, 0.6));
    }
    return b;
}

// The emblem: a ringed star with two swept wings on a key-coloured field
// (the game leaves out the colour of the bottom-left pixel).
Bitmap Emblem() {
    const TPictureFile& f = PictureEntry("\\BMP\\MENI\\SSZNAK.BMP");
    Bitmap b(f.Width, f.Height);
    b.Fill(RGB(0, 0, 0));
    Layer l(f.Width, f.Height);
    const double cx = f.Width / 2.0, cy = f.Height / 2.0;
    for (double s : {-1.0, 1.0})
        l.FillPolygon({{cx, cy - 8}, {cx + s * 76, cy - 30}, {cx + s * 60, cy - 14}, {cx + s * 70, cy - 12}, {cx + s * 50, cy + 4}, {cx, cy + 10}}, RGB(40, 110, 190));
    l.FillDisc(cx, cy, 34, RGB(220, 180, 60));
    l.FillDisc(cx, cy, 28, RGB(20, 30, 80));
    Polygon star;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, d = i % 2 ? 10 : 24;
        star.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
    }
    l.FillPolygon(star, RGB(240, 210, 90));
    l.ShadeFromUpperLeft({cx, cy}, 40, 0.25);
    l.Outline(RGB(14, 16, 30));
    l.DrawOnto(b, 0, 0);
    return b;
}

// The logo: a bar with a swept chevron, no lettering.
Bitmap Logo() {
    const TPictureFile& f = PictureEntry("\\BMP\\MENI\\LOGO.BMP");
    Bitmap b(f.Width, f.Height);
    b.Fill(RGB(0, 0, 0));
    Layer l(f.Width, f.Height);
    l.FillPolygon({{4, 40}, {120, 40}, {140, 20}, {166, 20}, {140, 52}, {10, 52}}, RGB(180, 40, 40));
    l.FillPolygon({{30, 10}, {150, 10}, {136, 18}, {22, 18}}, RGB(40, 120, 200));
    l.FillRect(20, 26, 110, 33, RGB(220, 180, 60));
    l.Outline(RGB(14, 16, 30));
    l.DrawOnto(b, 0, 0);
    return b;
}

// The badges of the nations in a row on magenta, the game's fixed key.
Bitmap MenuFlags(const std::string& gameDir) {
    const TPictureFile& f = PictureEntry("\\BMP\\MENI\\MENUFLAGS.BMP");
    Bitmap b(f.Width, f.Height);
    b.Fill(Colors::Fuchsia);
    Bitmap badges;
    badges.LoadFromFile(ResolveDataPath(gameDir, "\\BMP\\MR_MZAS.BMP"));
    const TPictureFile& bf = PictureEntry("\\BMP\\MR_MZAS.BMP");
    for (int n = 0; n < 12; ++n) {
        const int x0 = 3 + n * 20, y0 = 3;
        for (int y = 0; y < bf.CellHeight; ++y)
            for (int x = 0; x < bf.CellWidth; ++x) b.SetPixel(x0 + x, y0 + y, badges.Pixel(CellLeft(bf, n) + x, y));
    }
    return b;
}

// ---- help pictures ------------------------------------------------------------------

std::vector<std::string> Wrap(Bitmap& b, const std::string& text, int width, int pixelHeight) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidth(b, candidate, pixelHeight) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

Bitmap HelpPicture(const TPictureFile& f, const char* title, const std::vector<HelpSection>& sections, std::uint32_t seed) {
    Scene s = WithNebula(Scene{}, 0.8, 0.2, 0.3, RGB(40, 50, 120));
    s.seed = seed;
    Bitmap b = Paint(f.Width, f.Height, s);
    DrawText(b, 20, 12, title, RGB(240, 220, 90), 24, true);
    int y = 52, bottom = y;
    const int headingWidth = 130;
    for (const HelpSection& sec : sections) {
        DrawText(b, 20, y, sec.heading, RGB(90, 220, 240), 14, true);
        for (const std::string& line : Wrap(b, sec.text, f.Width - 40 - headingWidth, 14)) {
            DrawText(b, 20 + headingWidth, y, line, RGB(230, 232, 240), 14);
            bottom = y + 14;
            y += 17;
        }
        y += 9;
    }
    // A text running into the closing line would be cut: refuse to draw
    // such a picture rather than ship it.
    const int closing = f.Height - 28;
    if (bottom + 4 > closing)
        throw std::runtime_error(std::string("the help picture \"") + title + "\" runs down to row " +
                                 std::to_string(bottom) + ", into its closing line at " + std::to_string(closing));
    DrawText(b, 20, closing, "Click anywhere on this picture to close it.", RGB(240, 200, 90), 13, true);
    return b;
}

Bitmap BattleHelp() {
    return HelpPicture(PictureEntry("\\BMP\\MENI\\GAMEHELP.bmp"), "HOW TO FIGHT A BATTLE", BattleHelpSections(), 91);
}

Bitmap PurchaseHelp() {
    return HelpPicture(
        PictureEntry("\\BMP\\MENI\\HELPBUY.bmp"), "UNIT PRODUCTION",
        {
            {"CHOOSE", "Click a row of the list to pick a unit type. The panel at the bottom left shows its values, its radar pattern and the technology levels of its class."},
            {"BUY", "Purchase Unit buys one unit of the picked type and takes its price from your production points. Remove Unit takes back the last unit of that type."},
            {"POINTS", "Your production points stand under the list. A unit costs what its row says; if the points do not reach, it cannot be bought."},
            {"LIMITS", "Some missions restrict what may be bought. The restriction lines at the right tell what the mission allows."},
            {"FINISH", "FINISH closes production and returns to the battle with the units you bought."},
            {"DEPLOY", "Aircraft and installations wait in the deployment list beside the map until you place each of them near one of your stations."},
            {"TECHNOLOGY", "The technology centre raises fire, shield, speed, radar or energy of a whole class; the small icons show the levels already reached."},
        },
        92);
}

void Save(const std::string& gameDir, const char* path, const Bitmap& b) { SavePicture(gameDir, PictureEntry(path), b); }

}  // namespace

const std::vector<HelpSection>& BattleHelpSections() {
    static const std::vector<HelpSection> sections = {
        {"SELECT", "Left-click one of your units. Small cyan squares mark every cell it can still reach this turn."},
        {"MOVE", "Right-click a marked cell and the unit flies there. Ships cannot enter rock fields or planets; fighters and bombers fly over them."},
        {"GROUP", "Hold the left button and drag a rectangle round several units, then right-click where the group should go."},
        {"RADAR", "Every unit scans the cells round it after it moves. Enemy units show only while your radar covers them."},
        {"FIRE", "When your unit's radar finds an enemy after its move, right-click the enemy to fire. Each hit lowers its shield; at zero it is destroyed."},
        {"STAND", "STAND keeps the selected unit where it is and turns its radar on. REPAIR mends a damaged unit when the button is lit."},
        {"VIEW", "Rest the pointer on a screen edge to scroll. STR shows 28x28 cells at half size; TAC returns to the close view of 14x14 cells, where orders are given. Click the small map to jump there."},
        {"HQ", "The HQ button opens headquarters: the mission objective, the order of battle, the losses, unit production and the technology centre."},
        {"TURNS", "When all your units have acted, the enemy takes its phase. At the end of every turn radar sight is lost, so scout again."},
        {"OBJECTIVE", "What wins the mission is told in the briefing; the OBJECTIVE button of the HQ window shows it again during the battle."},
    };
    return sections;
}

void MakeScreenPictures(const std::string& gameDir) {
    // Each spelling pair is one file on disk; the first spelling writes it.
    std::set<std::string> written;
    auto once = [&](const char* path) { return written.insert(LowerAscii(path)).second; };
    for (const auto& [path, scene] : Backdrops()) {
        if (!once(path)) continue;
        const TPictureFile& f = PictureEntry(path);
        Save(gameDir, path, Paint(f.Width, f.Height, scene));
    }
    const struct {
        const char* path;
        Color tint, frame;
    } plates[] = {{"\\BMP\\MENI\\maska.BMP", RGB(40, 70, 140), kFrame}, {"\\BMP\\MENI\\maska2.BMP", RGB(140, 50, 40), RGB(240, 170, 60)}};
    for (const auto& p : plates) {
        const TPictureFile& f = PictureEntry(p.path);
        Save(gameDir, p.path, PanelPlate(f.Width, f.Height, p.tint, p.frame));
    }
    const struct {
        const char* path;
        Color planet;
    } strips[] = {{"\\BMP\\MENI\\0.BMP", RGB(70, 120, 200)},  {"\\BMP\\MENI\\1.BMP", RGB(180, 120, 70)},
                  {"\\BMP\\MENI\\2.BMP", RGB(90, 160, 110)},  {"\\BMP\\MENI\\3.BMP", RGB(160, 80, 90)},
                  {"\\BMP\\MENI\\MALIbrod.BMP", RGB(120, 120, 140)}};
    std::uint32_t seed = 200;
    for (const auto& s : strips) {
        const TPictureFile& f = PictureEntry(s.path);
        Save(gameDir, s.path, Strip(f.Width, f.Height, s.planet, seed++));
    }
    Save(gameDir, "\\BMP\\MENI\\SSZNAK.BMP", Emblem());
    Save(gameDir, "\\BMP\\MENI\\LOGO.BMP", Logo());
    Save(gameDir, "\\BMP\\MENI\\MENUFLAGS.BMP", MenuFlags(gameDir));
    Save(gameDir, "\\BMP\\MENI\\GAMEHELP.bmp", BattleHelp());
    Save(gameDir, "\\BMP\\MENI\\HELPBUY.bmp", PurchaseHelp());
}
