// Loads the shipped pictures and paints one fixed position with them into
// <build>/paint_*.bmp, so a person can look at the views, the minimap and
// the info panel. Skipped while the data set has no pictures yet.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/cell_painters.h"
#include "battle/map_views.h"
#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "battle/unit_info_panel.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/map_grid.h"
#include "engine/scenario.h"
#include "engine/technology.h"
#include "engine/unit_types.h"
#include "platform/gfx/bmp.h"
#include "tests/battle/paint_fixture.h"

namespace fs = std::filesystem;

namespace {

TUnit& Put(std::uint16_t id, int type, int x, int y, int facing, int shield) {
    TUnit& u = paint_test::PlaceUnit(id, type, x, y, facing);
    u.Shield = static_cast<std::uint8_t>(shield);
    u.Fire = UnitTypes[type].Fire;
    u.Speed = UnitTypes[type].Speed;
    u.Energy = UnitTypes[type].Energy;
    u.Radar = UnitTypes[type].Radar;
    u.Name = "Orion";
    return u;
}

// A 40 x 40 battle: planets, stations of both sides, rock fields seen by
// the radar, reach marks round a selected cruiser, units of many classes.
void BuildFixturePosition() {
    ResetGameState();
    MapWidth = MapHeight = 40;
    ResetMapGrid();
    MissionRecord.NameSet = 1;
    PlayerNation = 2;
    EnemyNation = 7;
    for (int k = 1; k <= 4; ++k) Map[3 + 3 * k][4 + (k % 2) * 5] = static_cast<std::uint16_t>(k * 100);
    Map[10][10] = MakeCellCode(TilePlayerMajorStation, 0, 1, 0);
    Map[12][4] = MakeCellCode(TileComputerMajorStation, 0, 0, 0);
    Map[4][12] = MakeCellCode(TilePlayerStation, 0, 0, 0);
    Map[24][20] = MakeCellCode(TileComputerStation, 0, 0, 0);
    Objects.Count = 4;
    Objects[1] = TMapObject{10, 10, 1, 1, 0, 1, 1};
    Objects[2] = TMapObject{12, 4, 2, 2, 0, 1, 0};
    Objects[3] = TMapObject{4, 12, 1, 1, 0, 2, 0};
    Objects[4] = TMapObject{24, 20, 2, 2, 0, 2, 0};
    // A whole planet, placed as the map loader places it, seen at mixed levels.
    PlaceMultiCellObject(134, 254, 2, 2);
    for (int x = 2; x <= 8; ++x)
        for (int y = 2; y <= 8; ++y)
            if (Map[x][y] / 100 >= 375 && Map[x][y] / 100 <= 509)
                Map[x][y] = MakeCellCode(Map[x][y] / 100, 0, (x + y) % 5, 0);
    for (int x = 14; x <= 17; ++x) Map[x][13] = MakeCellCode(556 + x - 14, 0, 3, 0);
    // Reach marks round the selected cruiser, inside the 14 x 14 view.
    for (int x = 9; x <= 14; ++x)
        for (int y = 7; y <= 12; ++y)
            if (Map[x][y] == 0) Map[x][y] = MakeCellCode(0, 1, 1, 0);
    Map[13][11] = MakeCellCode(44 + 3, 0, 0, 0);  // a hidden ship's last known place

    const int ownTypes[] = {2, 13, 20, 27, 32, 35, 43, 80, 86, 93, 103, 108};
    std::uint16_t id = Side1Base + 1;
    for (int k = 0; k < 12; ++k) Put(id++, ownTypes[k], 5 + k % 6, 6 + 2 * (k / 6), k % 8, 2 + k % 4);
    // Two-cell ships with their rear records, all inside the view.
    Put(Side1Base + 20, 53, 12, 10, 0, 6).Selected = 1;
    Put(Side1Base + 120, 53, 11, 10, 0, 6).Picture = UnitTypes[53].Picture + 1;
    Put(Side1Base + 21, 73, 14, 4, 2, 7);
    Put(Side1Base + 121, 73, 14, 3, 2, 7).Picture = UnitTypes[73].Picture + 1;
    const int enemyTypes[] = {16, 30, 36, 46, 64, 106};
    const int enemyX[] = {6, 7, 8, 9, 11, 14};
    for (int k = 0; k < 6; ++k) Put(Side2Base + 1 + k, enemyTypes[k], enemyX[k], 14, (k * 3) % 8, 3 + k);
    // The battleship faces -x: its rear record lies one cell to the right.
    Put(Side2Base + 105, 64, 12, 14, 4, 7).Picture = UnitTypes[64].Picture + 1;
    Units[Side2Base + 6].Visible = 0;
    SelectedUnit = Side1Base + 20;
    TechBonus[1][5][1] = 2;
    TechBonus[1][5][3] = 1;
}

void Save(const Bitmap& picture, const char* name) {
    SaveBmp(picture, (fs::path(ORVANTA_BUILD_DIR) / name).string());
}

}  // namespace

TEST(RealPictures, TheShippedPicturesLoadAndPaintAFixturePosition) {
    const fs::path game(ORVANTA_GAME_DIR);
    if (!fs::exists(game / "BMP" / "ssMR_POZ.BMP"))
        GTEST_SKIP() << "no pictures in " << game << " yet; build the data set first";

    GamePath = game.string();
    InitUnitTypes();
    BuildRadarPatterns();
    SetPaintSurfaces({});
    SetStrategicViewSource(nullptr);
    ASSERT_NO_THROW(LoadGraphics());
    ASSERT_NO_THROW(LoadTerrainTiles(1));
    CreateMapBitmaps();
    RebuildBackgroundImages();
    BuildFixturePosition();

    LayoutMiniMap();
    DrawMiniMap();
    DrawMapView();
    Save(EKRBitmap, "paint_tactical.bmp");
    // What the picture is for lies inside the view.
    for (std::uint16_t id : {Side1Base + 20, Side1Base + 120, Side1Base + 21, Side1Base + 121, Side2Base + 5, Side2Base + 105})
        EXPECT_TRUE(Units[id].X >= 1 && Units[id].X <= ViewCols && Units[id].Y >= 1 && Units[id].Y <= ViewRows) << id;
    DecodeCell(13, 9);
    EXPECT_EQ(CellInfo.ReachMark, 1);
    Save(SMPBoxBitmap, "paint_minimap.bmp");
    SetStrategicViewSource([] { return true; });
    DrawStrategicMap();
    Save(EKRBitmap, "paint_strategic.bmp");
    SetStrategicViewSource(nullptr);

    if (fs::exists(game / "BMP" / "MENI" / "maska.BMP")) {
        ASSERT_NO_THROW(MakeInfoBitmaps());
        Units[Side1Base + 20].AttackedBy = 120;
        DrawUnitInfo(Side1Base + 20, true);
        DrawUnitInfo(Side2Base + 5, true);
        Save(ISPISBitmap, "paint_info_panel.bmp");
    }
    ResetGameState();
}
