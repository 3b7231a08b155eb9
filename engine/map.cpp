/*
 * Holds the battlefield's shared tables and unpacks their packed words. DecodeCell turns a Map
 * word into CellInfo and DecodeOverlay an OverlayMap word into OverlayInfo. Each call overwrites
 * the result of the one before, so a caller must copy what it needs to keep.
 */
#include "engine/map.h"

#include "engine/game_state.h"

TMapLayer Map;
TMapLayer OverlayMap;
TCellInfo CellInfo;
Array<TOverlaySlot, 1, 2> OverlayInfo;
TObjectTable Objects;
Array<TZone, 1, MaxZones> Zones;

std::int32_t MapWidth = 96;
std::int32_t MapHeight = 96;
std::uint8_t MapFileWidth = 0;
std::uint8_t MapFileHeight = 0;
std::uint8_t TerrainSet = 1;
std::uint8_t PlanetCount = 0;
std::uint8_t MissionZoneCount = 0;

std::uint64_t CellDecodeCount = 0;

void DecodeCell(int x, int y) {
    ++CellDecodeCount;
    std::uint16_t w = Map[x][y];
    // One step only: a unit id found in a Background is decoded as a code.
    if (w >= Side1Base) w = Units[w].Background;

    CellInfo = TCellInfo{};
    if (w == 0) return;

    TCellInfo& c = CellInfo;
    // Code 3975 gives tile 39 and remainder 75: ReachMark 1, Sight 2, OverhangCount 5. Tile 39
    // lies in row 1, so it is a mark and StationKind becomes 3.
    c.Tile = w / 100;
    const int r = w % 100;
    const int t = r / 10;
    c.ReachMark = static_cast<std::uint8_t>(t / 5);
    c.Sight = static_cast<std::uint8_t>(t % 5);
    c.OverhangCount = static_cast<std::uint8_t>(r % 10);
    c.SheetRow = c.Tile / 37;

    const int tile = c.Tile;
    if (c.SheetRow == 0) {
        c.GroundTile = static_cast<std::uint8_t>(tile);
    } else if (c.SheetRow <= 7) {
        c.MarkTile = static_cast<std::uint8_t>(tile);
    } else if (c.SheetRow <= 9) {
        c.ObjectNo = static_cast<std::uint8_t>(tile - 111);
    } else if (c.SheetRow <= 14) {
        if (tile >= 370 && tile <= 374) {
            // Tile 370 is object number 0, which the test for a number above 0 further down would
            // miss, so the cell is flagged here.
            c.ObjectNo = static_cast<std::uint8_t>(tile - 370);
            c.ObjectCell = 1;
        } else if (tile >= 375 && tile <= 509) {
            c.ObjectNo = static_cast<std::uint8_t>(tile - 325);
        }
    } else if (c.SheetRow <= 16) {
        c.ObjectNo = static_cast<std::uint8_t>(tile - 550);
    }

    if (c.ObjectNo > 0) c.ObjectCell = 1;
    const int n = c.ObjectNo;
    if (n == 9 || (n >= 30 && n <= 55)) c.DarkObject = 1;
    // ObjectCell must be tested too, because a cell without an object also has number 0.
    if (c.ObjectCell == 1 && ((n >= 0 && n <= 8) || (n >= 10 && n <= 29) || (n >= 56 && n <= 59)))
        c.GreyObject = 1;
    if (c.MarkTile >= 37 && c.MarkTile <= 40) c.StationKind = static_cast<std::uint8_t>(c.MarkTile - 36);
}

void DecodeOverlay(int x, int y) {
    OverlayInfo.Fill(TOverlaySlot{});
    const std::uint16_t w = OverlayMap[x][y];
    // Word 2663 splits into 26 and 63. The first is set 2, corner 2, visible; the second is the
    // computer's set 1, corner 3, hidden.
    OverlayInfo[1].Value = static_cast<std::uint8_t>(w / 100);
    OverlayInfo[2].Value = static_cast<std::uint8_t>(w % 100);
    // When only one slot is empty it still passes through the loop and gets Hidden 1, so Value
    // tells whether a slot is used.
    if (OverlayInfo[1].Value == 0 && OverlayInfo[2].Value == 0) return;
    for (auto& slot : OverlayInfo) {
        slot.PictureSet = static_cast<std::uint8_t>(slot.Value / 10);
        slot.Corner = static_cast<std::uint8_t>(slot.Value % 10);
        slot.Hidden = 1;
        if (slot.Corner >= 5) {
            slot.Hidden = 0;
            slot.Corner = static_cast<std::uint8_t>(slot.Corner - 4);
        }
        slot.Computer = 0;
        if (slot.PictureSet >= 5) {
            slot.Computer = 1;
            slot.PictureSet = static_cast<std::uint8_t>(slot.PictureSet - 5);
        }
    }
}
