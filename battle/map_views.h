#pragma once
// The two map views on EKR and the minimap on SMPBox. The tactical view
// shows ViewCols x ViewRows cells of CellSize pixels whose top-left map cell
// is (ViewX + 1, ViewY + 1); the strategic view shows 28 x 28 cells of 21
// pixels, built in ViewBuffer; the minimap shows every cell as a square of
// MiniMapCell pixels with a frame round the part the view shows.
#include <cstdint>
#include <functional>

// Pixels of one cell in the strategic view, and the margin that centres an
// axis of 24 cells in the 588-pixel view.
constexpr int StrategicCellSize = 21;
constexpr int StrategicCells = 28;
constexpr int StrategicMargin = 42;

// The strategic view's margin on the x and y axis for the current map.
int StrategicOffsetX();
int StrategicOffsetY();

// Repaints the whole tactical view on EKR.
void DrawMapView();
// Repaints the whole strategic view on EKR through ViewBuffer.
void DrawStrategicMap();
// Chooses MiniMapCell, the offsets and SMPBox's place for the current map,
// and paints the minimap's frame area on the window.
void LayoutMiniMap();
// Repaints the whole minimap, ending with one view frame.
void DrawMiniMap();
// The not-xor frame of a view whose top-left offsets are (x, y); drawing the
// same frame again removes it.
void DrawMiniMapFrame(int x, int y);

// The battle window's radar circle of a unit, drawn over a full tactical
// repaint while RadarShown is set; the window installs it.
void SetRadarCirclePainter(std::function<void(std::uint16_t id)> painter);
