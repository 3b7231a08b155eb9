/*
 * Paints the tactical view, the strategic view and the minimap from Map, whose words are either
 * cell codes or the ids of units standing there. Both views go through PaintCell, which leaves its
 * result in the shared CellBitmap, so each picture has to be copied out before the next cell is
 * painted. LayoutMiniMap must run before DrawMiniMap whenever the map size changes, because it
 * chooses the scale that all minimap drawing uses.
 */
#include "battle/map_views.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "battle/cell_painters.h"
#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/rounding.h"

namespace {

constexpr Color FrameArea = RGB(52, 55, 80);

// Empty until the window installs a painter; DrawMapView tests for that and then leaves the circle
// out.
std::function<void(std::uint16_t)> radarCirclePainter;

// Map coordinates start at 1, so 0 is off the map. Callers test this before they index Map.
bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// Paints map cell (x, y) into CellBitmap as both views show it; false when
// the cell's word is neither a cell code nor a unit (59901..60000) and the
// cell is left as it was.
bool PaintCell(int x, int y) {
    const std::uint16_t w = Map[x][y];
    if (w < 59901) {
        DrawCell(w, x, y);
        return true;
    }
    if (w >= FirstUnitId && w <= LastUnitId) {
        // A unit's id replaces the cell code in Map and the code is kept in Background. A unit
        // that is not visible is painted as that background, so nothing gives its place away.
        if (Units[w].Visible == 1)
            DrawUnit(w);
        else
            DrawCell(Units[w].Background, x, y);
        return true;
    }
    return false;
}

// Rectangle outlines with the pen and fills with the brush; giving both one colour yields a plain
// block without a border.
void SetSolid(Canvas& canvas, Color c) {
    canvas.Pen.Mode = PenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = c;
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = c;
}

}  // namespace

// 24 cells of 21 pixels take 504 of the 588, and half of the remaining 84 is the margin of 42. Any
// other size starts at 0.
int StrategicOffsetX() { return MapWidth == 24 ? StrategicMargin : 0; }
int StrategicOffsetY() { return MapHeight == 24 ? StrategicMargin : 0; }

void SetRadarCirclePainter(std::function<void(std::uint16_t id)> painter) {
    radarCirclePainter = std::move(painter);
}

void DrawMapView() {
    Canvas& ekr = EKRCanvas();
    for (int i = 1; i <= ViewCols; ++i)
        for (int j = 1; j <= ViewRows; ++j) {
            const int x = ViewX + i, y = ViewY + j;
            // A view that reaches past the map's edge leaves those cells.
            if (!OnMap(x, y)) continue;
            if (PaintCell(x, y)) ekr.Draw((i - 1) * CellSize, (j - 1) * CellSize, CellBitmap);
        }
    // Comes last, or the cells would cover the circle.
    if (RadarShown && radarCirclePainter) radarCirclePainter(SelectedUnit);
}

void DrawStrategicMap() {
    Canvas& buffer = *ViewBuffer.Canvas();
    SetSolid(buffer, Colors::Black);
    // The whole bitmap may be filled directly only while its canvas is neither shifted nor
    // clipped; otherwise the fill goes through the canvas to respect both. Black has to be laid
    // first because margins and skipped cells are not painted below.
    if (buffer.Origin() == Point{} && buffer.ClipRect() == ViewBuffer.Bounds())
        ViewBuffer.Fill(Colors::Black);
    else
        buffer.FillRect(ViewBuffer.Bounds());
    const int ox = StrategicOffsetX(), oy = StrategicOffsetY();
    // Within one repaint a cell code without corner parts shows the same
    // shrunk picture wherever it lies: each such code is painted once and
    // its picture reused (units and cells with corner parts are painted
    // every time).
    std::unordered_map<std::uint16_t, Bitmap> shrunk;
    for (int i = 1; i <= StrategicCells; ++i)
        for (int j = 1; j <= StrategicCells; ++j) {
            if (i > MapWidth || j > MapHeight) continue;
            const int x = ViewX + i, y = ViewY + j;
            if (!OnMap(x, y)) continue;
            const Rect target{(i - 1) * StrategicCellSize + ox, (j - 1) * StrategicCellSize + oy,
                              i * StrategicCellSize + ox, j * StrategicCellSize + oy};
            const std::uint16_t w = Map[x][y];
            // A last digit of 0 marks a code without corner parts: 1230 is shared, 1234 is painted
            // each time.
            const bool shared = w < 59901 && w % 10 == 0;
            if (shared) {
                auto found = shrunk.find(w);
                if (found == shrunk.end()) {
                    PaintCell(x, y);
                    Bitmap picture(StrategicCellSize, StrategicCellSize);
                    picture.Canvas()->StretchDraw(picture.Bounds(), CellBitmap);
                    found = shrunk.emplace(w, std::move(picture)).first;
                }
                buffer.Draw(target.Left, target.Top, found->second);
                continue;
            }
            // On false, CellBitmap still holds the previous cell's picture, which must not be
            // copied here.
            if (!PaintCell(x, y)) continue;
            buffer.StretchDraw(target, CellBitmap);
        }
    // The finished buffer is copied in one go, so a half-built view is not seen on EKR.
    EKRCanvas().Draw(0, 0, ViewBuffer);
}

void LayoutMiniMap() {
    Canvas& window = BattleWindowCanvas();
    SetSolid(window, FrameArea);
    window.Rectangle(591, 3, 797, 203);

    // Tries 4 pixels a cell, then 3, and falls back to 2. A longer side of 60 cells needs 240
    // pixels at 4 but 180 at 3, so it gets 3 and an offset of 10 on that axis.
    const int longer = std::max(MapWidth, MapHeight);
    MiniMapCell = 2;
    for (int s : {4, 3})
        if (s * longer <= 200) {
            MiniMapCell = s;
            break;
        }
    MiniMapOffsetX = (200 - MiniMapCell * MapWidth) / 2;
    MiniMapOffsetY = (200 - MiniMapCell * MapHeight) / 2;
    PlaceSMPBox(RectOf(594 + MiniMapOffsetX, 3 + MiniMapOffsetY, MiniMapCell * MapWidth, MiniMapCell * MapHeight));
}

// Layers are painted bottom up: black ground, cells, station rings, units, frame. Units come after
// the rings so that a unit beside a station stays visible.
void DrawMiniMap() {
    const int s = MiniMapCell;
    Canvas& window = BattleWindowCanvas();
    SetSolid(window, FrameArea);
    window.Rectangle(591, 3, 795, 203);

    Canvas& mini = SMPBoxCanvas();
    SetSolid(mini, Colors::Black);
    mini.Rectangle(0, 0, MapWidth * s, MapHeight * s);

    for (int x = 1; x <= MapWidth; ++x)
        for (int y = 1; y <= MapHeight; ++y)
            if (Map[x][y] != 0) DrawMiniMapCells(x, y, 0, 0);

    // On the small scales a station shows as a ring of its neighbours,
    // which the pass above skipped where they are empty space.
    if (s != 4)
        for (int k = 1; k <= std::min<int>(Objects.Count, MaxObjects); ++k)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) DrawMiniMapCells(Objects[k].X + dx, Objects[k].Y + dy, 0, 0);

    for (int x = 1; x <= MapWidth; ++x)
        for (int y = 1; y <= MapHeight; ++y) {
            const unsigned w = Map[x][y];
            Color c;
            // The player's units are marked whatever their Visible flag says, with numbers 91 to
            // 99 in yellow; the computer's only while visible.
            if (w >= Side1Base + 1u && w <= Side1Base + 90u)
                c = Colors::Aqua;
            else if (w >= Side1Base + 91u && w <= Side1Base + 99u)
                c = Colors::Yellow;
            else if (w >= Side1Base + 100u && w <= Side1Base + 200u)
                c = Colors::Aqua;
            else if (w >= Side2Base + 1u && w <= Side2Base + 200u && Units[w].Visible == 1)
                c = Colors::Red;
            else
                continue;
            SetSolid(mini, c);
            mini.Rectangle((x - 1) * s, (y - 1) * s, x * s, y * s);
        }

    mini.Pen.Color = Colors::Black;
    // The repaint has wiped any earlier frame, so one call leaves exactly one.
    DrawMiniMapFrame(ViewX, ViewY);
}

// To move the frame, call this with the old offsets and then the new. The erasing call needs the
// same scale and the same kind of view as the drawing one, or the rectangles differ and traces
// remain.
void DrawMiniMapFrame(int x, int y) {
    const int s = MiniMapCell;
    const double zoom = StrategicViewShown() ? 2.0 : 1.0;
    Canvas& mini = SMPBoxCanvas();
    const PenMode modeOnEntry = mini.Pen.Mode;
    const Color colourOnEntry = mini.Pen.Color;
    const BrushStyle brushOnEntry = mini.Brush.Style;

    int left = s * x, top = s * y;
    int w = static_cast<int>(RoundHalfEven(zoom * ViewCols));
    // A map narrower than the view is framed whole from the left edge: if the view spans 28 cells
    // and the map has 24, the frame at 4 pixels a cell is 96 wide.
    if (MapWidth < zoom * ViewCols) {
        w = MapWidth;
        left = 0;
    }
    int h = static_cast<int>(RoundHalfEven(zoom * ViewRows));
    if (MapHeight < zoom * ViewRows) {
        h = MapHeight;
        top = 0;
    }
    mini.Pen.Color = Colors::Red;
    mini.Pen.Mode = PenMode::NotXor;
    mini.Pen.Width = 1;
    // With a filled brush the rectangle would paint over the cells inside the frame.
    mini.Brush.Style = BrushStyle::Clear;
    mini.Rectangle(left, top, left + s * w, top + s * h);

    // DrawMiniMap and other callers share this canvas, so the not-xor mode must not outlast the
    // call.
    mini.Pen.Mode = modeOnEntry;
    mini.Pen.Color = colourOnEntry;
    mini.Brush.Style = brushOnEntry;
}
