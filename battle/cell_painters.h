#pragma once
// The painters of one map cell and of one unit. DrawCell and DrawUnit paint
// into CellBitmap; the caller copies it onto EKR at
// ((x - ViewX - 1) * CellSize, (y - ViewY - 1) * CellSize) or shrinks it
// into the strategic view. DrawMiniMapCells paints minimap squares directly.
#include <cstdint>

#include "platform/gfx/color.h"

class Canvas;

// Paints cell code `code` of map cell (x, y). 0 is empty space.
void DrawCell(std::uint16_t code, int x, int y);

// The tactical background picture of cell (x, y), 7..15: nine variants
// repeating every three columns and rows.
int BackgroundVariant(int x, int y);

// The first unit type 1..79 whose last-known marker tile is `tile`, with its
// marker picture; (0, 0) when none matches.
struct TMarkerType {
    int Picture = 0;
    int Type = 0;
};
TMarkerType TypeOfMarkerTile(int tile);

// Paints unit id (a main record or a rear-cell record) with its ground.
void DrawUnit(std::uint16_t id);
// The unit's small class icon, placed by its type and facing.
void DrawStatusIcon(std::uint16_t id, int facing);
// The unit's shield points as a row of small squares.
void DrawShieldBars(std::uint16_t id);

// True when the cell lies in the tactical window or on the column and row
// just before its left and top edges.
bool IsCellInView(int x, int y);

// Repaints minimap cell (x1, y1) with its terrain colour (skipped when x1
// or y1 is 0), then the unit on (x2, y2) (skipped when both are 0).
void DrawMiniMapCells(int x1, int y1, int x2, int y2);

// The global text scale the loading screen sets from the screen's pixels
// per inch; every font size set in code is Round(FontScale * n) for a
// nominal size n.
extern double FontScale;
int ScaledFontSize(int n);
// Arial of nominal size n (scaled as above), not underlined.
void SetCanvasFont(Canvas& c, int size, Color color, bool bold);
