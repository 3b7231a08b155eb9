// Small pictures of the panels: nation flags and badges, class icons for
// the three states, attack and technology icons, the radar-grid squares,
// rank badges and medals.
#include <cctype>
#include <cmath>
#include <map>

#include "engine/unit_types.h"
#include "tools/art_draw.h"
#include "tools/art_internal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Color kOutline = RGB(12, 14, 22);

// The right and bottom edges, x + w and y + h, are exclusive.
void FillBox(Bitmap& b, int x, int y, int w, int h, Color c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) b.SetPixel(x + i, y + j, c);
}

// ---- nations ------------------------------------------------------------------------

enum class Emblem { Bands, Pales, Diagonal, Star, Ring, Canton, Cross, Chevron, TripleBands, RingBar, Hoist, Quarters };

// The field is the background colour, and the charge is the colour of the figure laid on it.
struct NationLook {
    Color field;
    Color charge;
    Emblem emblem;
};

// Twelve emblems of our own: simple charges in distinct colour pairs.
constexpr NationLook kNations[12] = {
    {RGB(24, 40, 110), RGB(236, 196, 60), Emblem::Star},
    {RGB(40, 40, 44), RGB(210, 60, 40), Emblem::Bands},
    {RGB(20, 90, 70), RGB(230, 230, 220), Emblem::Cross},
    {RGB(170, 214, 200), RGB(110, 20, 60), Emblem::Ring},
    {RGB(160, 30, 30), RGB(240, 240, 230), Emblem::Canton},
    {RGB(30, 70, 150), RGB(240, 200, 40), Emblem::Chevron},
    {RGB(30, 120, 60), RGB(220, 60, 50), Emblem::Pales},
    {RGB(90, 40, 120), RGB(230, 190, 90), Emblem::Diagonal},
    {RGB(20, 110, 140), RGB(250, 230, 120), Emblem::RingBar},
    {RGB(10, 20, 60), RGB(90, 200, 230), Emblem::TripleBands},
    {RGB(170, 20, 20), RGB(250, 210, 30), Emblem::Hoist},
    {RGB(200, 120, 30), RGB(30, 30, 60), Emblem::Quarters},
};

// Shapes are fractions of the width and height, so one emblem serves flags of different sizes. The
// field covers the whole layer first, so the copy replaces every pixel of the cell.
void DrawEmblem(Bitmap& b, int x0, int y0, int wi, int hi, const NationLook& n) {
    const double w = wi, h = hi;
    Layer l(wi, hi);
    l.FillRect(0, 0, w, h, n.field);
    const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h);
    auto star = [&](double x, double y, double r) {
        Polygon p;
        // Ten corners, 36 degrees apart, alternate between the full radius and 0.42 of it.
        // Starting at -90 degrees puts the first tip at the top, as y grows downward.
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5, d = i % 2 ? r * 0.42 : r;
            p.push_back({x + d * std::cos(a), y + d * std::sin(a)});
        }
        l.FillPolygon(p, n.charge);
    };
    switch (n.emblem) {
        case Emblem::Bands: l.FillRect(0, h / 2.0, w, h, n.charge); break;
        case Emblem::Pales: l.FillRect(w / 3.0, 0, 2 * w / 3.0, h, n.charge); break;
        // A six-cornered band from the lower left to the upper right, with its ends cut to fit the
        // flag's corners.
        case Emblem::Diagonal: l.FillPolygon({{0, h}, {w * 0.25, h}, {w, h * 0.2}, {w, 0}, {w * 0.75, 0}, {0, h * 0.8}}, n.charge); break;
        case Emblem::Star: star(cx, cy, s * 0.4); break;
        case Emblem::Ring:
            // Rings are made by laying a smaller disc in the field colour over a larger one, so
            // the order of the two fills matters.
            l.FillDisc(cx, cy, s * 0.36, n.charge);
            l.FillDisc(cx, cy, s * 0.22, n.field);
            break;
        case Emblem::Canton:
            l.FillRect(0, 0, w * 0.45, h * 0.5, n.charge);
            l.FillRect(0, h * 0.75, w, h * 0.85, n.charge);
            break;
        case Emblem::Cross:
            l.FillRect(w * 0.3, 0, w * 0.42, h, n.charge);
            l.FillRect(0, h * 0.42, w, h * 0.58, n.charge);
            break;
        case Emblem::Chevron: l.FillPolygon({{0, 0}, {w * 0.5, h * 0.5}, {0, h}, {0, h * 0.7}, {w * 0.2, h * 0.5}, {0, h * 0.3}}, n.charge); break;
        case Emblem::TripleBands:
            // The bands cover 0.12 to 0.24, 0.42 to 0.54 and 0.72 to 0.84 of the height.
            for (int i = 0; i < 3; ++i) l.FillRect(0, h * (0.12 + 0.3 * i), w, h * (0.24 + 0.3 * i), n.charge);
            break;
        case Emblem::RingBar:
            // The bar goes in before the discs, so the inner disc cuts it out of the ring's
            // middle.
            l.FillRect(0, h * 0.44, w, h * 0.56, n.charge);
            l.FillDisc(cx, cy, s * 0.3, n.charge);
            l.FillDisc(cx, cy, s * 0.17, n.field);
            break;
        case Emblem::Hoist:
            l.FillPolygon({{0, 0}, {w * 0.45, h * 0.5}, {0, h}}, n.charge);
            l.FillDisc(w * 0.7, cy, s * 0.24, n.charge);
            l.FillDisc(w * 0.7, cy, s * 0.12, n.field);
            break;
        case Emblem::Quarters:
            // Fills the upper left and lower right quarters; the other two keep the field colour.
            l.FillRect(0, 0, cx, cy, n.charge);
            l.FillRect(cx, cy, w, h, n.charge);
            break;
    }
    l.DrawOnto(b, x0, y0);
    // A thin dark border frames the flag on any background.
    for (int i = 0; i < wi; ++i) {
        b.SetPixel(x0 + i, y0, kOutline);
        b.SetPixel(x0 + i, y0 + hi - 1, kOutline);
    }
    for (int j = 0; j < hi; ++j) {
        b.SetPixel(x0, y0 + j, kOutline);
        b.SetPixel(x0 + wi - 1, y0 + j, kOutline);
    }
}

// Each column is one nation, in the order of kNations, so the table entry may have at most twelve
// columns. Only the top row is drawn.
void MakeNationSheet(const std::string& gameDir, const char* path) {
    const TPictureFile& f = PictureEntry(path);
    Bitmap sheet = BlankPicture(f);
    // Replaces the white of BlankPicture, so the lines between the cells come out black.
    sheet.Fill(RGB(0, 0, 0));
    for (int i = 0; i < f.Columns; ++i) DrawEmblem(sheet, CellLeft(f, i), 0, f.CellWidth, f.CellHeight, kNations[i]);
    SavePicture(gameDir, f, sheet);
}

// ---- class icons -------------------------------------------------------------------

// A 3 x 5 pixel font for the two-letter type codes.
const std::map<char, const char*>& TinyFont() {
    // Each string holds five rows of three pixels, top row first, with 1 for ink. L is 100 four
    // times and then 111: a left stem and a full bottom row.
    static const std::map<char, const char*> font = {
        {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"}, {'D', "110101101101110"},
        {'E', "111100110100111"}, {'F', "111100110100100"}, {'G', "011100101101011"}, {'I', "111010010010111"},
        {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"},
        {'P', "110101110100100"}, {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
        {'W', "101101111111101"}, {'X', "101101010101101"},
    };
    return font;
}

void TinyText(Bitmap& b, int x, int y, const std::string& text, Color c) {
    for (char ch : text) {
        // The cast to unsigned char is needed because toupper is undefined for other negative
        // values, which a plain char can hold.
        const auto it = TinyFont().find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        if (it != TinyFont().end())
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i)
                    if (it->second[j * 3 + i] == '1') b.SetPixel(x + i, y + j, c);
        // Three pixels of glyph and one of space. A character that is not in the font still
        // advances, leaving a blank of the same width.
        x += 4;
    }
}

// One hue per class, so that the stripe tells the class at a glance.
Color ClassHue(int cls) {
    static constexpr Color hues[] = {RGB(200, 200, 90), RGB(120, 120, 140), RGB(90, 200, 120), RGB(230, 140, 60),
                                     RGB(220, 90, 90),  RGB(90, 150, 230),  RGB(180, 100, 220), RGB(230, 90, 170),
                                     RGB(80, 220, 220), RGB(210, 170, 120), RGB(240, 220, 60),  RGB(160, 110, 70),
                                     RGB(120, 230, 90)};
    // The table has 13 hues, so LastUnitClass must not exceed 12; a class outside the range gets
    // grey.
    return cls >= 0 && cls <= LastUnitClass ? hues[cls] : RGB(128, 128, 128);
}

struct IconStyle {
    Color field, text;
};

// Walks the sheet cell by cell and looks up which unit type uses each icon number. With 5 columns,
// icon 7 lands in column 2 of row 1.
void MakeClassIcons(const std::string& gameDir, const char* path, IconStyle style) {
    const TPictureFile& f = PictureEntry(path);
    Bitmap sheet = BlankPicture(f);
    sheet.Fill(RGB(0, 0, 0));
    for (int index = 0; index < f.Columns * f.Rows; ++index) {
        const int x = CellLeft(f, index % f.Columns), y = CellTop(f, index / f.Columns);
        int owner = 0;
        // Takes the lowest-numbered type that has a price and this icon, and stops there. Zero
        // stays as the mark for an icon without an owner, which is why the search starts at 1.
        for (int t = 1; t <= 109 && owner == 0; ++t)
            if (UnitTypes[t].Price != 0 && UnitTypes[t].Icon == index) owner = t;
        // Painted over the whole cell first: the smaller field box then leaves a one-pixel frame,
        // and an icon without an owner stays a plain dark box.
        FillBox(sheet, x, y, f.CellWidth, f.CellHeight, kOutline);
        if (owner == 0) continue;
        FillBox(sheet, x + 1, y + 1, f.CellWidth - 2, f.CellHeight - 2, style.field);
        // On a field with red above 100 the stripe is mixed half and half with the field; on
        // others a share of 0 gives the pure class hue. Of the three styles passed in below, only
        // the one with red 130 is mixed.
        FillBox(sheet, x + 1, y + 1, 3, f.CellHeight - 2, Mix(ClassHue(UnitClass(owner)), style.field, style.field.R() > 100 ? 0.5 : 0.0));
        // Starts after the one-pixel frame, the three-pixel stripe and one pixel of space.
        TinyText(sheet, x + 5, y + 2, UnitTypes[owner].Code.str(), style.text);
    }
    SavePicture(gameDir, f, sheet);
}

// ---- attack and technology icons -------------------------------------------------

Layer AttackIcon(int kind) {
    // The background fill covers the whole layer, so the icon replaces everything beneath it. The
    // size is fixed here and not taken from the table, and the copy is clipped to the sheet, not
    // to the cell.
    Layer l(17, 17);
    l.FillRect(0, 0, 17, 17, RGB(20, 24, 40));
    const Color c = RGB(240, 190, 60);
    switch (kind) {
        case 0:  // air
            l.FillPolygon({{8.5, 2}, {14, 13}, {8.5, 10}, {3, 13}}, c);
            break;
        case 1:  // gun
            l.FillDisc(8.5, 8.5, 5.5, c);
            // Hollows the disc into a ring. The cross hairs follow, because this fill would wipe
            // out their middle.
            l.FillDisc(8.5, 8.5, 4, RGB(20, 24, 40));
            l.FillRect(8, 1, 9, 16, c);
            l.FillRect(1, 8, 16, 9, c);
            break;
        case 2:  // stealth
            l.FillPolygon({{15, 8.5}, {3, 3}, {6, 8.5}, {3, 14}}, RGB(120, 130, 150));
            l.FillRect(6, 8, 14, 9, c);
            break;
        default:  // artillery
            l.FillRect(3, 11, 14, 15, RGB(120, 130, 150));
            l.FillDisc(8.5, 11, 3.5, RGB(120, 130, 150));
            // The barrel runs from the centre of the dome up to the right, and is drawn last so
            // that it lies over the dome.
            l.Line({8.5, 11}, {14, 3}, 2, c);
            break;
    }
    return l;
}

Layer TechIcon(int kind) {
    Layer l(13, 15);
    l.FillRect(0, 0, 13, 15, RGB(16, 22, 44));
    const Color c = RGB(90, 220, 240);
    // Kinds count from 1, so the caller passes the column plus one; a number without its own case
    // gets the energy icon.
    switch (kind) {
        case 1:  // shield
            l.FillPolygon({{2, 2}, {11, 2}, {11, 8}, {6.5, 13}, {2, 8}}, c);
            l.FillPolygon({{4, 4}, {9, 4}, {9, 8}, {6.5, 10.5}, {4, 8}}, RGB(30, 80, 140));
            break;
        case 2:  // fire
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                // Eight spokes, 45 degrees apart, start at the centre; the disc drawn after them
                // covers the point where they meet.
                l.Line({6.5, 7.5}, {6.5 + 5.5 * std::cos(a), 7.5 + 5.5 * std::sin(a)}, 1.4, RGB(250, 170, 50));
            }
            l.FillDisc(6.5, 7.5, 2.5, RGB(255, 230, 120));
            break;
        case 3:  // speed
            // Two arrowheads, the second 4 pixels to the right of the first.
            for (int i = 0; i < 2; ++i) l.FillPolygon({{2.0 + 4 * i, 2}, {6.0 + 4 * i, 7.5}, {2.0 + 4 * i, 13}, {4.0 + 4 * i, 7.5}}, c);
            break;
        case 4:  // radar
            l.FillDisc(4, 11, 2, c);
            for (double r : {5.0, 8.0}) {
                // A quarter circle from straight up to straight right. At radius 8 a step of 0.05
                // radians moves 0.4 pixels, so the arc has no gaps.
                for (double a = -kPi / 2; a <= 0; a += 0.05) l.Set(static_cast<int>(4 + r * std::cos(a)), static_cast<int>(11 + r * std::sin(a)), c);
            }
            break;
        default:  // energy
            l.FillPolygon({{8, 1}, {3, 8}, {6.5, 8}, {5, 14}, {10, 6}, {6.5, 6}}, RGB(250, 230, 80));
            break;
    }
    return l;
}

void MakeSmallIcons(const std::string& gameDir) {
    {
        const TPictureFile& f = PictureEntry("\\BMP\\MR_STETA.BMP");
        Bitmap sheet = BlankPicture(f);
        sheet.Fill(RGB(0, 0, 0));
        // The column number is the attack kind, so the order of the cases in AttackIcon is the
        // order on the sheet.
        for (int i = 0; i < f.Columns; ++i) AttackIcon(i).DrawOnto(sheet, CellLeft(f, i), 0);
        SavePicture(gameDir, f, sheet);
    }
    {
        const TPictureFile& f = PictureEntry("\\BMP\\ssMR_TECH.BMP");
        Bitmap sheet = BlankPicture(f);
        sheet.Fill(RGB(0, 0, 0));
        for (int i = 0; i < f.Columns; ++i) TechIcon(i + 1).DrawOnto(sheet, CellLeft(f, i), 0);
        SavePicture(gameDir, f, sheet);
    }
    // The radar-grid squares: one per scanned cell of the pattern.
    const struct {
        const char* path;
        Color fill, rim;
    } brushes[] = {{"\\BMP\\ssBRUSH1.BMP", RGB(40, 110, 200), RGB(90, 170, 240)},
                   {"\\BMP\\ssBRUSH2.BMP", RGB(30, 150, 90), RGB(110, 230, 150)}};
    for (const auto& brush : brushes) {
        const TPictureFile& f = PictureEntry(brush.path);
        Bitmap b = BlankPicture(f);
        b.Fill(brush.fill);
        // One loop draws the top row and the left column, which takes the picture to be square.
        // The other two sides stay plain, so squares laid edge to edge show single grid lines.
        for (int i = 0; i < f.Width; ++i) {
            b.SetPixel(i, 0, brush.rim);
            b.SetPixel(0, i, brush.rim);
        }
        SavePicture(gameDir, f, b);
    }
    {
        // The anti-stealth mark: an open eye.
        const TPictureFile& f = PictureEntry("\\BMP\\AntiStealth.BMP");
        Bitmap b = BlankPicture(f);
        b.Fill(RGB(0, 0, 0));
        Layer l(f.Width, f.Height);
        // The coordinates are fixed pixels reaching x 19 and y 10.5, not fractions of the picture
        // size. Each later disc lies on the one before: outline, iris, pupil.
        l.FillPolygon({{1, 6}, {6, 1.5}, {14, 1.5}, {19, 6}, {14, 10.5}, {6, 10.5}}, RGB(110, 230, 150));
        l.FillDisc(10, 6, 3.5, RGB(20, 60, 40));
        l.FillDisc(10, 6, 1.5, RGB(200, 255, 210));
        l.DrawOnto(b, 0, 0);
        SavePicture(gameDir, f, b);
    }
}

// ---- ranks and medals ------------------------------------------------------------------

void MakeRankBadges(const std::string& gameDir) {
    // One badge per row of the sheet, in rising rank. The row number decides both the kind of
    // insignia and how many there are.
    const TPictureFile& f = PictureEntry("\\BMP\\MR_CIN.BMP");
    Bitmap sheet = BlankPicture(f);
    sheet.Fill(RGB(0, 0, 0));
    const Color gold = RGB(230, 190, 70), plate = RGB(20, 30, 70);
    for (int k = 0; k < f.Rows; ++k) {
        const int y0 = CellTop(f, k);
        Layer l(f.CellWidth, f.CellHeight);
        l.FillRect(0, 0, f.CellWidth, f.CellHeight, gold);
        // Inset by one pixel on each side, which leaves the gold beneath as a border.
        l.FillRect(1, 1, f.CellWidth - 1, f.CellHeight - 1, plate);
        // Three kinds of insignia in rising order: bars, chevrons, stars.
        const int count = k % 3 + 1;
        // Centres the group on 25.5 with 13 pixels between marks: one mark sits at 25.5, three at
        // 12.5, 25.5 and 38.5.
        const double start = 25.5 - (count - 1) * 6.5;
        for (int i = 0; i < count; ++i) {
            const double cx = start + 13 * i;
            // Rows 0 to 2 carry one to three bars, rows 3 to 5 chevrons, and the rows after them
            // stars.
            if (k < 3) {
                l.FillRect(cx - 4, 4, cx + 4, 11, RGB(150, 170, 200));
            } else if (k < 6) {
                l.FillPolygon({{cx - 5, 5}, {cx, 9}, {cx + 5, 5}, {cx + 5, 8}, {cx, 12}, {cx - 5, 8}}, gold);
            } else {
                Polygon p;
                for (int j = 0; j < 10; ++j) {
                    // Odd corners lie on the inner radius of 2.2 and even ones on the outer 5.5,
                    // which makes a five-pointed star.
                    const double a = -kPi / 2 + j * kPi / 5, d = j % 2 ? 2.2 : 5.5;
                    p.push_back({cx + d * std::cos(a), 7.5 + d * std::sin(a)});
                }
                l.FillPolygon(p, gold);
            }
        }
        if (k == 7) l.FillRect(3, 12, f.CellWidth - 3, 13, gold);
        l.DrawOnto(sheet, 0, y0);
    }
    SavePicture(gameDir, f, sheet);
}

void MakeMedals(const std::string& gameDir) {
    const TPictureFile& f = PictureEntry("\\BMP\\MR_MED.BMP");
    // Stays white, unlike the icon sheets, because a medal does not fill its cell and the
    // uncovered pixels around it are left as the white key.
    Bitmap sheet = BlankPicture(f);
    const struct {
        Color metal, ribbon, stripe;
    } medals[] = {{RGB(236, 196, 70), RGB(30, 50, 140), RGB(236, 196, 70)},
                  {RGB(196, 200, 210), RGB(140, 30, 40), RGB(230, 230, 236)},
                  {RGB(196, 120, 60), RGB(30, 110, 70), RGB(196, 120, 60)}};
    for (int i = 0; i < 3; ++i) {
        Layer l(70, 100);
        // The ribbon goes in first, so that the disc drawn later covers its pointed lower end.
        l.FillPolygon({{20, 0}, {50, 0}, {46, 46}, {35, 52}, {24, 46}}, medals[i].ribbon);
        l.FillRect(32, 0, 38, 48, medals[i].stripe);
        // A darker disc of radius 24 under one of radius 20 leaves a rim 4 pixels wide. Centred at
        // (35, 70), it ends inside the 70 x 100 layer, with room for the outline.
        l.FillDisc(35, 70, 24, Scale(medals[i].metal, 0.8));
        l.FillDisc(35, 70, 20, medals[i].metal);
        Polygon star;
        // The three medals get stars of 5, 6 and 7 points; each point needs an outer and an inner
        // corner, hence twice as many steps.
        const int points = 5 + i;
        for (int j = 0; j < points * 2; ++j) {
            const double a = -kPi / 2 + j * kPi / points, d = j % 2 ? 6 : 14;
            star.push_back({35 + d * std::cos(a), 70 + d * std::sin(a)});
        }
        l.FillPolygon(star, Scale(medals[i].metal, 1.15));
        // Shading comes after all the fills so that it covers the ribbon and metal together, and
        // before the outline so that the ring keeps its exact colour.
        l.ShadeFromUpperLeft({35, 70}, 24, 0.3);
        l.Outline(kOutline);
        l.DrawOnto(sheet, CellLeft(f, i), 0);
    }
    SavePicture(gameDir, f, sheet);
    // This picture has no drawing of its own: it is saved plain black in the size its table entry
    // gives.
    const TPictureFile& scratch = PictureEntry("\\BMP\\bmPOM1.BMP");
    Bitmap b = BlankPicture(scratch);
    b.Fill(RGB(0, 0, 0));
    SavePicture(gameDir, scratch, b);
}

}  // namespace

void MakeIconSheets(const std::string& gameDir) {
    // Must come before MakeClassIcons, which reads the price, icon and code of the unit types.
    InitUnitTypes();
    // Both sheets show the same emblems, drawn afresh at the cell size of each entry rather than
    // scaled from one another.
    MakeNationSheet(gameDir, "\\BMP\\ZASTAVE.BMP");
    MakeNationSheet(gameDir, "\\BMP\\MR_MZAS.BMP");
    // The three sheets share the layout and codes and differ in their field and text colours.
    MakeClassIcons(gameDir, "\\BMP\\ssMR_OZN.BMP", {RGB(40, 70, 130), RGB(150, 240, 250)});
    MakeClassIcons(gameDir, "\\BMP\\ssMR_OZN2.BMP", {RGB(70, 74, 84), RGB(160, 164, 172)});
    MakeClassIcons(gameDir, "\\BMP\\ssMR_OZNpc.BMP", {RGB(130, 40, 30), RGB(255, 200, 90)});
    MakeSmallIcons(gameDir);
    MakeRankBadges(gameDir);
    MakeMedals(gameDir);
}
