// Pictures of the map: cell backgrounds, station and grid symbols, the
// sight overlays, explosion frames and the terrain sheets of every set.
#include <cmath>
#include <vector>

#include "engine/unit_types.h"
#include "tools/art_draw.h"
#include "tools/art_internal.h"

namespace {

constexpr int kCell = 42;
constexpr double kPi = 3.14159265358979323846;
constexpr Color kOutline = RGB(12, 14, 22);

struct CellPos {
    int x, y;
};
CellPos Cell(const TPictureFile& f, int index) {
    return {CellLeft(f, index % f.Columns), CellTop(f, index / f.Columns)};
}

void Put(Bitmap& sheet, const TPictureFile& f, int index, const Layer& layer, int srcX = 0, int srcY = 0) {
    const CellPos c = Cell(f, index);
    layer.DrawOnto(sheet, c.x - srcX, c.y - srcY, c.x, c.y, c.x + f.CellWidth, c.y + f.CellHeight);
}

// ---- cell backgrounds -----------------------------------------------------------

// Cells 7..15 are cut from one 3 x 3 starfield so that the repeating
// variants meet without seams; 5, 4 and 3 are the strategic view's flat
// tones for unseen, seen and seen by an anti-stealth radar.
void MakeBackgrounds(const std::string& gameDir) {
    const TPictureFile& f = PictureEntry("\\BMP\\ssMR_POZ.BMP");
    Bitmap sheet = BlankPicture(f);
    Bitmap field(3 * kCell, 3 * kCell);
    FillStarfield(field, 0, 0, field.Width(), field.Height(), 7, 0.012);
    for (int v = 0; v < 9; ++v) {
        const int col = v % 3, row = v / 3;
        const CellPos c = Cell(f, 7 + v);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) sheet.SetPixel(c.x + x, c.y + y, field.Pixel(col * kCell + x, row * kCell + y));
    }
    const struct {
        int index;
        Color fill;
    } flats[] = {{0, RGB(5, 8, 24)}, {1, RGB(5, 8, 24)}, {2, RGB(5, 8, 24)}, {6, RGB(5, 8, 24)},
                 {5, RGB(6, 10, 28)}, {4, RGB(14, 30, 64)}, {3, RGB(10, 52, 52)}};
    for (const auto& flat : flats) {
        const CellPos c = Cell(f, flat.index);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // A faint rim keeps the strategic cells apart.
                const bool rim = x == 0 || y == 0;
                sheet.SetPixel(c.x + x, c.y + y, rim ? Scale(flat.fill, 1.6) : flat.fill);
            }
    }
    SavePicture(gameDir, f, sheet);
}

// ---- symbols ------------------------------------------------------------------------

// A station seen from above: a hub, a ring and docking arms; a major
// station carries a second, outer ring. The bottom middle stays open for
// the owner's badge the painter lays over it.
Layer Station(bool major, bool player) {
    const Color hull = player ? RGB(70, 112, 164) : RGB(156, 72, 44);
    const Color dark = player ? RGB(36, 58, 96) : RGB(92, 40, 26);
    const Color light = player ? RGB(60, 222, 236) : RGB(246, 176, 40);
    Layer l(kCell, kCell);
    const double cx = 21, cy = 17;
    if (major) {
        Polygon ring;
        for (int i = 0; i < 12; ++i) ring.push_back({cx + 16 * std::cos(i * kPi / 6), cy + 14 * std::sin(i * kPi / 6)});
        l.FillPolygon(ring, dark);
        l.FillDisc(cx, cy, 11.5, RGB(8, 10, 20));
    }
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + kPi / 4;
        l.Line({cx, cy}, {cx + 12 * std::cos(a), cy + 11 * std::sin(a)}, 3, hull);
        l.FillDisc(cx + 12 * std::cos(a), cy + 11 * std::sin(a), 2.5, light);
    }
    Polygon hex;
    for (int i = 0; i < 6; ++i) hex.push_back({cx + 7.5 * std::cos(i * kPi / 3), cy + 7.5 * std::sin(i * kPi / 3)});
    l.FillPolygon(hex, hull);
    l.FillDisc(cx, cy, 3, light);
    l.ShadeFromUpperLeft({cx, cy}, 16, 0.3);
    l.Outline(kOutline);
    return l;
}

// The sector grid: a dotted line down the column, along the row, or both.
Layer GridMark(bool column, bool row) {
    Layer l(kCell, kCell);
    const Color c = RGB(46, 70, 110);
    for (int i = 0; i < kCell; i += 3) {
        if (column) l.Set(21, i, c);
        if (row) l.Set(i, 21, c);
    }
    return l;
}

// A sparse lattice of dots: the tint of a cell in radar sight.
Layer SightLattice(Color c, int step, bool diagonal) {
    Layer l(kCell, kCell);
    for (int y = 1; y < kCell; y += step)
        for (int x = 1 + (diagonal ? (y / step) % 2 * step / 2 : 0); x < kCell; x += step) l.Set(x, y, c);
    return l;
}

void MakeSymbols(const std::string& gameDir) {
    const TPictureFile& f = PictureEntry("\\BMP\\MR_SIM.BMP");
    Bitmap sheet = BlankPicture(f);
    Put(sheet, f, 0, Station(true, true));
    Put(sheet, f, 1, Station(true, false));
    Put(sheet, f, 2, Station(false, true));
    Put(sheet, f, 3, Station(false, false));
    Put(sheet, f, 4, GridMark(true, false));
    Put(sheet, f, 5, GridMark(false, true));
    Put(sheet, f, 6, GridMark(true, true));
    // Last-known marks: picture p of the type whose mark it is sits at p - 1.
    for (int p = 8; p <= 17; ++p) {
        int owner = 0;
        for (int t = 1; t <= 109 && owner == 0; ++t)
            if (UnitTypes[t].MarkPicture == p) owner = t;
        if (owner != 0) Put(sheet, f, p - 1, UnitGhostLayer(owner));
    }
    Put(sheet, f, 19, SightLattice(RGB(40, 96, 150), 6, false));
    Put(sheet, f, 20, SightLattice(RGB(40, 170, 120), 4, true));
    SavePicture(gameDir, f, sheet);
}

// Over a terrain cell that an air detector sees: amber dots, denser for the
// smaller cells of the strategic view.
void MakePatterns(const std::string& gameDir) {
    const TPictureFile& f = PictureEntry("\\BMP\\MR_SARA.BMP");
    Bitmap sheet = BlankPicture(f);
    Put(sheet, f, 0, SightLattice(RGB(220, 150, 40), 5, true));
    Put(sheet, f, 1, SightLattice(RGB(220, 150, 40), 3, true));
    Put(sheet, f, 2, SightLattice(RGB(220, 150, 40), 4, true));
    SavePicture(gameDir, f, sheet);
}

// ---- explosions ---------------------------------------------------------------------

Color Fire(double heat) {
    // 0 dark red .. 1 pale yellow.
    if (heat < 0.5) return Mix(RGB(120, 20, 8), RGB(240, 110, 20), heat * 2);
    return Mix(RGB(240, 110, 20), RGB(255, 236, 150), (heat - 0.5) * 2);
}

// Hit frames: a flash that grows and fades; destruction frames: a fireball
// that swells and then breaks into scattered debris.
void MakeExplosions(const std::string& gameDir) {
    const TPictureFile& f = PictureEntry("\\BMP\\MR_BUM.BMP");
    Bitmap sheet = BlankPicture(f);
    for (int frame = 0; frame < 5; ++frame) {
        Layer l(kCell, kCell);
        const double r = 4 + 3.2 * frame - (frame == 4 ? 4 : 0);
        const double heat = 1.0 - 0.18 * frame;
        ArtRandom rnd(40 + frame);
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4 + rnd.Range(-0.2, 0.2);
            const double len = r * rnd.Range(1.2, 1.7);
            l.Line({21, 21}, {21 + len * std::cos(a), 21 + len * std::sin(a)}, 2, Fire(heat * 0.8));
        }
        l.FillDisc(21, 21, r, Fire(heat * 0.7));
        l.FillDisc(21, 21, r * 0.6, Fire(heat));
        Put(sheet, f, frame, l);
    }
    for (int frame = 0; frame < 5; ++frame) {
        Layer l(kCell, kCell);
        ArtRandom rnd(60 + frame);
        const double r = frame < 3 ? 7 + 5 * frame : 17 - 3 * (frame - 3);
        const double heat = frame < 3 ? 1.0 - 0.1 * frame : 0.5 - 0.2 * (frame - 3);
        if (frame < 4) {
            for (int i = 0; i < 6; ++i) {
                const double a = rnd.Range(0, 2 * kPi), d = rnd.Range(0, r * 0.5);
                l.FillDisc(21 + d * std::cos(a), 21 + d * std::sin(a), r * rnd.Range(0.4, 0.65), Fire(heat * 0.75));
            }
            l.FillDisc(21, 21, r * 0.45, Fire(heat));
        }
        // Debris flies outwards from the third frame on.
        if (frame >= 2) {
            const int pieces = 10 + 3 * frame;
            for (int i = 0; i < pieces; ++i) {
                const double a = rnd.Range(0, 2 * kPi), d = rnd.Range(0.5, 1.0) * (8 + 3.5 * frame);
                const double x = 21 + d * std::cos(a), y = 21 + d * std::sin(a);
                const double s = rnd.Range(1.0, 2.4);
                l.FillPolygon(Rotated({{-s, -s * 0.6}, {s, -s * 0.3}, {s * 0.4, s}}, rnd.Range(0, 6), {}, {x, y}),
                              rnd.Below(3) == 0 ? Fire(0.6) : RGB(96, 92, 100));
            }
        }
        l.Outline(RGB(70, 16, 6));
        Put(sheet, f, 5 + frame, l);
    }
    SavePicture(gameDir, f, sheet);
}

// ---- terrain --------------------------------------------------------------------------

struct TerrainLook {
    Color rock;       // the light-grey object fields
    Color darkRock;   // the "dark objects"
    Color nebula;     // soft cloud tiles
    Color planets[4];
    Color rim;
};

constexpr TerrainLook kLooks[] = {
    // 1: blue and violet, earth-like worlds
    {RGB(128, 130, 138), RGB(58, 58, 66), RGB(70, 50, 130),
     {RGB(60, 120, 200), RGB(90, 160, 90), RGB(170, 120, 200), RGB(200, 170, 120)}, RGB(140, 200, 255)},
    // 2: amber dust, desert worlds
    {RGB(150, 132, 110), RGB(70, 60, 50), RGB(140, 90, 40),
     {RGB(210, 150, 70), RGB(180, 90, 50), RGB(220, 200, 130), RGB(150, 110, 80)}, RGB(255, 210, 140)},
    // 3: ice
    {RGB(150, 164, 176), RGB(64, 74, 86), RGB(50, 110, 130),
     {RGB(170, 210, 230), RGB(120, 170, 200), RGB(200, 220, 220), RGB(90, 130, 180)}, RGB(200, 240, 255)},
    // 4: crimson and ash, volcanic worlds
    {RGB(132, 118, 116), RGB(62, 50, 50), RGB(130, 30, 50),
     {RGB(190, 70, 50), RGB(120, 60, 90), RGB(220, 120, 60), RGB(100, 90, 90)}, RGB(255, 150, 120)},
};

// Which cell indices of the sheet a map code fills, by kind.
enum class TileKind { Unused, GreyRock, DarkRock, Green };

TileKind KindOfIndex(int i) {
    if (i == 9) return TileKind::DarkRock;
    if (i <= 29) return TileKind::GreyRock;
    if (i <= 55) return TileKind::DarkRock;
    if (i <= 59) return TileKind::GreyRock;
    if (i <= 227) return TileKind::Green;
    return TileKind::Unused;
}

// A cluster of irregular rocks, lit from the upper left.
Layer RockCluster(Color base, std::uint32_t seed) {
    ArtRandom rnd(seed);
    Layer l(kCell, kCell);
    const int rocks = 2 + rnd.Below(4);
    for (int k = 0; k < rocks; ++k) {
        const double r = rnd.Range(4.5, 10.5);
        const double cx = rnd.Range(r + 1, kCell - r - 1), cy = rnd.Range(r + 1, kCell - r - 1);
        Polygon p;
        const int n = 7 + rnd.Below(4);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n;
            const double d = r * rnd.Range(0.7, 1.05);
            p.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
        }
        Layer rock(kCell, kCell);
        rock.FillPolygon(p, Scale(base, rnd.Range(0.85, 1.1)));
        rock.ShadeFromUpperLeft({cx, cy}, r, 0.45);
        // A crater or two.
        if (r > 7) rock.FillDisc(cx + rnd.Range(-2, 2), cy + rnd.Range(-2, 2), r * 0.25, Scale(base, 0.7));
        rock.Outline(kOutline);
        l.Stamp(rock, 0, 0);
    }
    return l;
}

// A soft cloud that fills its cell. The sheet's mask is all or nothing, so
// towards the cell's edge and where the cloud is thin it covers fewer
// pixels, picked by a per-pixel noise threshold rather than a regular
// pattern, and those pixels fade into the colour of the space behind: the
// haze thins out without a hard edge or a checkerboard.
Layer NebulaTile(Color tint, std::uint32_t seed) {
    ArtRandom rnd(seed);
    Layer l(kCell, kCell);
    const double px = rnd.Range(0, 6.28), py = rnd.Range(0, 6.28);
    const Color space = RGB(8, 10, 26);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const double v = 0.55 + 0.25 * std::sin(x * 0.21 + px) * std::cos(y * 0.17 + py) + 0.2 * std::sin((x + y) * 0.11 + px);
            const double e = std::min(1.0, std::min(std::min(x, kCell - 1 - x), std::min(y, kCell - 1 - y)) / 9.0);
            const double edge = e * e * (3 - 2 * e);
            const double density = std::min(1.0, edge * (0.25 + v));
            std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u) ^ (seed * 83492791u);
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            const double threshold = (h & 0xFFFF) / 65536.0;
            if (density < 0.9 && density * density * 1.2 <= threshold) continue;
            l.Set(x, y, Mix(space, tint, (0.3 + 0.45 * v) * (0.3 + 0.7 * density)));
        }
    return l;
}

struct Block {
    int base;   // sheet index of the top-left cell
    int size;   // cells per side
    bool disc;  // the 5 x 5 objects leave out their corner cells
};

// The multi-cell objects: where each lies on the sheet follows from the map
// codes that place it.
constexpr Block kBlocks[] = {
    {60, 3, false},  {63, 3, false},  {66, 3, false},  {90, 3, false},  {93, 3, false},
    {96, 3, false},  {145, 3, false}, {120, 2, false}, {122, 2, false}, {124, 2, false},
    {126, 2, false}, {128, 2, false}, {148, 2, false}, {168, 2, false}, {140, 5, true},
    {184, 5, true},  {190, 2, false}, {192, 2, false}, {210, 2, false}, {212, 2, false},
};

bool InBlock(const Block& b, int index) {
    const int col = index % 10 - b.base % 10, row = index / 10 - b.base / 10;
    if (col < 0 || row < 0 || col >= b.size || row >= b.size) return false;
    if (b.disc && (col == 0 || col == b.size - 1) && (row == 0 || row == b.size - 1)) return false;
    return true;
}

void MakeTerrainSheet(const std::string& gameDir, int set) {
    const TPictureFile f = TerrainSheetFile(set);
    const TerrainLook& look = kLooks[set - FirstTerrainSet];
    Bitmap sheet = BlankPicture(f);
    std::vector<bool> done(f.Columns * f.Rows, false);
    int planet = 0;
    for (const Block& b : kBlocks) {
        const int px = b.size * kCell;
        Layer l(px, px);
        const double r = b.disc ? px * 0.42 : px * 0.44;
        DrawPlanet(l, px / 2.0, px / 2.0, r, look.planets[planet % 4], look.rim, set * 100 + planet);
        if (b.size == 5 && planet % 2 == 0) {
            // A ringed giant: a flat ellipse of dust across the disc.
            for (double t = 0; t < 2 * kPi; t += 0.004) {
                const double x = px / 2.0 + r * 1.18 * std::cos(t), y = px / 2.0 + r * 0.28 * std::sin(t) + r * 0.1 * std::cos(t);
                if (std::sin(t) < 0 && (x - px / 2.0) * (x - px / 2.0) + (y - px / 2.0) * (y - px / 2.0) < r * r) continue;
                l.Set(static_cast<int>(x), static_cast<int>(y), Mix(look.rim, look.planets[(planet + 1) % 4], 0.5));
            }
        }
        l.Outline(kOutline);
        ++planet;
        for (int j = 0; j < b.size; ++j)
            for (int i = 0; i < b.size; ++i) {
                const int index = b.base + i + 10 * j;
                if (!InBlock(b, index)) continue;
                Put(sheet, f, index, l, i * kCell, j * kCell);
                done[index] = true;
            }
    }
    for (int index = 0; index < f.Columns * f.Rows; ++index) {
        if (done[index]) continue;
        const std::uint32_t seed = set * 1000 + index;
        switch (KindOfIndex(index)) {
            case TileKind::GreyRock: Put(sheet, f, index, RockCluster(look.rock, seed)); break;
            case TileKind::DarkRock: Put(sheet, f, index, RockCluster(look.darkRock, seed)); break;
            case TileKind::Green: Put(sheet, f, index, NebulaTile(look.nebula, seed)); break;
            case TileKind::Unused: break;
        }
    }
    SavePicture(gameDir, f, sheet);
}

}  // namespace

void MakeMapSheets(const std::string& gameDir) {
    InitUnitTypes();
    {
        const TPictureFile& f = PictureEntry("\\BMP\\ss0.BMP");
        Bitmap scratch = BlankPicture(f);
        scratch.Fill(RGB(5, 8, 24));
        SavePicture(gameDir, f, scratch);
    }
    MakeBackgrounds(gameDir);
    MakeSymbols(gameDir);
    MakePatterns(gameDir);
    MakeExplosions(gameDir);
    for (int set = FirstTerrainSet; set <= LastTerrainSet; ++set) MakeTerrainSheet(gameDir, set);
}
