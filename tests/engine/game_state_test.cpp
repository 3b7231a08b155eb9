#include <gtest/gtest.h>

#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "engine/technology.h"
#include "engine/unit_types.h"

namespace {

// The two player ranges differ in length: the first stops at 60089, the second runs from 60101 to
// 60199. The cases sit on both sides of these edges, and 0 and 65535 guard the ends of the 16-bit
// range.
TEST(IsPlayerUnitTest, IdRanges) {
    const std::pair<std::uint16_t, bool> cases[] = {
        {60001, true},  {60089, true},  {60090, false}, {60099, false}, {60100, false}, {60101, true},
        {60199, true},  {60200, false}, {60201, false}, {60400, false}, {0, false},     {60000, false},
        {59999, false}, {65535, false},
    };
    for (auto [id, player] : cases) EXPECT_EQ(IsPlayerUnit(id), player) << id;
}

// Fills the state a game leaves behind.
void DirtyEverything() {
    Map[5][6] = 1234;
    OverlayMap[100][100] = 2877;
    for (TUnit& u : Units) {
        u.X = 3;
        u.Active = 1;
        u.Name = "Leftover";
        u.Background = 4000;
        u.BelowUnit = 60002;
        u.SpeedBonus = 1;
        u.RadarBonus = 2;
        u.ShieldBonus = 3;
        u.FireBonus = 4;
        u.EnergyBonus = 5;
        u.Energy = 44;
    }
    // A destroyed unit's record is cleared as well.
    Units[60005].Active = 0;
    Units[60205].Active = 0;
    for (TAiGroup& g : Groups) {
        g.Number = 99;
        g.Sector = 3;
        g.PrevZone = 4;
        g.Turns = 5;
        g.MemberCount = 2;
        g.TurnsInZone = 6;
    }
    Groups[7].Zone = 9;
    Groups[7].Members[2] = 60205;
    Groups[7].SectorKind = 'H';
    MapWidth = 40;
    MapHeight = 30;
    MapFileWidth = 40;
    MapFileHeight = 30;
    ViewX = 12;
    ViewY = 13;
    SelectedUnit = 60003;
    BandActive = 1;
    GroupSelection.Count = 2;
    GroupSelection.Ids[49] = 60001;
    Side1Count = 10;
    Side2Count = 20;
    EnemyGroupCount = 4;
    MiniMapCell = 2;
    MiniMapOffsetX = 7;
    MiniMapOffsetY = 8;
    AirUnitCount = 3;
    DeployLeft = 2;
    DeployMode = 1;
    DeployUnit = 60004;
    TurnNumber = 9;
    PlayerNation = 4;
    EnemyNation = 6;
    OrderMode = 1;
    GroupMode = 1;
    HoverEnemy = 60210;
    MissionZoneCount = 5;
    CurrentMap = 3;
    CurrentRecNo = 6;
    CurrentMissionId = 7;
    PlanetCount = 8;
    RestoreAfterLoad = 1;
    BattleSetUpPending = 0;
    MissionBuilt = 1;
    EnemyForceValue = 900;
    MessageCode = 4;
    RadarShown = 1;
    MissionScore = 700;
    Objectives[1].Kind = 3;
    Objectives[1].Counter = 2;
    Objectives[1].TurnLimit = 17;
    Objectives[2].Kind = 2;
    Objectives[2].UnitCount = 5;
    Objectives[2].TurnLimit = 30;
    DestroyedUnits[0].Type = 1;
    DestroyedUnits[101].Side = 2;
    LastKnownMarks[29].Tile = 15;
    Objects.Count = 2;
    Objects[25].Owner = 2;
    GameOver = 1;
    Outcome = 3;
    PlayerPP = 1500;
    Difficulty = 3;
    EnemyPP = 5;
    CampaignState.Position = 4;
    CampaignState.Results[16].Score = 90;
    CampaignState.Name = "Old";
}

TEST(ResetGameStateTest, ClearsTheMissionAndKeepsTheRest) {
    GameMode = 2;
    DirtyEverything();
    ResetGameState();

    EXPECT_EQ(Map[5][6], 0);
    EXPECT_EQ(OverlayMap[100][100], 0);
    for (const TUnit& u : Units) {
        ASSERT_EQ(u.X, 0);
        ASSERT_EQ(u.Active, 0);
        ASSERT_TRUE(u.Name.Empty());
        ASSERT_EQ(u.Background, 0);
        ASSERT_EQ(u.BelowUnit, 0);
        // Every unit is built anew by the factory or a load, which set these.
        ASSERT_EQ(u.SpeedBonus, 1);
        ASSERT_EQ(u.RadarBonus, 2);
        ASSERT_EQ(u.ShieldBonus, 3);
        ASSERT_EQ(u.FireBonus, 4);
        ASSERT_EQ(u.EnergyBonus, 5);
        ASSERT_EQ(u.Energy, 44);
    }
    for (int g = 1; g <= 20; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Groups[g].Number, g);
        EXPECT_EQ(Groups[g].SectorKind, ' ');
        EXPECT_EQ(Groups[g].Sector, 0);
        EXPECT_EQ(Groups[g].PrevZone, 0);
        EXPECT_EQ(Groups[g].Turns, 0);
        EXPECT_EQ(Groups[g].MemberCount, 0);
        EXPECT_EQ(Groups[g].TurnsInZone, 0);
    }
    EXPECT_EQ(Groups[7].Zone, 0);
    EXPECT_EQ(Groups[7].Members[2], 0);
    EXPECT_EQ(MapWidth, 96);
    EXPECT_EQ(MapHeight, 96);
    EXPECT_EQ(MapFileWidth, 0);
    EXPECT_EQ(MapFileHeight, 0);
    EXPECT_EQ(ViewX, 0);
    EXPECT_EQ(ViewY, 0);
    EXPECT_EQ(SelectedUnit, 0);
    EXPECT_EQ(BandActive, 0);
    EXPECT_EQ(GroupSelection.Count, 0);
    EXPECT_EQ(GroupSelection.Ids[49], 0);
    EXPECT_EQ(Side1Count, 0);
    EXPECT_EQ(Side2Count, 0);
    EXPECT_EQ(EnemyGroupCount, 0);
    EXPECT_EQ(MiniMapCell, 0);
    EXPECT_EQ(MiniMapOffsetX, 0);
    EXPECT_EQ(MiniMapOffsetY, 0);
    EXPECT_EQ(AirUnitCount, 0);
    EXPECT_EQ(DeployLeft, 0);
    EXPECT_EQ(DeployMode, 0);
    EXPECT_EQ(DeployUnit, 0);
    EXPECT_EQ(TurnNumber, 0);
    EXPECT_EQ(PlayerNation, 0);
    EXPECT_EQ(EnemyNation, 0);
    EXPECT_EQ(OrderMode, 0);
    EXPECT_EQ(GroupMode, 0);
    EXPECT_EQ(HoverEnemy, 0);
    EXPECT_EQ(MissionZoneCount, 0);
    EXPECT_EQ(CurrentMap, 0);
    EXPECT_EQ(CurrentRecNo, 0);
    EXPECT_EQ(CurrentMissionId, 0);
    EXPECT_EQ(PlanetCount, 0);
    EXPECT_EQ(RestoreAfterLoad, 0);
    EXPECT_EQ(BattleSetUpPending, 1);
    EXPECT_EQ(MissionBuilt, 0);
    EXPECT_EQ(EnemyForceValue, 0);
    EXPECT_EQ(MessageCode, 0);
    EXPECT_EQ(RadarShown, 0);
    EXPECT_EQ(MissionScore, 0);
    EXPECT_EQ(Objectives[1].Kind, 0);
    EXPECT_EQ(Objectives[1].Counter, 0);
    EXPECT_EQ(Objectives[1].TurnLimit, 17);  // left for the next LoadMission
    EXPECT_EQ(Objectives[2].Kind, 0);
    EXPECT_EQ(Objectives[2].UnitCount, 0);
    EXPECT_EQ(Objectives[2].TurnLimit, 30);
    EXPECT_EQ(DestroyedUnits[0].Type, 0);
    EXPECT_EQ(DestroyedUnits[101].Side, 0);
    EXPECT_EQ(LastKnownMarks[29].Tile, 0);
    EXPECT_EQ(Objects.Count, 0);
    EXPECT_EQ(Objects[25].Owner, 0);

    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(Outcome, 3);
    EXPECT_EQ(PlayerPP, 1500);
    EXPECT_EQ(Difficulty, 3);
    EXPECT_EQ(EnemyPP, 5);
    EXPECT_EQ(CampaignState.Position, 4);
    EXPECT_EQ(GameMode, 2);
}

TEST(ResetGameStateTest, LeavesTheTablesTheNextMissionRebuilds) {
    // Fills the unit table, so that the price check after the reset has a known value to find.
    InitUnitTypes();
    GameMode = 2;
    TechBonus[1][5][TechShield] = 2;
    TechBonus[2][12][TechEnergy] = 3;
    Zones[26].Size = 6;
    Zones[26].ObjectIndex = 4;
    Zones[3].Sectors[1].Group = 7;
    MissionRecord.NameSet = 8;
    MissionRecord.MapNo = 12;
    GameLoaded = 1;
    AiBusy = 1;
    ResetGameState();
    EXPECT_EQ(TechBonus[1][5][TechShield], 2);
    EXPECT_EQ(TechBonus[2][12][TechEnergy], 3);
    EXPECT_EQ(Zones[26].Size, 6);
    EXPECT_EQ(Zones[26].ObjectIndex, 4);
    EXPECT_EQ(Zones[3].Sectors[1].Group, 7);
    EXPECT_EQ(MissionRecord.NameSet, 8);
    EXPECT_EQ(MissionRecord.MapNo, 12);
    EXPECT_EQ(GameLoaded, 1);
    EXPECT_EQ(AiBusy, 1);
    EXPECT_EQ(UnitTypes[50].Price, 750);

    // ResetGameState leaves these alone, so the test has to clear them itself or later tests would
    // inherit them.
    ClearTechBonuses();
    Zones[26] = TZone{};
    Zones[3] = TZone{};
    MissionRecord = TScenarioRecord{};
    GameLoaded = 0;
    AiBusy = 0;
}

TEST(ResetGameStateTest, CampaignKeepsThePlayersNation) {
    GameMode = 3;
    PlayerNation = 4;
    EnemyNation = 6;
    ResetGameState();
    EXPECT_EQ(PlayerNation, 4);
    // Only the player's side is kept in a campaign; the enemy nation is cleared in either mode.
    EXPECT_EQ(EnemyNation, 0);
    GameMode = 2;
}

TEST(ResetCampaignStateTest, ClearsWhatACampaignCarries) {
    DirtyEverything();
    ResetCampaignState();
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(PlayerPP, 0);
    EXPECT_EQ(MissionScore, 0);
    EXPECT_EQ(EnemyPP, 0);
    EXPECT_EQ(Outcome, 0);
    EXPECT_EQ(PlayerNation, 0);
    EXPECT_EQ(CampaignState.Position, 0);
    EXPECT_EQ(CampaignState.Results[16].Score, 0);
    EXPECT_TRUE(CampaignState.Name.Empty());
    // Not the mission's state.
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(Map[5][6], 1234);
    ResetGameState();  // leaves no dirt to the tests that follow
}

// Runs the two resets in sequence to show that the second does not bring a nonzero order mode
// back.
TEST(StartUpTest, OrderModeIsZeroAfterTheResets) {
    OrderMode = 1;
    ResetGameState();
    ResetCampaignState();
    EXPECT_EQ(OrderMode, 0);
}

TEST(GamePathTest, KeepsALongFolderWhole) {
    const std::string saved = GamePath;
    const std::string folder = "/home/someone/.local/share/orvanta-installed-copy/for/testing";
    // Guards the test's own premise: a shorter folder would no longer show that a long path is
    // kept uncut.
    ASSERT_GT(folder.size(), 40u);
    GamePath = folder;
    // rfind with position 0 can match at the very start only, which makes this a prefix test. The
    // folder need not exist, since just the path string is compared.
    EXPECT_EQ(ScenarioFilePath().rfind(folder + "/BAZE/SCEN/", 0), 0u) << ScenarioFilePath();
    GamePath = saved;
}

}  // namespace
