/*
 * Resets the view origin and rewrites both map layers in passes whose order matters, because a
 * later pass replaces what an earlier one put in the same cell.
 */
#include "engine/map_grid.h"

#include <algorithm>

#include "engine/game_state.h"
#include "engine/map.h"

void ResetMapGrid() {
    ViewX = 0;
    ViewY = 0;
    const int width = std::clamp(MapWidth, 0, MapSize);
    const int height = std::clamp(MapHeight, 0, MapSize);
    for (int x = 1; x <= width; ++x) {
        for (int y = 1; y <= height; ++y) {
            Map[x][y] = 0;
            OverlayMap[x][y] = 0;
        }
    }
    // Cell (8, 8) gets the column mark, then the row mark and last the cross, so the crossings
    // must stay the final pass.
    const std::uint16_t column = MakeCellCode(TileGridColumn, 0, 0, 0);
    const std::uint16_t row = MakeCellCode(TileGridRow, 0, 0, 0);
    const std::uint16_t cross = MakeCellCode(TileGridCross, 0, 0, 0);
    for (int y = 1; y <= height; ++y)
        for (int x = 8; x <= width; x += 8) Map[x][y] = column;
    for (int x = 1; x <= width; ++x)
        for (int y = 8; y <= height; y += 8) Map[x][y] = row;
    for (int x = 8; x <= width; x += 8)
        for (int y = 8; y <= height; y += 8) Map[x][y] = cross;
}
