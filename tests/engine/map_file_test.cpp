#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/scenario.h"
#include "engine_test_support.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"

namespace {

const char kFatal[] = "FATAL ERROR LOADING FILE";

class MapFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        // Neither kind is 1 or 2, so station codes 1 and 2 load as ordinary stations unless a test
        // changes an objective.
        Objectives[1].Kind = 3;
        Objectives[2].Kind = 0;
    }
    void TearDown() override {
        Objectives[1] = TObjective{};
        Objectives[2] = TObjective{};
        ResetGameState();
    }
    // A map whose size line, object lines and zone section are given.
    void WriteMap(int n, const std::string& text) { scratch.Write("BAZE/ZEM/A" + std::to_string(n) + "_OST.TXT", text); }
    // Adds the shortest valid ending, so that a test can give just the size and object lines. The
    // text passed in must end with a line break, or its last line would run into the closing
    // zeros.
    static std::string Zoneless(const std::string& sizeAndObjects) {
        return sizeAndObjects + "0 0 0 0\n1\n2\n3\n0 0 0 0 0 0 0 0 0 0 0\n";
    }
    int Fatal() const {
        int n = 0;
        // Other messages are ignored, so a count of 0 means no fatal error, not that no box was
        // shown.
        for (const auto& s : boxes.dialogs.shown) n += s.text == kFatal;
        return n;
    }
    ScratchGameDir scratch{"mapfile"};
    ScopedRecordingDialogs boxes;
};

TEST_F(MapFileTest, TheWholeFixture) {
    scratch.CopyFixture("A7_OST.TXT", "BAZE/ZEM/A7_OST.TXT");
    LoadMapFile(7);
    EXPECT_EQ(Fatal(), 0);
    EXPECT_EQ(MapWidth, 64);
    EXPECT_EQ(MapHeight, 48);
    EXPECT_EQ(MapFileWidth, 64);
    EXPECT_EQ(MapFileHeight, 48);
    EXPECT_EQ(TerrainSet, 2);

    // No objective asks for major stations: codes 1 and 2 are ordinary ones.
    EXPECT_EQ(Map[10][12], 3900);
    EXPECT_EQ(Map[50][40], 4000);
    ASSERT_EQ(Objects.Count, 3);
    EXPECT_EQ(Objects[1].X, 10);
    EXPECT_EQ(Objects[1].Y, 12);
    EXPECT_EQ(Objects[1].Owner, 1);
    EXPECT_EQ(Objects[1].FirstOwner, 1);
    EXPECT_EQ(Objects[1].Kind, 2);
    EXPECT_EQ(Objects[1].Liberated, 0);
    EXPECT_EQ(Objects[2].Owner, 2);
    EXPECT_EQ(Objects[2].FirstOwner, 2);
    EXPECT_EQ(Objects[2].Kind, 2);
    EXPECT_EQ(Objects[3].X, 11);
    EXPECT_EQ(Objects[3].Kind, 2);

    // The five-cell disc of code 58 at (20, 20).
    int written = 0;
    for (int x = 17; x <= 25; ++x)
        for (int y = 18; y <= 26; ++y) written += Map[x][y] != 0;
    EXPECT_EQ(written, 21);
    EXPECT_EQ(Map[20][20], 29600);
    EXPECT_EQ(Map[19][21], 30500);
    EXPECT_EQ(Map[19][20], 0);
    EXPECT_EQ(Map[23][20], 0);
    EXPECT_EQ(Map[19][24], 0);
    EXPECT_EQ(Map[23][24], 0);
    EXPECT_EQ(Map[22][24], 238 * 100 + 5800 + 200 + 4000);

    // The K = 2 line is skipped, the 2 x 2 object, planets, other codes.
    EXPECT_EQ(Map[30][30], 0);
    EXPECT_EQ(Map[40][40], 30300);
    EXPECT_EQ(Map[41][41], 31400);
    EXPECT_EQ(Map[42][40], 0);
    EXPECT_EQ(Map[40][42], 0);
    EXPECT_EQ(Map[5][5], 200);
    EXPECT_EQ(Map[6][6], 300);
    EXPECT_EQ(PlanetCount, 2);
    EXPECT_EQ(Map[12][12], 37000);
    EXPECT_EQ(Map[13][12], 55500);
    EXPECT_EQ(Map[14][12], 4200);

    EXPECT_EQ(MissionZoneCount, 2);
    EXPECT_EQ(Zones[5].Size, 6);
    EXPECT_EQ(Zones[5].X, 8);
    EXPECT_EQ(Zones[5].Y, 9);
    EXPECT_EQ(Zones[5].Links[1], 6);
    EXPECT_EQ(Zones[5].Side, 1);
    EXPECT_EQ(Zones[5].ObjectIndex, 3);
    EXPECT_EQ(Zones[6].Size, 12);
    EXPECT_EQ(Zones[6].Side, 2);
    EXPECT_EQ(Objects[3].Zone, 5);
    EXPECT_EQ(Objects[1].Zone, 0);
}

TEST_F(MapFileTest, MajorStationsWhenAnObjectiveAsksForThem) {
    // Either objective slot with either kind must be enough, so all four pairs are loaded. The
    // usual kinds are put back first, so that no setting from the pass before helps.
    for (int slot = 1; slot <= 2; ++slot) {
        for (int kind : {1, 2}) {
            ResetGameState();
            Objectives[1].Kind = 3;
            Objectives[2].Kind = 0;
            Objectives[slot].Kind = static_cast<std::uint8_t>(kind);
            WriteMap(8, Zoneless("40 40 1\n1 1 10 12\n1 2 11 12\n"));
            LoadMapFile(8);
            SCOPED_TRACE("objective " + std::to_string(slot) + " kind " + std::to_string(kind));
            // Major stations get tiles 37 and 38, where ordinary ones of the same codes get 39 and
            // 40.
            EXPECT_EQ(Map[10][12], 3700);
            EXPECT_EQ(Map[11][12], 3800);
            EXPECT_EQ(Objects[1].Kind, 1);
            EXPECT_EQ(Objects[1].Liberated, 1);
            EXPECT_EQ(Objects[2].Kind, 1);
            EXPECT_EQ(Objects[2].Liberated, 0);
        }
    }
}

TEST_F(MapFileTest, ObjectsAtTheMapEdgeAreCut) {
    WriteMap(9, Zoneless("96 96 1\n1 65 95 95\n"));
    LoadMapFile(9);
    EXPECT_EQ(Map[95][95], 30300);
    EXPECT_EQ(Map[96][95], 30400);
    EXPECT_EQ(Map[95][96], 31300);
    EXPECT_EQ(Map[96][96], 31400);

    ResetGameState();
    WriteMap(9, Zoneless("95 95 1\n1 65 95 95\n1 212 1 1\n1 65 5 0\n"));
    LoadMapFile(9);
    EXPECT_EQ(Fatal(), 0);
    EXPECT_EQ(Map[95][95], 30300);
    EXPECT_EQ(Map[96][95], 0);
    EXPECT_EQ(Map[95][96], 0);
    EXPECT_EQ(Map[96][96], 0);
    // A disc at column 1 loses its left column, not the loader's table.
    EXPECT_EQ(Map[1][1], (254 + 212) * 100);
    EXPECT_EQ(Map[1][2], (254 + 212 + 10) * 100);
    // And an object on row 0 loses its top row.
    EXPECT_EQ(Map[5][1], 31300);
    EXPECT_EQ(Map[6][1], 31400);
}

// Each code range at its first and last code, one line per map.
TEST_F(MapFileTest, ObjectCodesAtTheEdgesOfTheirRanges) {
    const struct {
        int code;
        std::uint16_t word;
        int objects, planets;
    } cases[] = {
        {0, 0, 0, 0},       {4, 4000, 1, 0},    {5, 4100, 0, 0},    {7, 4300, 0, 0},   {8, 37000, 0, 0},
        {12, 37400, 0, 0},  {13, 55500, 0, 0},  {57, 59900, 0, 0},  {100, 33800, 0, 0}, {101, 100, 0, 1},
        {120, 2000, 0, 1},  {121, 37500, 0, 0}, {255, 50900, 0, 0},
    };
    for (const auto& c : cases) {
        ResetGameState();
        boxes.dialogs.shown.clear();
        WriteMap(13, Zoneless("40 40 1\n1 " + std::to_string(c.code) + " 20 20\n"));
        LoadMapFile(13);
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(Fatal(), 0);
        EXPECT_EQ(Map[20][20], c.word);
        EXPECT_EQ(Objects.Count, c.objects);
        EXPECT_EQ(PlanetCount, c.planets);
    }

    // The line that ends the object section is not used, whatever it holds.
    ResetGameState();
    WriteMap(13, "40 40 1\n0 3 20 20\n1\n2\n3\n0 0 0 0 0 0 0 0 0 0 0\n");
    LoadMapFile(13);
    EXPECT_EQ(Fatal(), 0);
    EXPECT_EQ(Map[20][20], 0);
    EXPECT_EQ(Objects.Count, 0);
}

// Number 0 returns before the tables are cleared; the missing file in the next test does clear
// them.
TEST_F(MapFileTest, NumberZeroLoadsNothing) {
    Objects.Count = 2;
    LoadMapFile(0);
    EXPECT_EQ(Objects.Count, 2);
    EXPECT_EQ(Fatal(), 0);
}

TEST_F(MapFileTest, MissingFileShowsTheMessageAndLeavesTheTablesEmpty) {
    Objects.Count = 2;
    PlanetCount = 4;
    LoadMapFile(42);
    EXPECT_EQ(Fatal(), 1);
    EXPECT_EQ(Objects.Count, 0);
    EXPECT_EQ(PlanetCount, 0);
}

TEST_F(MapFileTest, ZonesAreResetBeforeTheZoneSection) {
    for (auto& zone : Zones) {
        zone.Size = 9;
        zone.X = 7;
        zone.Y = 8;
        zone.Links.Fill(3);
        zone.ObjectIndex = 4;
        zone.Side = 3;
    }
    WriteMap(10, Zoneless("40 40 1\n"));
    LoadMapFile(10);
    for (int z = 1; z <= 26; ++z) {
        EXPECT_EQ(Zones[z].Size, 0) << z;
        EXPECT_EQ(Zones[z].X, 0) << z;
        EXPECT_EQ(Zones[z].Y, 0) << z;
        for (int l = 1; l <= 5; ++l) EXPECT_EQ(Zones[z].Links[l], 0) << z << " link " << l;
        EXPECT_EQ(Zones[z].ObjectIndex, 0) << z;
        EXPECT_EQ(Zones[z].Side, 1) << z;
    }
}

// Only a zone of size 6 defends a station, the last zone line sets the count
// of mission zones, and zone 26 is the last one a file may write.
TEST_F(MapFileTest, StationZonesAndTheMissionZoneCount) {
    const std::string stations = "40 40 1\n1 3 5 5\n1 4 9 9\n0 0 0 0\n1\n2\n3\n";
    const std::string end = "0 0 0 0 0 0 0 0 0 0 0\n";
    const struct {
        const char* what;
        std::string zones;
        int count, zoneOf1, zoneOf2;
    } cases[] = {
        {"in order",
         "5 6 1 1 0 0 0 0 0 1 0\n6 12 10 10 0 0 0 0 0 2 2\n7 6 20 20 0 0 0 0 0 1 1\n", 3, 7, 0},
        {"the last line is the lower zone", "7 6 20 20 0 0 0 0 0 1 1\n5 6 1 1 0 0 0 0 0 1 2\n", 1, 0, 5},
        {"zone 26", "26 6 3 3 0 0 0 0 0 2 1\n", 22, 26, 0},
    };
    for (const auto& c : cases) {
        ResetGameState();
        boxes.dialogs.shown.clear();
        WriteMap(14, stations + c.zones + end);
        LoadMapFile(14);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fatal(), 0);
        EXPECT_EQ(MissionZoneCount, c.count);
        ASSERT_EQ(Objects.Count, 2);
        EXPECT_EQ(Objects[1].Zone, c.zoneOf1);
        EXPECT_EQ(Objects[2].Zone, c.zoneOf2);
    }
    EXPECT_EQ(Zones[26].Size, 6);
    EXPECT_EQ(Zones[26].Side, 2);
}

// Files that end early, hold no number, or name cells, stations or zones
// outside the tables: each is refused with the message, and the loader
// keeps what it read before the bad line and writes nothing past its tables.
TEST_F(MapFileTest, MalformedFilesAreRefused) {
    std::string twentyFiveStations;
    for (int i = 1; i <= 25; ++i) twentyFiveStations += "1 3 " + std::to_string(i) + " 1\n";
    const struct {
        const char* what;
        std::string text;
        int objectsAfter;
    } cases[] = {
        {"empty file", "", 0},
        {"size line cut short", "40 40", 0},
        {"not a number", "40 x 1\n", 0},
        {"width 0", Zoneless("0 40 1\n"), 0},
        {"height above 100", Zoneless("40 101 1\n"), 0},
        {"width 200", Zoneless("200 40 1\n"), 0},
        {"object line cut short", "40 40 1\n1 3 5\n", 0},
        {"no end of the object section", "40 40 1\n1 3 5 5\n", 1},
        {"station at column 0", Zoneless("40 40 1\n1 3 5 5\n1 3 0 5\n"), 1},
        {"station at row 101", Zoneless("40 40 1\n1 3 5 5\n1 4 5 101\n"), 1},
        {"planet at column 150", Zoneless("40 40 1\n1 105 150 5\n"), 0},
        {"field cell at row 0", Zoneless("40 40 1\n1 20 5 0\n"), 0},
        {"last field cell at column 0", Zoneless("40 40 1\n1 57 0 5\n"), 0},
        {"first planet at row 0", Zoneless("40 40 1\n1 101 5 0\n"), 0},
        {"26th station", Zoneless("100 100 1\n" + twentyFiveStations + "1 4 30 30\n"), 25},
        {"zone section cut short", "40 40 1\n0 0 0 0\n1\n2\n", 0},
        {"zone line cut short", "40 40 1\n0 0 0 0\n1\n2\n3\n5 6 1 1 0 0\n", 0},
        {"zone 27", "40 40 1\n0 0 0 0\n1\n2\n3\n27 6 1 1 0 0 0 0 0 1 0\n0 0 0 0 0 0 0 0 0 0 0\n", 0},
        {"station index 26",
         "40 40 1\n1 3 5 5\n0 0 0 0\n1\n2\n3\n5 6 1 1 0 0 0 0 0 1 26\n0 0 0 0 0 0 0 0 0 0 0\n", 1},
        {"no end of the zone section", "40 40 1\n0 0 0 0\n1\n2\n3\n5 6 1 1 0 0 0 0 0 1 0\n", 0},
    };
    for (const auto& c : cases) {
        ResetGameState();
        boxes.dialogs.shown.clear();
        WriteMap(11, c.text);
        LoadMapFile(11);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fatal(), 1);
        EXPECT_EQ(Objects.Count, c.objectsAfter);
        EXPECT_LE(MapWidth, 100);
        EXPECT_GE(MapWidth, 1);
        EXPECT_LE(MapHeight, 100);
    }

    // Read without the message box (a saved game's map), a value the tables
    // cannot hold raises the run-time library's invalid-number error.
    WriteMap(11, Zoneless("0 40 1\n"));
    try {
        ReadMapFile(11);
        ADD_FAILURE() << "no error";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoInvalidNumber);
    }
}

// The cut to a byte comes before the range checks, so width 296 is accepted as 40 and not refused
// as above 100. Planet code 101 is stored as tile 1, which gives 100 in the cell.
TEST_F(MapFileTest, ValuesKeepTheirLowByte) {
    // 296 is 40 in a byte, 261 is 5, and 357 is 101: a planet.
    WriteMap(12, Zoneless("296 40 257\n1 357 261 5\n"));
    LoadMapFile(12);
    EXPECT_EQ(Fatal(), 0);
    EXPECT_EQ(MapWidth, 40);
    EXPECT_EQ(TerrainSet, 1);
    EXPECT_EQ(Map[5][5], 100);
    EXPECT_EQ(PlanetCount, 1);
}

// The size is the side of a square in cells. Codes with no size of their own count as 1, even
// between larger ones: 63 and 65 give 2, but 64 gives 1.
TEST(ObjectSizeTest, Table) {
    const std::pair<int, int> cases[] = {{58, 5},  {212, 5}, {131, 3}, {134, 3}, {137, 3}, {161, 3}, {164, 3},
                                         {167, 3}, {216, 3}, {63, 2},  {65, 2},  {83, 2},  {85, 2},  {191, 2},
                                         {193, 2}, {195, 2}, {197, 2}, {199, 2}, {219, 2}, {239, 2}, {59, 1},
                                         {64, 1},  {100, 1}, {121, 1}, {255, 1}, {0, 1}};
    for (auto [code, n] : cases) EXPECT_EQ(ObjectSizeForCode(static_cast<std::uint8_t>(code)), n) << code;
}

}  // namespace
