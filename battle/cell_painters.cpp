/*
 * Turns a 16-bit map value into pixels. A value that is a unit id is followed down to the cell
 * code beneath it; the code is then split into its digits and drawn in layers, back to front, into
 * the shared CellBitmap. DrawUnit calls DrawCell for the ground and adds icon, sprite, shields and
 * selection mark on top, so the bitmap must be copied out before the next cell or unit is painted.
 * DrawMiniMapCells takes another path: it decodes cells through the global CellInfo and paints
 * straight onto the minimap's canvas.
 */
#include "battle/cell_painters.h"

#include <string>

#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/station_names.h"
#include "engine/unit_types.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/rounding.h"

namespace {

constexpr Color DarkGrey = RGB(72, 72, 72);

// Map coordinates count from 1, so a coordinate of 0 is off the map.
bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

bool IsUnitId(unsigned w) { return w >= FirstUnitId && w <= LastUnitId; }

// A unit standing on another unit keeps that unit's id as its Background.
// The ground such a unit shows is the cell code at the bottom of the stack;
// the walk is bounded so that a broken chain cannot loop.
std::uint16_t GroundCode(std::uint16_t code) {
    // The limit equals the number of unit ids, so a chain that never repeats a unit is always
    // followed to its end.
    for (int steps = 0; IsUnitId(code) && steps <= LastUnitId - FirstUnitId; ++steps)
        code = Units[code].Background;
    // A value that is still a unit id here came from a loop; it becomes 0, which DrawCell paints
    // as empty space.
    return IsUnitId(code) ? 0 : code;
}

struct Offset {
    int X;
    int Y;
};
using FacingTable = Offset[8];

// Where the class icon sits, by type range and facing (0 = +x, clockwise).
const FacingTable IconCruiserBattleship = {{20, 3}, {0, 21}, {0, 29}, {0, 21}, {0, 4}, {1, 19}, {0, 4}, {26, 18}};
const FacingTable IconMothership = {{28, 3}, {0, 31}, {0, 31}, {0, 31}, {0, 4}, {1, 8}, {0, 2}, {26, 8}};
const FacingTable IconWarStar = {{30, 1}, {30, 1}, {30, 1}, {30, 1}, {30, 1}, {30, 1}, {30, 1}, {30, 1}};
const FacingTable IconInstallation = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
// Differs from IconOther only at facing 0, where the icon sits at x 28 instead of 0.
const FacingTable IconStealth = {{28, 0}, {0, 34}, {0, 34}, {0, 0}, {0, 0}, {28, 0}, {0, 0}, {0, 0}};
const FacingTable IconOther = {{0, 0}, {0, 34}, {0, 34}, {0, 0}, {0, 0}, {28, 0}, {0, 0}, {0, 0}};

// The first match wins: a type in 50..79 is settled by its number before any of the predicates is
// asked.
const FacingTable& IconPlaces(int type) {
    if (type >= 50 && type <= 69) return IconCruiserBattleship;
    if (type >= 70 && type <= 79) return IconMothership;
    if (IsWarStar(type)) return IconWarStar;
    if (IsInstallation(type)) return IconInstallation;
    if (IsStealthShip(type)) return IconStealth;
    return IconOther;
}

// Where the shield strip starts, by type range and facing.
const FacingTable BarsWarStar = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
const FacingTable BarsCruiserBattleship = {{0, 0}, {0, 29}, {0, 39}, {0, 31}, {0, 0}, {0, 15}, {0, 0}, {0, 14}};
const FacingTable BarsMothership = {{0, 0}, {0, 39}, {0, 39}, {0, 41}, {0, 0}, {0, 4}, {0, 0}, {0, 4}};
const FacingTable BarsInstallation = {{16, 0}, {16, 0}, {16, 0}, {16, 0}, {16, 0}, {16, 0}, {16, 0}, {16, 0}};
// Differs from BarsOther only at facing 0, where the strip starts at x 0 instead of 16.
const FacingTable BarsStarStealth = {{0, 0}, {16, 39}, {16, 39}, {16, 0}, {16, 0}, {0, 0}, {16, 0}, {16, 0}};
const FacingTable BarsOther = {{16, 0}, {16, 39}, {16, 39}, {16, 0}, {16, 0}, {0, 0}, {16, 0}, {16, 0}};

const FacingTable& BarPlaces(int type) {
    if (IsWarStar(type)) return BarsWarStar;
    if (type >= 50 && type <= 69) return BarsCruiserBattleship;
    if (type >= 70 && type <= 79) return BarsMothership;
    if (IsInstallation(type)) return BarsInstallation;
    if (type >= 16 && type <= 19) return BarsStarStealth;
    return BarsOther;
}

// A facing read from a damaged record must not index past the tables.
Offset PlaceFor(const FacingTable& table, int facing) { return table[facing & 7]; }

// Flag pictures count from 0 and nations from 1, hence the minus 1.
int NationBadge(bool computer) { return (computer ? EnemyNation : PlayerNation) - 1; }

// Picks an image list by tile range and turns the tile into a picture number by subtracting that
// range's offset: tile 296 is terrain picture 185, tile 375 is 50 and tile 555 is 5. Only the
// terrain ranges set the flag that lets sights 3 and 4 add a pattern at the end: picture 0 in the
// tactical view, 1 in the strategic view of a map 24 wide, 2 for other widths.
void DrawTileLayer(Canvas& canvas, const TCellInfo& cell, bool strategic) {
    const int tile = cell.Tile;
    bool terrain = false;
    if (tile >= 1 && tile <= 36) {
        std::string name, kind;
        GetObjectNames(static_cast<std::uint8_t>(tile), name, kind);
        canvas.Font.Name = "ARIAL";
        canvas.Font.Size = ScaledFontSize(8);
        canvas.Font.Bold = false;
        canvas.Font.Color = Colors::Yellow;
        // A clear brush lets the background drawn earlier show between the letters.
        canvas.Brush.Style = BrushStyle::Clear;
        canvas.TextOut(0, 2, name);
        if (!kind.empty()) canvas.TextOut(0, 12, kind);
    } else if (tile >= 37 && tile <= 43) {
        SymbolImages.Draw(canvas, 0, 0, tile - 37);
        if (tile == TilePlayerMajorStation || tile == TilePlayerStation)
            SmallFlagImages.Draw(canvas, 13, 29, NationBadge(false));
        else if (tile == TileComputerMajorStation || tile == TileComputerStation)
            SmallFlagImages.Draw(canvas, 13, 29, NationBadge(true));
    } else if (tile >= 44 && tile <= 295) {
        // A marker tile that no type leaves shows nothing rather than the
        // icon of the empty type 0.
        const TMarkerType marker = TypeOfMarkerTile(tile);
        if (marker.Type != 0) {
            // Marker pictures count from 1 in the type table but from 0 in the image list.
            SymbolImages.Draw(canvas, 0, 0, marker.Picture - 1);
            ClassIconsEnemy.Draw(canvas, 15, 32, UnitTypes[marker.Type].Icon);
        }
    } else if (tile >= 296 && tile <= 369) {
        TerrainImages.Draw(canvas, 0, 0, tile - 111);
        terrain = true;
    } else if (tile >= 370 && tile <= 374) {
        TerrainImages.Draw(canvas, 0, 0, tile - 370);
        terrain = true;
    } else if (tile >= 375 && tile <= 509) {
        TerrainImages.Draw(canvas, 0, 0, tile - 325);
        terrain = true;
    } else if (tile >= 555 && tile <= 628) {
        TerrainImages.Draw(canvas, 0, 0, tile - 550);
        terrain = true;
    }
    // Tiles 510..554 and 629 and above have no picture and draw nothing.
    if (terrain && (cell.Sight == 3 || cell.Sight == 4))
        PatternImages.Draw(canvas, 0, 0, !strategic ? 0 : MapWidth == 24 ? 1 : 2);
}

}  // namespace

// With a FontScale of 1.25, nominal size 8 becomes 10.
int ScaledFontSize(int n) { return static_cast<int>(RoundHalfEven(static_cast<long double>(FontScale) * n)); }

void SetCanvasFont(Canvas& c, int size, Color color, bool bold) {
    c.Font.Name = "Arial";
    c.Font.Size = ScaledFontSize(size);
    c.Font.Color = color;
    c.Font.Bold = bold;
    c.Font.Underline = false;
}

// Adding 2 makes coordinate 1 the start of a pattern and keeps the remainder from going negative
// at coordinate 0. Cell (1, 1) gives 7, (2, 1) gives 8, (1, 2) gives 10, (3, 3) gives 15, and (4,
// 1) is 7 again.
int BackgroundVariant(int x, int y) { return 3 * ((y + 2) % 3) + ((x + 2) % 3) + 7; }

// Searches upwards from type 1, so when two types share a marker tile the lower one supplies both
// picture and icon.
TMarkerType TypeOfMarkerTile(int tile) {
    for (int t = 1; t <= 79; ++t)
        if (UnitTypes[t].MarkTile + LastKnownTileOffset == tile) return {UnitTypes[t].MarkPicture, t};
    return {0, 0};
}

// The order of layers matters, since each covers the one before: background, sight symbol, tile,
// overhanging corners, reach mark.
void DrawCell(std::uint16_t code, int x, int y) {
    Canvas& canvas = *CellBitmap.Canvas();
    const bool strategic = StrategicViewShown();
    // The value may be a unit id, as when DrawUnit passes the Background of a unit that stands on
    // another unit.
    code = GroundCode(code);
    if (code == 0) {
        BackgroundImages.Draw(canvas, 0, 0, strategic ? 5 : BackgroundVariant(x, y));
        return;
    }
    // The code is tile * 100 + (reach * 5 + sight) * 10 + overhang count. Code 3782 gives tile 37
    // and remainder 82; the tens digit 8 splits into sight 3 and reach mark 1, and the units digit
    // is 2. A units digit of 5 or more ends the call before anything is drawn.
    TCellInfo cell;
    cell.Tile = code / 100;
    const int r = code % 100;
    cell.Sight = static_cast<std::uint8_t>((r / 10) % 5);
    cell.ReachMark = static_cast<std::uint8_t>((r / 10) / 5);
    cell.OverhangCount = static_cast<std::uint8_t>(r % 10);
    // A units digit of 5 or more is no cell code.
    if (cell.OverhangCount >= 5) return;

    // Only the pen's colour is put back at the end. Pen mode, pen width and brush keep what the
    // last layer set, so whatever draws next on this canvas has to set its own.
    const Color penOnEntry = canvas.Pen.Color;
    if (strategic) {
        // Indexed by sight, which the remainder by 5 keeps within 0..4. Sight 0 uses picture 5,
        // the same as empty space.
        static constexpr int StrategicBySight[5] = {5, 4, 3, 4, 3};
        BackgroundImages.Draw(canvas, 0, 0, StrategicBySight[cell.Sight]);
    } else {
        BackgroundImages.Draw(canvas, 0, 0, BackgroundVariant(x, y));
        // Sights 1 and 3 share one symbol, 2 and 4 the other; 3 and 4 are told apart by the
        // pattern DrawTileLayer puts on terrain.
        if (cell.Sight == 1 || cell.Sight == 3) SymbolImages.Draw(canvas, 0, 0, 19);
        if (cell.Sight == 2 || cell.Sight == 4) SymbolImages.Draw(canvas, 0, 0, 20);
    }

    DrawTileLayer(canvas, cell, strategic);

    // The count only decides whether to look; what is drawn comes from the two slots of the global
    // OverlayInfo, read right after DecodeOverlay.
    if (cell.OverhangCount > 0 && OnMap(x, y)) {
        DecodeOverlay(x, y);
        for (int slot = 1; slot <= 2; ++slot) {
            const TOverlaySlot& s = OverlayInfo[slot];
            // Each picture set has four corners, and Corner counts from 1: set 2 with corner 3 is
            // picture 10.
            if (s.Value != 0 && s.Hidden == 0) CornerImages.Draw(canvas, 0, 0, s.PictureSet * 4 + s.Corner - 1);
        }
    }

    if (cell.ReachMark == 1) {
        canvas.Pen.Color = Colors::Aqua;
        canvas.Pen.Mode = PenMode::Copy;
        canvas.Pen.Width = 1;
        canvas.Brush.Color = Colors::Aqua;
        canvas.Brush.Style = BrushStyle::Solid;
        canvas.Rectangle(19, 19, 22, 22);
    }
    canvas.Pen.Color = penOnEntry;
}

// The ground is drawn first and unconditionally, so a unit that is not visible leaves a plain
// picture of its cell.
void DrawUnit(std::uint16_t id) {
    const TUnit& u = Units[id];
    DrawCell(u.Background, u.X, u.Y);
    if (u.Visible != 1) return;

    Canvas& canvas = *CellBitmap.Canvas();
    // Only offsets 1 to 99 from a side's base get a class icon; the rear-cell records are drawn
    // without one.
    const bool mainRecord =
        (id > Side1Base && id < Side1Base + 100) || (id > Side2Base && id < Side2Base + 100);
    // Drawn before the sprite, so the unit's picture covers the icon where they overlap.
    if (mainRecord) DrawStatusIcon(id, u.Facing);

    const bool computer = id > Side2Base;
    const ImageList& pictures = computer ? UnitImagesEnemy : UnitImagesOwn;
    // Each unit picture takes eight columns, normally one per facing: picture 3 at facing 6 is
    // image 30. Turretless types take the column from their type, so turning does not change their
    // picture.
    const int column = IsTurretless(u.Type) ? SpriteColumnForType(u.Type) : u.Facing;
    pictures.Draw(canvas, 0, 0, u.Picture * 8 + column);

    if (IsWarStar(u.Type)) {
        SmallFlagImages.Draw(canvas, 12, 16, NationBadge(computer));
        canvas.Pen.Color = Colors::Yellow;
        canvas.Pen.Mode = PenMode::Copy;
        canvas.Pen.Width = 1;
        // The frame must not be filled, or it would cover the flag just drawn.
        canvas.Brush.Style = BrushStyle::Clear;
        canvas.Rectangle(11, 15, 29, 29);
    }

    DrawShieldBars(id);

    // Both selection values get the same mark. It sets the brush to solid itself, because the war
    // star frame leaves it clear.
    if (u.Selected == 1 || u.Selected == 2) {
        canvas.Pen.Color = Colors::Yellow;
        canvas.Pen.Mode = PenMode::Copy;
        canvas.Pen.Width = 1;
        canvas.Brush.Color = Colors::Navy;
        canvas.Brush.Style = BrushStyle::Solid;
        canvas.Rectangle(0, 0, 6, 6);
    }
}

void DrawStatusIcon(std::uint16_t id, int facing) {
    const TUnit& u = Units[id];
    const ImageList* icons = &ClassIconsOwn;
    // Tested before Acted, so side 2 units and side 1 offsets 91 to 98 keep the enemy icons even
    // after they have acted.
    if (id > Side2Base || (id >= Side1Base + 91 && id <= Side1Base + 98))
        icons = &ClassIconsEnemy;
    else if (u.Acted != 0)
        icons = &ClassIconsActed;
    const Offset at = PlaceFor(IconPlaces(u.Type), facing);
    icons->Draw(*CellBitmap.Canvas(), at.X, at.Y, UnitTypes[u.Type].Icon);
}

void DrawShieldBars(std::uint16_t id) {
    // Records more than 100 above their side's base get no strip, so a two-cell ship does not show
    // its shield twice.
    if ((id > Side1Base + 100 && id < Side2Base) || id > Side2Base + 100) return;
    const TUnit& u = Units[id];
    Canvas& canvas = *CellBitmap.Canvas();
    // Pen and brush are saved whole, since the loop changes colour, mode, width and style.
    const Pen penOnEntry = canvas.Pen;
    const Brush brushOnEntry = canvas.Brush;
    const Offset at = PlaceFor(BarPlaces(u.Type), u.Facing);
    const Color point = IsPlayerUnit(id) ? Colors::Silver : Colors::Red;
    canvas.Pen.Mode = PenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = BrushStyle::Solid;
    // One step is 3 pixels. From X 16, point 1 has a black square from 15 to 19 and a coloured one
    // from 16 to 18; point 2 has 18 to 22 and 19 to 21, so neighbours share a black edge. A shield
    // of 0 draws nothing.
    for (int b = 1; b <= u.Shield; ++b) {
        canvas.Pen.Color = Colors::Black;
        canvas.Brush.Color = Colors::Black;
        canvas.Rectangle(at.X + 3 * b - 4, at.Y, at.X + 3 * b, at.Y + 3);
        canvas.Pen.Color = point;
        canvas.Brush.Color = point;
        canvas.Rectangle(at.X + 3 * b - 3, at.Y, at.X + 3 * b - 1, at.Y + 2);
    }
    canvas.Pen = penOnEntry;
    canvas.Brush = brushOnEntry;
}

// Both ends count, so one column and one row more than the window shows are accepted. With ViewX 4
// and ViewCols 10, columns 4 to 14 pass while the window shows 5 to 14.
bool IsCellInView(int x, int y) { return ViewX <= x && x <= ViewX + ViewCols && ViewY <= y && y <= ViewY + ViewRows; }

// The two halves are independent, and the unit is painted second. Passing the same cell twice
// therefore paints the ground and then any unit on it.
void DrawMiniMapCells(int x1, int y1, int x2, int y2) {
    Canvas& canvas = SMPBoxCanvas();
    const int s = MiniMapCell;
    canvas.Pen.Mode = PenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = BrushStyle::Solid;
    auto square = [&](int x, int y, Color border, Color inside) {
        canvas.Pen.Color = border;
        canvas.Brush.Color = inside;
        canvas.Rectangle((x - 1) * s, (y - 1) * s, x * s, y * s);
    };

    // Only cells on the map are read: callers pass the ring round a
    // station, which may reach one cell past the map's edge.
    if (x1 != 0 && y1 != 0 && OnMap(x1, y1)) {
        DecodeCell(x1, y1);
        // A copy is needed: the neighbour loop below calls DecodeCell again, which overwrites
        // CellInfo.
        const TCellInfo cell = CellInfo;
        // Later tests override earlier ones, so a station's colour wins over any object colour.
        Color c = Colors::Black;
        if (cell.ObjectCell) c = Colors::Green;
        if (cell.DarkObject) c = DarkGrey;
        if (cell.GreyObject) c = Colors::Gray;
        if (cell.StationKind == 1 || cell.StationKind == 3) c = Colors::Aqua;
        if (cell.StationKind == 2 || cell.StationKind == 4) c = Colors::Red;
        Color o = c;
        // At size 4 only the station's own border shows whether it is kind 1 or 2 (yellow) or 3 or
        // 4 (silver). At other sizes the eight cells around the station take that colour whole, so
        // each cell has to look at its neighbours; if several stations touch it, the last one
        // found decides.
        if (s == 4) {
            if (cell.StationKind == 1 || cell.StationKind == 2) o = Colors::Yellow;
            if (cell.StationKind == 3 || cell.StationKind == 4) o = Colors::Silver;
        } else {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if ((dx == 0 && dy == 0) || !OnMap(x1 + dx, y1 + dy)) continue;
                    DecodeCell(x1 + dx, y1 + dy);
                    if (CellInfo.StationKind == 1 || CellInfo.StationKind == 2) c = o = Colors::Yellow;
                    if (CellInfo.StationKind == 3 || CellInfo.StationKind == 4) c = o = Colors::Silver;
                }
        }
        square(x1, y1, o, c);
    }

    if ((x2 != 0 || y2 != 0) && OnMap(x2, y2)) {
        const std::uint16_t w = Map[x2][y2];
        // Only a unit gets a square; a cell without one keeps its colour.
        if (!IsUnitId(w)) return;
        // Units below Side2Base are shown without asking Visible; the others appear only when
        // Visible is 1, so the minimap does not give away a hidden unit.
        if (w < Side2Base)
            square(x2, y2, Colors::Aqua, Colors::Aqua);
        else if (Units[w].Visible == 1)
            square(x2, y2, Colors::Red, Colors::Red);
    }
}
