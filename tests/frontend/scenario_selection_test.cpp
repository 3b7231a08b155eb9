// The scenario selection: the list of one game mode, what a row copies into
// the game state, the map preview, the flags and the technology panel.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "battle/picture_loading.h"
#include "battle/unit_classes.h"
#include "engine/campaign.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/map_grid.h"
#include "engine/scenario.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "frontend/briefing.h"
#include "frontend/mission_texts.h"
#include "frontend/scenario_selection.h"
#include "platform/gfx/fonts.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/typed_file.h"
#include "tests/scratch_dir.h"
#include "tests/window_fixture.h"

namespace {

using ScenarioSelection = WindowTest;

// Gives a point in screen coordinates for a click: halfway down the cell, but 10 pixels from its
// left edge rather than in the middle of its width.
Point CellCentre(DrawGrid& grid, int col, int row) {
    const Rect r = grid.CellRect(col, row);
    const Point o = grid.ScreenOrigin();
    return {o.X + r.Left + 10, o.Y + (r.Top + r.Bottom) / 2};
}

// Runs the selection modally for mode with the steps given, then closes it.
void RunSelection(WindowTest* t, HeadlessBackend& backend, std::uint8_t mode, const std::function<void()>& steps) {
    // The list is filtered by GameMode, so the mode has to be set before the reload.
    GameMode = mode;
    ReloadScenarioList();
    backend.Then([&] {
        steps();
        // Queued only after the steps have run, so that anything they queued themselves is handled
        // before the window closes.
        backend.Then([] { F04_SIDE->Close(); });
    });
    F04_SIDE->ShowModal();
    (void)t;
}

TEST_F(ScenarioSelection, ListsOnlyTheModesRecordsAndAtMost56) {
    const std::filesystem::path dir = TestScratchDir("game");
    std::filesystem::create_directories(dir / "BAZE" / "SCEN");
    {
        FileOf<TScenarioRecord> file((dir / "BAZE" / "SCEN" / "SCENARIO.FLS").string());
        file.Rewrite();
        for (int i = 1; i <= 70; ++i) {
            TScenarioRecord r{};
            r.RecordNo = static_cast<std::uint16_t>(i);
            r.MissionId = static_cast<std::uint8_t>(i);
            r.GameKind = i % 10 == 0 ? 1 : 2;  // every tenth a death match
            r.Name = "Record " + std::to_string(i);
            r.MapNo = static_cast<std::uint16_t>(100 + i);
            r.StartPP = static_cast<std::uint16_t>(1000 + i);
            file.Write(r);
        }
        TScenarioRecord campaign{};
        campaign.RecordNo = 71;
        campaign.MissionId = 240;
        campaign.GameKind = 3;
        campaign.Name = "A Campaign";
        campaign.MapNo = 9;
        campaign.CampaignMissions[1] = 12;
        file.Write(campaign);
        file.Close();
    }
    const std::string shipped = GamePath;
    GamePath = dir.string();
    GameMode = 2;
    ReloadScenarioList();
    EXPECT_EQ(ScenarioListCount, 56);
    EXPECT_EQ(F04_SIDE->dg1.RowCount, 57);
    EXPECT_EQ(ScenarioList[0].Name, "Name");
    EXPECT_EQ(ScenarioList[0].Hidden, "Res.");
    EXPECT_EQ(ScenarioList[1].RecordNo, 1);
    EXPECT_EQ(ScenarioList[9].RecordNo, 9);
    EXPECT_EQ(ScenarioList[10].RecordNo, 11);  // record 10 is a death match
    EXPECT_EQ(ScenarioList[56].RecordNo, 62);  // the 56th mission; the rest are not listed
    EXPECT_EQ(ScenarioList[56].MapNo, 162);
    EXPECT_EQ(ScenarioList[56].StartPP, 1062);

    GameMode = 1;
    ReloadScenarioList();
    EXPECT_EQ(ScenarioListCount, 7);
    EXPECT_EQ(F04_SIDE->dg1.RowCount, 8);
    EXPECT_EQ(ScenarioList[7].RecordNo, 70);
    EXPECT_EQ(ScenarioList[8].RecordNo, 0);  // the earlier, longer list is gone

    GameMode = 3;
    ReloadScenarioList();
    ASSERT_EQ(ScenarioListCount, 1);
    EXPECT_EQ(ScenarioList[1].FirstMission, 12);
    EXPECT_EQ(ScenarioList[1].MapNo, 0);  // not filled for a campaign
    EXPECT_EQ(ScenarioList[1].Name, "A Campaign");

    // A mode with no record: an empty list, nothing copied, START GAME off.
    {
        FileOf<TScenarioRecord> file((dir / "BAZE" / "SCEN" / "SCENARIO.FLS").string());
        file.Rewrite();
        TScenarioRecord mission{};
        mission.RecordNo = 1;
        mission.GameKind = 2;
        file.Write(mission);
        file.Close();
    }
    CurrentRecNo = 33;
    PlayerPP = 4321;
    F04_SIDE->SBtNEXT.Enabled = true;
    GameMode = 1;
    ReloadScenarioList();
    backend.Then([&] {
        EXPECT_EQ(ScenarioListCount, 0);
        EXPECT_FALSE(F04_SIDE->SBtNEXT.Enabled);
        EXPECT_EQ(CurrentRecNo, 33);
        EXPECT_EQ(PlayerPP, 4321);
        F04_SIDE->Close();
    });
    F04_SIDE->ShowModal();
    GamePath = shipped;
}

TEST_F(ScenarioSelection, ARowClickCopiesTheMissionIntoTheGameState) {
    TF04_SIDE& f = *F04_SIDE;
    // A row left selected from an earlier showing.
    GameMode = 2;
    ReloadScenarioList();
    f.dg1.Row = 3;
    // As a campaign's selection left them.
    f.LbVS.Visible = false;
    f.lbTIME.Visible = false;
    RunSelection(this, backend, 2, [&] {
        // Showing selects row 1.
        EXPECT_EQ(f.dg1.Row, 1);
        EXPECT_EQ(CurrentRecNo, 1);
        EXPECT_TRUE(f.SBtNEXT.Enabled);
        EXPECT_TRUE(f.LbVS.Visible);
        EXPECT_TRUE(f.lbTIME.Visible);
        // Whatever the technology area showed is replaced on the next row.
        f.Canvas->Pen = {Colors::White, 1, PenMode::Copy};
        f.Canvas->Brush = {Colors::White, BrushStyle::Solid};
        f.Canvas->Rectangle(1, 450, 351, 600);
        const Point p = CellCentre(f.dg1, 3, 2);
        backend.Click(p.X, p.Y);
        backend.Then([&] {
            int white = 0;
            for (int y = 450; y < 600; ++y)
                for (int x = 1; x < 351; ++x) white += f.Canvas->Pixel(x, y) == Colors::White;
            EXPECT_EQ(white, 0);
            EXPECT_EQ(f.lbCILJ2.Caption(), GetObjectiveText(2));
            EXPECT_EQ(f.dg1.Row, 2);
            EXPECT_EQ(CurrentRecNo, 2);
            EXPECT_EQ(CurrentMissionId, 120);
            EXPECT_EQ(CurrentMap, 120);
            EXPECT_EQ(PlayerNation, 1);
            EXPECT_EQ(EnemyNation, 2);
            EXPECT_EQ(PlayerPP, 2500);
            EXPECT_EQ(MapWidth, 60);  // the map was loaded
            // onto a cleared grid: nothing of row 1's map is left on it.
            std::vector<std::uint16_t> shown;
            for (int x = 1; x <= MapWidth; ++x)
                for (int y = 1; y <= MapHeight; ++y) shown.push_back(Map[x][y]);
            ResetMapGrid();
            LoadMapFile(CurrentMap);
            std::size_t i = 0, left = 0;
            for (int x = 1; x <= MapWidth; ++x)
                for (int y = 1; y <= MapHeight; ++y) left += shown[i++] != Map[x][y];
            EXPECT_EQ(left, 0u);
            // Its preview: 5 pixels a cell from (0, 40), with both sides' stations.
            EXPECT_EQ(PreviewScale, 5);
            EXPECT_EQ(MapHeight, 44);
            int navy = 0, red = 0;
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 300; ++x) {
                    const ::Color c = f.Canvas->Pixel(446 + x, 9 + y);
                    navy += c == Colors::Navy;
                    red += c == Colors::Red;
                    if (x > 0 && x < 299 && ((y > 0 && y < 40) || (y >= 260 && y < 299))) {
                        EXPECT_EQ(c, Colors::Black) << x << "," << y;  // above and below the map
                    }
                }
            EXPECT_GT(navy, 0);
            EXPECT_GT(red, 0);
            EXPECT_EQ(MissionRecord.Name, "DeathStar Reich");
            EXPECT_EQ(f.lbPARE.Caption(), "2500 PP");
            EXPECT_EQ(f.lbCILJ1.Caption(), "Conquer all enemy major stations");
            EXPECT_EQ(f.lbVREME.Caption(), std::to_string(Objectives[1].VictoryLimit) + " TURNS");
            EXPECT_EQ(f.lbOBJ2.Caption(), "");
            EXPECT_EQ(f.lbIME1.Caption(), GetNationName(1));
            EXPECT_EQ(f.lbIME2.Caption(), GetNationName(2));
            // A kind-2 objective shows its turn limit, not its thresholds.
            f.dg1.Row = 4;
            EXPECT_EQ(CurrentRecNo, 4);
            EXPECT_EQ(Objectives[1].Kind, 2);
            EXPECT_EQ(f.lbVREME.Caption(), "14 TURNS");
            f.dg1.Row = 9;
            EXPECT_EQ(Objectives[1].Kind, 4);
            EXPECT_EQ(f.lbVREME.Caption(), "11 TURNS");
            f.dg1.Row = 2;
            SaveScreen("scenario-selection-mission");
            // The two nations' names centred in their 167 pixels, the
            // player's aqua, the enemy's red.
            {
                const Bitmap& shown = Application.ComposeScreen();
                const struct {
                    const Label* label;
                    int left;
                    ::Color colour;
                } names[] = {{&f.lbIME1, 16, Colors::Aqua}, {&f.lbIME2, 196, Colors::Red}};
                for (const auto& n : names) {
                    ::Font font;
                    font.Name = "Arial";
                    font.Bold = true;
                    font.SetPixelHeight(13);
                    const TextMask mask = RenderText(font, n.label->Caption());
                    const int textLeft = n.left + (167 - mask.Width) / 2;
                    int wrong = 0;
                    for (int y = 0; y < mask.Height; ++y)
                        for (int x = 0; x < mask.Width; ++x)
                            if (mask.Bits[static_cast<std::size_t>(y) * mask.Width + x])
                                wrong += shown.Pixel(textLeft + x, 252 + y) != n.colour;
                    EXPECT_EQ(wrong, 0) << n.label->Caption();
                }
            }
            // The corner picture from (419, 283), seen below the preview.
            Bitmap corner;
            corner.LoadFromFile(ResolveDataPath(GamePath, "\\BMP\\MENI\\SSBLUECORNER.JPG"));
            const Bitmap& screen = Application.ComposeScreen();
            int cornerDiffers = 0;
            for (int y = 320; y < std::min(550, 283 + corner.Height()); ++y)
                for (int x = 460; x < std::min(790, 419 + corner.Width()); ++x)
                    cornerDiffers += screen.Pixel(x, y) != corner.Pixel(x - 419, y - 283);
            EXPECT_EQ(cornerDiffers, 0);
            // A repaint draws the preview and the technology again.
            ::Canvas& canvas = *f.Canvas;
            const ::Color previewCorner = canvas.Pixel(446, 9), techArea = canvas.Pixel(60, 455);
            canvas.Pen = {Colors::White, 1, PenMode::Copy};
            canvas.Brush = {Colors::White, BrushStyle::Solid};
            canvas.Rectangle(0, 440, 800, 600);
            canvas.Rectangle(440, 0, 800, 320);
            f.Repaint();
            EXPECT_EQ(canvas.Pixel(446, 9), previewCorner);
            EXPECT_EQ(canvas.Pixel(60, 455), techArea);
            EXPECT_NE(canvas.Pixel(446, 9), Colors::White);
        });
    });
    Drain();
    // BACK TO MENU leaves row 1 selected and the values copied, with the
    // click sound.
    sound.played.clear();
    RunSelection(this, backend, 2, [&] {
        f.dg1.Row = 3;
        const Point back = f.SBtBACK.ScreenOrigin();
        backend.Click(back.X + 20, back.Y + 10);
    });
    Drain();
    EXPECT_FALSE(f.Visible);
    EXPECT_EQ(f.dg1.Row, 1);
    EXPECT_EQ(CurrentRecNo, 1);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_NE(sound.played[0].find("1CLICK"), std::string::npos) << sound.played[0];
}

// The turns shown follow objective 1's kind: the turn limit for defend,
// escort and transporters (2, 4, 6), the victory threshold for the others.
TEST_F(ScenarioSelection, TheTurnsShownFollowTheFirstObjectivesKind) {
    const std::filesystem::path dir = TestScratchDir("game");
    std::filesystem::create_directories(dir / "BAZE" / "SCEN");
    {
        FileOf<TScenarioRecord> file((dir / "BAZE" / "SCEN" / "SCENARIO.FLS").string());
        file.Rewrite();
        for (int kind = 1; kind <= 6; ++kind) {
            TScenarioRecord r{};
            r.RecordNo = static_cast<std::uint16_t>(kind);
            r.MissionId = static_cast<std::uint8_t>(kind);
            r.GameKind = 2;
            r.Name = "Kind " + std::to_string(kind);
            r.PlayerNation = 1;
            r.EnemyNation = 2;
            r.Objective1.Kind = static_cast<std::uint8_t>(kind);
            r.Objective1.MajorLimit = 9;
            r.Objective1.VictoryLimit = 11;
            r.Objective1.MinorLimit = 13;
            r.Objective1.TurnLimit = 20;
            file.Write(r);
        }
        file.Close();
    }
    // The pictures the window paints with are the shipped ones.
    std::filesystem::create_directory_symlink(std::filesystem::path(GamePath) / "BMP", dir / "BMP");
    const std::string shipped = GamePath;
    GamePath = dir.string();
    Difficulty = 2;
    const struct {
        int kind;
        const char* shown;
    } cases[] = {{1, "11 TURNS"}, {2, "20 TURNS"}, {3, "11 TURNS"}, {4, "20 TURNS"}, {5, "11 TURNS"}, {6, "20 TURNS"}};
    for (const auto& c : cases) {
        F04_SIDE->lbVREME.Caption = "";
        F04_SIDE->ShowScenarioSummary(static_cast<std::uint8_t>(c.kind));
        EXPECT_EQ(Objectives[1].Kind, c.kind);
        EXPECT_EQ(F04_SIDE->lbVREME.Caption(), c.shown) << c.kind;
    }
    GamePath = shipped;
}

// The list shows two columns only, the row number and the name, each 5
// pixels into its cell, under a header row of one pixel: with the grid's
// lines the name's column starts 28 pixels in and each row takes 25.
TEST_F(ScenarioSelection, TheListShowsTheRowNumberAndTheNameOnly) {
    TF04_SIDE& f = *F04_SIDE;
    RunSelection(this, backend, 2, [&] {
        Application.PaintAll();
        const Bitmap& screen = Application.ComposeScreen();
        const Point grid{51, 46};  // the grid's place on the full-screen window
        ::Font font;
        font.Name = "Courier New";
        font.Bold = true;
        font.SetPixelHeight(16);
        // Rows after the first (which is selected and drawn in white on navy).
        for (int row = 2; row <= 5; ++row) {
            const int top = 2 + 25 * (row - 1) + 2;
            const struct {
                std::string text;
                int left, right;  // the cell's columns
            } cells[] = {{std::to_string(row), 0, 25}, {ScenarioList[row].Name, 28, 270}};
            for (const auto& c : cells) {
                const TextMask mask = RenderText(font, c.text);
                int wrong = 0;
                for (int y = 0; y < 18; ++y)
                    for (int x = c.left; x < c.right; ++x) {
                        const int mx = x - c.left - 5;
                        const bool inked = mx >= 0 && mx < mask.Width && y < mask.Height &&
                                           mask.Bits[static_cast<std::size_t>(y) * mask.Width + mx] != 0;
                        wrong += (screen.Pixel(grid.X + x, grid.Y + top + y) == Colors::Yellow) != inked;
                    }
                EXPECT_EQ(wrong, 0) << row << " \"" << c.text << "\"";
            }
        }
    });
    Drain();
}

TEST_F(ScenarioSelection, ACampaignRowSetsTheCampaignAndLeavesTheMissionValues) {
    TF04_SIDE& f = *F04_SIDE;
    // As the menu's NEW CAMPAIGN does.
    for (Control* c : std::initializer_list<Control*>{&f.lbOBJ1, &f.lbOBJ2, &f.lbCILJ1, &f.lbCILJ2, &f.lbTIME,
                                                      &f.Label1, &f.lbVREME, &f.lbPARE, &f.LbVS, &f.lbPC,
                                                      &f.IM2zastava, &f.lbHUMAN})
        c->Visible = false;
    CurrentRecNo = 33;
    CurrentMap = 777;
    PlayerPP = 4321;
    RunSelection(this, backend, 3, [&] {
        EXPECT_EQ(ScenarioListCount, 3);
        // What an earlier mission row left: the enemy's name, another flag.
        f.lbIME2.Caption = "stale";
        f.IM1zastava.Picture.Fill(Colors::Black);
        f.dg1.Row = 2;
        Bitmap flag(50, 35);
        FlagImages.Draw(*flag.Canvas(), 0, 0, 1);
        int differ = 0;
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 50; ++x) differ += f.IM1zastava.Picture.Pixel(x, y) != flag.Pixel(x, y);
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(CurrentRecNo, 33);
        EXPECT_EQ(CurrentMap, 777);
        EXPECT_EQ(PlayerPP, 4321);
        EXPECT_EQ(CurrentMissionId, 92);
        EXPECT_EQ(PlayerNation, 2);
        EXPECT_EQ(EnemyNation, 2);  // until the briefing loads the first mission
        EXPECT_EQ(CampaignState.Name, "4th Reich Campaign");
        EXPECT_EQ(CampaignState.Position, 1);
        EXPECT_EQ(CampaignState.ListRecordNo, 49);
        EXPECT_EQ(CampaignState.CampaignId, 242);
        EXPECT_EQ(f.lbIME1.Caption(), GetNationName(2));
        EXPECT_EQ(f.lbIME2.Caption(), "");
        SaveScreen("scenario-selection-campaign");
    });
    Drain();
}

// A map of the given size with a station at (2, 3) and the object kinds in
// a row at y = 5: plain object, dark object, grey object, computer station.
void MakePreviewMap(int w, int h) {
    MapWidth = MapSize;
    MapHeight = MapSize;
    ResetMapGrid();
    MapWidth = w;
    MapHeight = h;
    Map[2][3] = MakeCellCode(TilePlayerMajorStation, 0, 0, 0);
    Map[1][5] = MakeCellCode(385, 0, 0, 0);  // an object cell of no other kind
    Map[2][5] = MakeCellCode(375, 0, 0, 0);  // dark
    Map[3][5] = MakeCellCode(370, 0, 0, 0);  // grey
    Map[4][5] = MakeCellCode(TileComputerStation, 0, 0, 0);
    Map[5][5] = MakeCellCode(TileComputerMajorStation, 0, 0, 0);
    // The player's other station in the map's last cell.
    if (w <= MapSize && h <= MapSize) Map[w][h] = MakeCellCode(TilePlayerStation, 0, 0, 0);
}

TEST_F(ScenarioSelection, ThePreviewScalesByTheMapWidth) {
    TF04_SIDE& f = *F04_SIDE;
    f.Show();
    Drain();
    auto at = [&](int x, int y) { return f.Canvas->Pixel(446 + x, 9 + y); };
    const ::Color panel = RGB(52, 55, 80);

    struct Case {
        int width, height, scale, offX, offY;
    } cases[] = {
        {96, 96, 3, 6, 6},
        {48, 48, 5, 30, 30},
        {60, 60, 5, 0, 0},
        {40, 40, 5, 50, 50},  // not a preview width: the scale stays
        {66, 50, 3, 51, 75},
        {36, 30, 5, 60, 75},
        {100, 100, 5, -100, -100},  // stays too, even when it overflows
        // Each range's ends, and the widths just outside them, which keep
        // the scale the row before left.
        {67, 40, 3, 49, 90},
        {54, 54, 5, 15, 15},
        {95, 60, 3, 7, 60},
        {42, 42, 5, 45, 45},
        {66, 66, 3, 51, 51},
        {18, 18, 5, 105, 105},
        {72, 72, 3, 42, 42},
        {60, 60, 5, 0, 0},
        {90, 50, 3, 15, 75},
        {37, 37, 3, 94, 94},
        {41, 41, 3, 88, 88},
        {49, 49, 3, 76, 76},
        {53, 53, 3, 70, 70},
        {61, 61, 3, 58, 58},
        {17, 17, 3, 124, 124},
        {47, 47, 5, 32, 32},
        {65, 65, 5, -12, -12},
        {97, 97, 5, -92, -92},
        {35, 35, 5, 62, 62},
    };
    for (const Case& c : cases) {
        MakePreviewMap(c.width, c.height);
        f.DrawScenarioMapPreview();
        EXPECT_EQ(PreviewScale, c.scale) << c.width;
        const int s = c.scale;
        auto cell = [&](int x, int y, int dx, int dy) { return at(c.offX + (x - 1) * s + dx, c.offY + (y - 1) * s + dy); };
        if (c.offX > 0) {
            EXPECT_EQ(at(c.offX - 1, c.offY + 2 * s + 1), Colors::Black) << c.width;
            EXPECT_EQ(at(c.offX, c.offY + 2 * s + 1), panel) << c.width;
        }
        if (c.offX < 0) continue;
        // Station cells: outlined in yellow, filled navy or red.
        EXPECT_EQ(cell(2, 3, 0, 0), Colors::Yellow) << c.width;
        EXPECT_EQ(cell(2, 3, 1, 1), Colors::Navy) << c.width;
        EXPECT_EQ(cell(4, 5, 1, 1), Colors::Red) << c.width;
        EXPECT_EQ(cell(5, 5, 1, 1), Colors::Red) << c.width;
        EXPECT_EQ(cell(c.width, c.height, 0, 0), Colors::Yellow) << c.width;
        EXPECT_EQ(cell(c.width, c.height, 1, 1), Colors::Navy) << c.width;
        EXPECT_EQ(cell(1, 5, 0, 0), Colors::Green) << c.width;
        EXPECT_EQ(cell(1, 5, 1, 1), Colors::Green) << c.width;
        EXPECT_EQ(cell(2, 5, 1, 1), RGB(72, 72, 72)) << c.width;
        EXPECT_EQ(cell(3, 5, 1, 1), Colors::Gray) << c.width;
        EXPECT_EQ(cell(6, 6, 1, 1), panel) << c.width;  // empty space
        if (c.width == 96) SaveScreen("scenario-selection-preview-96");
    }
    EXPECT_EQ(at(0, 0), panel);
    EXPECT_EQ(at(299, 299), panel);
}

TEST_F(ScenarioSelection, TheFirstPreviewOfAnOddWidthDrawsNoCells) {
    TF04_SIDE& f = *F04_SIDE;
    f.Show();
    Drain();
    // Set after the window is shown, so that nothing done while showing it can bring the scale
    // back. Width 40 does not choose a scale, so it stays 0 and even the middle of the preview
    // remains black.
    PreviewScale = 0;
    MakePreviewMap(40, 40);
    f.DrawScenarioMapPreview();
    EXPECT_EQ(PreviewScale, 0);
    EXPECT_EQ(f.Canvas->Pixel(446 + 150, 9 + 150), Colors::Black);
}

TEST_F(ScenarioSelection, ANationWithoutAFlagClearsTheFlags) {
    TF04_SIDE& f = *F04_SIDE;
    RunSelection(this, backend, 2, [&] {
        ASSERT_GE(FlagImages.Count(), 11);
        ASSERT_LT(FlagImages.Count(), 12);
        // Selecting a row draws both sides' flags (inside the player's outline).
        f.IM1zastava.Picture.Fill(Colors::Black);
        f.IM2zastava.Picture.Fill(Colors::Black);
        f.SelectScenarioRow(1);
        Bitmap own(50, 35), enemy(50, 35);
        FlagImages.Draw(*own.Canvas(), 0, 0, PlayerNation - 1);
        FlagImages.Draw(*enemy.Canvas(), 0, 0, EnemyNation - 1);
        int differ = 0;
        for (int y = 1; y < 34; ++y)
            for (int x = 1; x < 49; ++x)
                differ += (f.IM1zastava.Picture.Pixel(x, y) != own.Pixel(x, y)) +
                          (f.IM2zastava.Picture.Pixel(x, y) != enemy.Pixel(x, y));
        EXPECT_EQ(differ, 0);
        f.DrawSideFlags(1, 2);
        Bitmap flag2(50, 35);
        FlagImages.Draw(*flag2.Canvas(), 0, 0, 1);
        EXPECT_EQ(f.IM2zastava.Picture.Pixel(25, 17), flag2.Pixel(25, 17));
        f.DrawSideFlags(12, 12);
        int lit = 0;
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 50; ++x) {
                lit += f.IM2zastava.Picture.Pixel(x, y) != Colors::Black;
                if (x > 0 && y > 0 && x < 49 && y < 34) lit += f.IM1zastava.Picture.Pixel(x, y) != Colors::Black;
            }
        EXPECT_EQ(lit, 0);
        EXPECT_EQ(f.IM1zastava.Picture.Pixel(0, 0), Colors::Yellow);
        SaveScreen("scenario-selection-no-flag");
    });
    Drain();
}

TEST_F(ScenarioSelection, TheTechnologyPanelListsTheStartingTechnology) {
    TF04_SIDE& f = *F04_SIDE;
    RunSelection(this, backend, 2, [&] {
        auto area = [&] {
            int lit = 0;
            for (int y = 450; y < 600; ++y)
                for (int x = 1; x < 351; ++x) lit += f.Canvas->Pixel(x, y) != Colors::Black;
            return lit;
        };
        for (long i = 1; i <= 10; ++i) MissionRecord.Tech1[i] = {};
        f.DrawMissionTechnology();
        EXPECT_EQ(area(), 0);  // no heading, nothing

        MissionRecord.Tech1[1] = {5, 2, 3};  // cruisers, fire, level 3
        MissionRecord.Tech1[3] = {11, 1, 1};  // artillery, shield (a gap before it)
        f.DrawMissionTechnology();
        EXPECT_GT(area(), 0);
        // Three fire icons at x 193, 209 and 225 on the first row (Y 496).
        Bitmap icon(16, 16);
        TechIcons.Draw(*icon.Canvas(), 0, 0, 1);
        for (int k = 0; k < 3; ++k) {
            int differing = 0;
            for (int y = 0; y < TechIcons.Height(); ++y)
                for (int x = 0; x < TechIcons.Width(); ++x)
                    if (icon.Pixel(x, y) != Colors::White)
                        differing += f.Canvas->Pixel(193 + 16 * k + x, 496 + y) != icon.Pixel(x, y);
            EXPECT_EQ(differing, 0) << k;
        }
        EXPECT_EQ(f.Canvas->Pixel(241, 496 + 16 + 8), Colors::Black);  // no fourth icon row item at 241? text only
        // The cruiser's front and rear pictures shrunk beside the name.
        int picture = 0;
        for (int y = 496; y < 517; ++y)
            for (int x = 51; x < 93; ++x) picture += f.Canvas->Pixel(x, y) != Colors::Black;
        EXPECT_GT(picture, 40);
        // The cruiser's rear part shrunk to the left of its front, the
        // artillery (one cell) without one.
        const std::uint8_t cruiser = GetClassUnitTypes(5)[0];
        ASSERT_TRUE(IsTwoCellType(cruiser));
        const struct {
            int picture, left;
        } parts[] = {{UnitTypes[cruiser].Picture * 8, 72}, {(UnitTypes[cruiser].Picture + 1) * 8, 51}};
        for (const auto& part : parts) {
            Bitmap cell(42, 42), shrunk(21, 16);
            cell.Fill(Colors::Black);
            UnitImagesOwn.Draw(*cell.Canvas(), 0, 0, part.picture);
            shrunk.Canvas()->StretchDraw({0, 0, 21, 21}, cell);
            int differing = 0, lit = 0;
            for (int y = 0; y < 16; ++y)  // the next row's pictures cover the rest
                for (int x = 0; x < 21; ++x) {
                    differing += f.Canvas->Pixel(part.left + x, 496 + y) != shrunk.Pixel(x, y);
                    lit += shrunk.Pixel(x, y) != Colors::Black;
                }
            EXPECT_EQ(differing, 0) << part.left;
            EXPECT_GT(lit, 20) << part.left;
        }
        int rear = 0;
        for (int y = 517; y < 533; ++y)
            for (int x = 51; x < 72; ++x) rear += f.Canvas->Pixel(x, y) != Colors::Black;
        EXPECT_EQ(rear, 0) << "a one-cell type has no rear part";
        // The texts in their places, faces and sizes: within each text's box
        // the yellow pixels are exactly the text's own.
        std::string cruisers, artillery;
        GetUnitClassName(5, cruisers);
        GetUnitClassName(11, artillery);
        const struct {
            std::string text;
            int x, y, size;
            bool bold;
        } texts[] = {{"IMPLEMENTED TECHNOLOGY", 51, 450, 11, true},
                     {"CLASS:", 93, 470, 8, false},
                     {"Technology:", 241, 470, 8, false},
                     {cruisers.substr(0, 20), 93, 498, 8, false},
                     {"Extended Fire 3", 241, 498, 8, false},
                     {artillery.substr(0, 20), 93, 514, 8, false},
                     {"Extended Shield 1", 241, 514, 8, false}};
        for (const auto& t : texts) {
            ::Font font;
            font.Name = "Arial";
            font.Size = t.size;
            font.Bold = t.bold;
            const TextMask mask = RenderText(font, t.text);
            int wrong = 0, ink = 0;
            for (int y = 0; y < mask.Height; ++y)
                for (int x = 0; x < mask.Width; ++x) {
                    const bool inked = mask.Bits[static_cast<std::size_t>(y) * mask.Width + x] != 0;
                    ink += inked;
                    wrong += (f.Canvas->Pixel(t.x + x, t.y + y) == Colors::Yellow) != inked;
                }
            EXPECT_GT(ink, 0) << t.text;
            EXPECT_EQ(wrong, 0) << t.text;
        }
        SaveScreen("scenario-selection-technology");
        // A third row: a class whose first type takes its own sprite column.
        MissionRecord.Tech1[5] = {12, 3, 2};
        f.DrawMissionTechnology();
        {
            const std::uint8_t type = GetClassUnitTypes(12)[0];
            ASSERT_NE(SpriteColumnForType(type), 0);
            Bitmap cell(42, 42), shrunk(21, 21);
            cell.Fill(Colors::Black);
            UnitImagesOwn.Draw(*cell.Canvas(), 0, 0, UnitTypes[type].Picture * 8 + SpriteColumnForType(type));
            shrunk.Canvas()->StretchDraw({0, 0, 21, 21}, cell);
            int differing = 0;
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 21; ++x) differing += f.Canvas->Pixel(72 + x, 528 + y) != shrunk.Pixel(x, y);
            EXPECT_EQ(differing, 0) << "the third row's picture";
            ::Font font;
            font.Name = "Arial";
            font.Size = 8;
            const TextMask mask = RenderText(font, "Extended Speed 2");
            int wrong = 0;
            for (int y = 0; y < mask.Height; ++y)
                for (int x = 0; x < mask.Width; ++x)
                    wrong += (f.Canvas->Pixel(241 + x, 530 + y) == Colors::Yellow) !=
                             (mask.Bits[static_cast<std::size_t>(y) * mask.Width + x] != 0);
            EXPECT_EQ(wrong, 0) << "the third row's text";
        }
    });
    Drain();
}

}  // namespace
