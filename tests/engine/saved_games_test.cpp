// Saved games: the bytes of every kind of record at its offsets, the save
// dialog's suggestion and the file names it leads to, a shipped mission
// played, saved and loaded back field by field, and hostile files that must
// be refused with the running game left as it was.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/campaign.h"
#include "engine/cell_access.h"
#include "engine/combat.h"
#include "engine/defence_placement.h"
#include "engine/file_replace.h"
#include "engine/mission_setup.h"
#include "engine/saved_games.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/typed_file.h"
#include "tests/engine/ai_test_support.h"
#include "tests/scratch_dir.h"
#include "tests/shipped_missions.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Byte `offset` of record `number` (from 1) of a save file's image.
int At(const Bytes& file, int number, int offset) { return file.at(static_cast<std::size_t>((number - 1) * 62 + offset)); }
int WordAt(const Bytes& file, int number, int offset) { return At(file, number, offset) | (At(file, number, offset + 1) << 8); }
void SetAt(Bytes& file, int number, int offset, int value) {
    file.at(static_cast<std::size_t>((number - 1) * 62 + offset)) = static_cast<std::uint8_t>(value);
}

// Everything a load may touch, to show that a refused file changed nothing.
struct StateImage {
    Bytes units, map, marks, losses, tech, overlay, mission, objectives, objects, zones, campaign;
    std::uint8_t mode, side1, side2, recNo, difficulty;
    std::int32_t pp, width, height;
    std::uint16_t turn, mapNo;
    static Bytes Of(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        return Bytes(b, b + n);
    }
    static StateImage Take() {
        return {Of(&Units, sizeof Units),     Of(&Map, sizeof Map),         Of(&LastKnownMarks, sizeof LastKnownMarks),
                Of(&DestroyedUnits, sizeof DestroyedUnits), Of(&TechBonus, sizeof TechBonus),
                Of(&OverlayMap, sizeof OverlayMap), Of(&MissionRecord, sizeof MissionRecord),
                Of(&Objectives, sizeof Objectives), Of(&Objects, sizeof Objects), Of(&Zones, sizeof Zones),
                Of(&CampaignState, sizeof CampaignState), GameMode, Side1Count, Side2Count, CurrentRecNo, Difficulty,
                PlayerPP, MapWidth, MapHeight, TurnNumber, CurrentMap};
    }
    bool operator==(const StateImage&) const = default;
};

class SavedGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = TestScratchDir(std::string("saved-games-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(scratch_ / "SAVE");
        savedPath_ = GamePath;
        GamePath = scratch_.string();
        InitUnitTypes();
        BuildRadarPatterns();
        GameMode = 2;
        ResetGameState();
        ResetCampaignState();
        ClearTechBonuses();
        SetSoundEffectPlayer([](std::uint8_t, const std::string&) {});
    }
    void TearDown() override {
        SetSoundEffectPlayer(nullptr);
        GamePath = savedPath_;
    }
    // Points GamePath at the shipped data set; false (and the test skipped)
    // when it has not been built.
    bool UseShippedData() {
        const fs::path game = ORVANTA_GAME_DIR;
        if (!fs::exists(game / "BAZE" / "SCEN" / "SCENARIO.FLS")) return false;
        GamePath = game.string();
        return true;
    }
    // The first shipped death match, set up as the briefing and the battle
    // window's activation do it.
    void SetUpShippedMission() {
        TScenarioRecord record{};
        for (const TScenarioRecord& r : ShippedPlayableRecords()) {
            if (r.GameKind == 2) {
                record = r;
                break;
            }
        }
        ASSERT_EQ(record.GameKind, 2);
        BuildShippedMission(record, 2);
        StartShippedBattle();
    }
    fs::path scratch_;
    std::string savedPath_;
    ScopedTestClock clock_;
    ScopedRecordingDialogs dialogs_;
};

// ---- the bytes of each record ---------------------------------------------

TEST_F(SavedGamesTest, EveryRecordKindPutsItsValuesAtItsOffsets) {
    MapWidth = MapHeight = 30;
    GameMode = 3;
    TurnNumber = 0x1234;  // the low byte in its field, the high byte in a spare one
    EnemyGroupCount = 7;
    CurrentRecNo = 9;
    PlayerPP = -0x23456;
    Difficulty = 3;
    CurrentMissionId = 44;
    PlayerNation = 2;
    EnemyNation = 5;
    EnemyPP = 0x0A0B;
    CurrentMap = 0x0203;
    Objectives[1].Counter = 6;
    MissionScore = 0x1122;
    EnemyForceValue = 0x3344;
    for (int b = 0; b < 204; ++b) reinterpret_cast<std::uint8_t*>(DestroyedUnits.data())[b] = static_cast<std::uint8_t>(b + 1);
    CampaignState.CampaignId = 0x0506;
    CampaignState.ListRecordNo = 12;
    CampaignState.Position = 3;
    CampaignState.Name = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
    CampaignState.CarriedPP = 0x0708;
    CampaignState.TotalScore = 0x090A;
    CampaignState.Finished = 1;
    CampaignState.SpareWord = 0x0B0C;
    for (int m = 1; m <= 16; ++m) CampaignState.Results[m] = {static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(100 + m),
                                                              static_cast<std::uint16_t>(200 + m)};
    Objects.Count = 3;
    Objects[1] = {4, 5, 1, 2, 0, 1, 1};
    Objects[2] = {6, 7, 2, 1, 0, 2, 0};
    Objects[3] = {8, 9, 2, 2, 0, 2, 1};
    Map[4][5] = 3700;
    Map[6][7] = 4000;
    Map[8][9] = 4000;
    // A station the map file did not place is not written.
    Objects.Count = 5;
    Objects[4] = {};
    Objects[5] = {0, 0, 2, 2, 0, 1, 0};
    for (int c = 1; c <= 12; ++c)
        for (int k = 1; k <= 5; ++k) {
            TechBonus[1][c][k] = static_cast<std::uint8_t>(c * 10 + k);
            TechBonus[2][c][k] = static_cast<std::uint8_t>(c * 10 + k + 5);
        }
    TechBonus[1][0][1] = 99;  // class 0 is not saved

    // Units 1..5 of the player with a cruiser as unit 3, one computer unit.
    Side1Count = 5;
    Side2Count = 1;
    for (int i = 1; i <= 5; ++i) {
        TUnit& u = Units[Side1Base + i];
        auto* raw = reinterpret_cast<std::uint8_t*>(&u);
        for (int b = 0; b < 62; ++b) raw[b] = static_cast<std::uint8_t>(i * 3 + b);
        u.Name = "Unit " + std::to_string(i);
        u.Type = i == 3 ? 50 : 10;
        u.X = static_cast<std::uint8_t>(10 + i);
        u.Y = 12;
        u.Background = 500;
        u.Active = 1;
    }
    TUnit& rear = Units[Side1Base + 103];
    rear.X = 13;
    rear.Y = 13;
    rear.Facing = 2;
    rear.Visible = 1;
    rear.Type = 50;
    rear.Background = 600;
    rear.Picture = 0x4142;
    rear.BelowUnit = 0x4344;
    rear.Shield = 77;  // not part of a companion record
    Units[Side2Base + 1].Type = 20;
    Units[Side2Base + 1].Active = 1;
    // A hidden computer unit's mark on (20, 21), former tile 8, and the
    // computer's unit standing on it.
    LastKnownMarks[0].X = 1;
    LastKnownMarks[1] = {20, 21, 8};
    Map[20][21] = MakeCellCode(77, 0, 2, 0);
    Units[Side2Base + 1].X = 20;
    Units[Side2Base + 1].Y = 21;
    Units[Side2Base + 1].Background = Map[20][21];
    Map[20][21] = Side2Base + 1;

    const fs::path path = scratch_ / "bytes.sav";
    WriteSaveFile(path.string());
    const Bytes f = ReadBytes(path);
    ASSERT_EQ(f.size(), 62u * (91 + 7));

    // Game record.
    EXPECT_EQ(At(f, 1, 2), 3);
    EXPECT_EQ(At(f, 1, 3), 0x34);
    EXPECT_EQ(At(f, 1, 22), 7);
    EXPECT_EQ(At(f, 1, 23), 9);
    EXPECT_EQ(At(f, 1, 24), 1);
    EXPECT_EQ(At(f, 1, 28), 3);
    EXPECT_EQ(At(f, 1, 29), 44);
    EXPECT_EQ(At(f, 1, 36), 2);
    EXPECT_EQ(At(f, 1, 37), 5);
    EXPECT_EQ(WordAt(f, 1, 40), 0x3456);
    EXPECT_EQ(WordAt(f, 1, 42), 0x0A0B);
    EXPECT_EQ(WordAt(f, 1, 50), 0x0203);
    EXPECT_EQ(At(f, 1, 53), 5);
    EXPECT_EQ(At(f, 1, 54), 1);
    // What the fields cannot hold goes to the spare bytes; every other byte
    // of the game record carries nothing.
    EXPECT_EQ(At(f, 1, 26), 0x12);
    EXPECT_EQ(WordAt(f, 1, 44), 0x2);
    for (int b : {0, 1, 4, 5, 6, 7, 8, 20, 21, 25, 27, 30, 31, 32, 33, 34, 35, 38, 39, 46, 47, 48, 49, 52, 55, 56, 57, 58, 59, 60, 61})
        EXPECT_EQ(At(f, 1, b), 0) << "byte " << b;
    // Score record.
    EXPECT_EQ(At(f, 2, 3), 6);
    EXPECT_EQ(WordAt(f, 2, 40), 0x1122);
    EXPECT_EQ(WordAt(f, 2, 42), 0x3344);
    // Losses: table byte k*12+i sits at the i-th offset of record 3+k; the
    // word positions carry the byte widened.
    const int lossOffsets[12] = {2, 3, 23, 29, 40, 42, 50, 36, 37, 53, 54, 22};
    for (int k = 0; k < 17; ++k)
        for (int i = 0; i < 12; ++i) {
            const bool word = lossOffsets[i] == 40 || lossOffsets[i] == 42 || lossOffsets[i] == 50;
            const int value = word ? WordAt(f, 3 + k, lossOffsets[i]) : At(f, 3 + k, lossOffsets[i]);
            EXPECT_EQ(value, k * 12 + i + 1) << "record " << 3 + k << " chunk byte " << i;
        }
    // Campaign and results.
    EXPECT_EQ(WordAt(f, 20, 0), 0x0506);
    EXPECT_EQ(At(f, 20, 2), 12);
    EXPECT_EQ(At(f, 20, 3), 3);
    EXPECT_EQ(At(f, 20, 6), 15);
    EXPECT_EQ(std::string(f.begin() + 19 * 62 + 7, f.begin() + 19 * 62 + 22), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(WordAt(f, 20, 40), 0x0708);
    EXPECT_EQ(WordAt(f, 20, 42), 0x090A);
    EXPECT_EQ(At(f, 20, 47), 1);
    EXPECT_EQ(WordAt(f, 20, 50), 0x0B0C);
    for (int m = 1; m <= 16; ++m) {
        EXPECT_EQ(At(f, 20 + m, 2), m);
        EXPECT_EQ(WordAt(f, 20 + m, 40), 100 + m);
        EXPECT_EQ(WordAt(f, 20 + m, 50), 200 + m);
    }
    // Stations 1 and 2 in record 37, station 3 in record 38, nothing beyond.
    EXPECT_EQ(At(f, 37, 38), 1);
    EXPECT_EQ(WordAt(f, 37, 40), 2);
    EXPECT_EQ(At(f, 37, 2), 1);
    EXPECT_EQ(At(f, 37, 47), 1);
    EXPECT_EQ(WordAt(f, 37, 42), 2);
    EXPECT_EQ(At(f, 37, 44), 1);
    EXPECT_EQ(At(f, 37, 3), 2);
    EXPECT_EQ(At(f, 37, 52), 0);
    EXPECT_EQ(At(f, 38, 38), 2);
    EXPECT_EQ(At(f, 38, 47), 1);
    EXPECT_EQ(WordAt(f, 38, 42), 0);
    for (int r = 39; r <= 49; ++r)
        for (int b = 0; b < 62; ++b) ASSERT_EQ(At(f, r, b), 0) << "record " << r;
    // Marks: the count, the entry and the cell's code with its marker.
    EXPECT_EQ(At(f, 50, 2), 1);
    EXPECT_EQ(At(f, 51, 2), 20);
    EXPECT_EQ(At(f, 51, 3), 21);
    EXPECT_EQ(WordAt(f, 51, 40), 8);
    EXPECT_EQ(WordAt(f, 51, 42), MakeCellCode(77, 0, 2, 0));
    EXPECT_EQ(WordAt(f, 52, 42), 0);
    // Technology, classes 1..12.
    for (int c = 1; c <= 12; ++c) {
        const int r = 79 + c;
        EXPECT_EQ(At(f, r, 2), c * 10 + 1);
        EXPECT_EQ(At(f, r, 3), c * 10 + 2);
        EXPECT_EQ(At(f, r, 23), c * 10 + 3);
        EXPECT_EQ(At(f, r, 28), c * 10 + 4);
        EXPECT_EQ(At(f, r, 29), c * 10 + 5);
        EXPECT_EQ(WordAt(f, r, 40), c * 10 + 6);
        EXPECT_EQ(At(f, r, 24), c * 10 + 7);
        EXPECT_EQ(WordAt(f, r, 42), c * 10 + 8);
        EXPECT_EQ(WordAt(f, r, 50), c * 10 + 9);
        EXPECT_EQ(At(f, r, 36), c * 10 + 10);
    }
    // Units 1, 2, 3, rear 103, 4, 5, then the computer's.
    const int order[7] = {60001, 60002, 60003, 60103, 60004, 60005, 60201};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(WordAt(f, 92 + k, 0), order[k]) << "unit record " << k + 1;
    // A unit record is the whole unit image, the id word apart.
    const auto* unit4 = reinterpret_cast<const std::uint8_t*>(&Units[60004]);
    for (int b = 2; b < 62; ++b) EXPECT_EQ(At(f, 96, b), unit4[b]) << "offset " << b;
    // A companion record holds its own listed fields and nothing else.
    const Bytes rearRecord(f.begin() + 94 * 62, f.begin() + 95 * 62);
    EXPECT_EQ(At(f, 95, 2), 13);
    EXPECT_EQ(At(f, 95, 3), 13);
    EXPECT_EQ(At(f, 95, 4), 2);
    EXPECT_EQ(At(f, 95, 25), 1);
    EXPECT_EQ(At(f, 95, 38), 50);
    EXPECT_EQ(WordAt(f, 95, 40), 600);
    EXPECT_EQ(WordAt(f, 95, 42), 0x4142);
    EXPECT_EQ(WordAt(f, 95, 50), 0x4344);
    EXPECT_EQ(At(f, 95, 36), 0);
    EXPECT_EQ(At(f, 95, 6), 0);
    // The unit on the mark carries the tile the mark covers.
    EXPECT_EQ(WordAt(f, 98, 40), MakeCellCode(8, 0, 2, 0));
}

// A hidden unit's mark is saved in its record with the tile it covers; a
// unit standing on a unit keeps the lower unit's id; of two marks on a cell
// (units stacked there, hidden one after the other) the first holds the
// cell's own tile.
TEST_F(SavedGamesTest, SavedCodeUnderUnitPutsTheCoveredTileBack) {
    MapWidth = MapHeight = 30;
    TUnit& low = Units[Side2Base + 1];
    TUnit& high = Units[Side2Base + 2];
    low = TUnit{};
    high = TUnit{};
    low.X = high.X = 5;
    low.Y = high.Y = 6;
    low.Active = high.Active = 1;
    low.Background = MakeCellCode(80, 0, 1, 0);  // the second marker over the first
    high.Background = Side2Base + 1;
    Map[5][6] = Side2Base + 2;
    LastKnownMarks[0].X = 3;
    LastKnownMarks[1] = {9, 9, 4};
    LastKnownMarks[2] = {5, 6, 12};  // the cell's own tile
    LastKnownMarks[3] = {5, 6, 79};  // the first marker
    EXPECT_EQ(SavedCodeUnderUnit(Side2Base + 1), MakeCellCode(12, 0, 1, 0));
    EXPECT_EQ(SavedCodeUnderUnit(Side2Base + 2), Side2Base + 1);
    LastKnownMarks[0].X = 1;  // no mark on (5, 6) any more
    EXPECT_EQ(SavedCodeUnderUnit(Side2Base + 1), MakeCellCode(80, 0, 1, 0));
}

// ---- the dialog and the file name ----------------------------------------

TEST_F(SavedGamesTest, TheSaveDialogSuggestsNationMissionAndTurn) {
    // In the scratch folder, so that a file written under a bare suggested
    // name would show.
    struct InFolder {
        fs::path before = fs::current_path();
        explicit InFolder(const fs::path& p) { fs::current_path(p); }
        ~InFolder() { fs::current_path(before); }
    } inScratch(scratch_);
    MissionRecord.Name = "Battle of the Rim";
    struct Case {
        int mode, nation;
        const char* name;
        const char* expected;
    } cases[] = {
        {3, 2, "Battle of the Rim", "Cm_GER_Battle of the Rim T6"},
        {3, 1, "Battle of the Rim", "Cm_US_Battle of the Rim T6"},
        {3, 4, "Battle of the Rim", "Cm_JA_Battle of the Rim T6"},
        {3, 9, "Battle of the Rim", "Battle of the Rim T6"},
        {2, 2, "Battle of the Rim", "Battle of the Rim T6"},
        {3, 3, "Twenty-five characters!!", "Cm_UK_Twenty-five characters!! T6"},
        {3, 2, "Twenty-seven characters!!!", "Cm_GER_Twenty-seven characters!! T6"},  // cut to 33 before " T"
        // A name from the data file cannot lead the dialog out of the folder
        // or hide the file.
        {2, 2, "../../etc/passwd", "etcpasswd T6"},
        {2, 2, "..\\..\\Windows", "Windows T6"},
        {3, 2, "../Rim", "Cm_GER_..Rim T6"},
        {2, 2, ".hidden.name", "hidden.name T6"},
        {2, 2, "./", " T6"},
    };
    for (const Case& c : cases) {
        GameMode = static_cast<std::uint8_t>(c.mode);
        PlayerNation = static_cast<std::uint8_t>(c.nation);
        MissionRecord.Name = c.name;
        // As the turn message's SAVE GAME does it in turn 7.
        TurnNumber = 7;
        dialogs_.dialogs.fileRequests.clear();
        --TurnNumber;
        SaveGame();  // cancelled: the queue is empty
        ++TurnNumber;
        ASSERT_EQ(dialogs_.dialogs.fileRequests.size(), 1u);
        const FileDialogRequest& r = dialogs_.dialogs.fileRequests[0];
        EXPECT_EQ(r.fileName, c.expected);
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.title, "1939  Save game");
        EXPECT_EQ(fs::path(r.initialDir), scratch_ / "SAVE");
    }
    EXPECT_TRUE(fs::is_empty(scratch_ / "SAVE"));  // cancelling writes nothing
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_), fs::directory_iterator()), 1) << "nor anywhere else";

    // A cancelled load loads nothing and says so.
    BattleSetUpPending = 0;
    EXPECT_FALSE(LoadGame());
    EXPECT_EQ(BattleSetUpPending, 0);
}

TEST_F(SavedGamesTest, TheChosenNameIsLoweredAndGetsSav) {
    const fs::path folder = scratch_ / "SAVE" / "MyGames";  // the folder keeps its case
    fs::create_directories(folder);
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {{"Game1", "game1.sav"},         {"game1.sav", "game1.sav"}, {"B.SAV", "b.sav"},
                 {"c.sav.old", "c.sav.old.sav"}, {"dsav", "dsav.sav"},       {"ÄB C", "Äb c.sav"}};
    for (const Case& c : cases) {
        dialogs_.dialogs.fileAnswers.push_back((folder / c.chosen).string());
        SaveGame();
        EXPECT_TRUE(fs::exists(folder / c.written)) << c.chosen;
    }
    // Choosing game1.sav again replaced the file; no temporary is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
    EXPECT_FALSE(fs::exists(folder / "game1.sav.sav"));
}

// A failed save raises the I/O error and leaves the earlier file of that name
// as it was.
TEST_F(SavedGamesTest, AFailedSaveKeepsTheEarlierFile) {
    const fs::path path = scratch_ / "SAVE" / "keep.sav";
    WriteSaveFile(path.string());
    const Bytes before = ReadBytes(path);
    // The new file cannot be made, as in a folder that may not be written.
    const TemporaryFileOpener open = OpenTemporaryFile;
    OpenTemporaryFile = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
    Side1Count = 1;
    try {
        WriteSaveFile(path.string());
        ADD_FAILURE() << "no error";
    } catch (const InOutError&) {
    }
    OpenTemporaryFile = open;
    EXPECT_EQ(ReadBytes(path), before);

    // A folder that does not exist.
    dialogs_.dialogs.fileAnswers.push_back((scratch_ / "nowhere" / "x").string());
    EXPECT_THROW(SaveGame(), InOutError);
    EXPECT_FALSE(fs::exists(scratch_ / "nowhere"));
}

// ---- loading ---------------------------------------------------------------

TEST_F(SavedGamesTest, AShippedMissionPlayedSavedAndLoadedComesBackWhole) {
    if (!UseShippedData()) GTEST_SKIP() << "no data set built yet";
    ScriptedPlayerView view;
    SetBattleView(&view);
    SetUpShippedMission();
    PlayScriptedMission(view, 2);
    ASSERT_EQ(GameOver, 0);
    ASSERT_EQ(TurnNumber, 3);
    ASSERT_EQ(FindInvariantBreak(), "");

    // Values the play leaves at zero, made distinct.
    PlayerPP = -120;
    MissionScore = 321;
    CampaignState.Name = "A campaign of twenty";
    CampaignState.CarriedPP = 55;
    CampaignState.Results[2] = {3, 400, 500};
    TechBonus[2][4][3] = 2;
    TechBonus[1][0][2] = 9;  // class 0 does not travel

    const fs::path path = scratch_ / "SAVE" / "round";
    const StateImage before = StateImage::Take();
    std::vector<std::uint16_t> backgrounds(LastUnitId + 1);
    for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) backgrounds[id] = SavedCodeUnderUnit(id);
    const auto units = Units;
    const auto objects = Objects;
    const auto campaign = CampaignState;
    const auto counter = Objectives[1].Counter;
    const auto tech = TechBonus;
    std::vector<std::uint16_t> markCodes(30);
    for (int e = 1; e <= LastKnownMarks[0].X; ++e) markCodes[e] = CellCodeWord(LastKnownMarks[e].X, LastKnownMarks[e].Y);
    const auto values = std::vector<int>{GameMode, Difficulty, CurrentRecNo, CurrentMissionId, CurrentMap,
                                         PlayerNation, EnemyNation, EnemyGroupCount, EnemyPP, EnemyForceValue};
    const std::uint16_t turn = TurnNumber;
    dialogs_.dialogs.fileAnswers.push_back(path.string());
    --TurnNumber;
    SaveGame();
    ++TurnNumber;

    // Back to the menu, as the end-of-game window leaves it, then load.
    GameMode = 1;
    ResetGameState();
    ResetCampaignState();
    ClearTechBonuses();
    PlayerPP = 0;
    Difficulty = 1;
    InitUnitTypes();
    dialogs_.dialogs.fileAnswers.push_back(path.string() + ".sav");
    ASSERT_TRUE(LoadGame());
    EXPECT_EQ(dialogs_.dialogs.fileRequests.back().title, "1939  load game");
    EXPECT_FALSE(dialogs_.dialogs.fileRequests.back().save);

    EXPECT_EQ(TurnNumber, turn - 1);
    EXPECT_EQ(PlayerPP, -120);
    EXPECT_EQ(MissionScore, 321);
    EXPECT_EQ(Objectives[1].Counter, counter);
    EXPECT_EQ((std::vector<int>{GameMode, Difficulty, CurrentRecNo, CurrentMissionId, CurrentMap, PlayerNation,
                                EnemyNation, EnemyGroupCount, EnemyPP, EnemyForceValue}),
              values);
    EXPECT_EQ(Side1Count, before.side1);
    EXPECT_EQ(Side2Count, before.side2);
    EXPECT_EQ(StateImage::Of(&DestroyedUnits, sizeof DestroyedUnits), before.losses);
    EXPECT_EQ(StateImage::Of(&LastKnownMarks, sizeof LastKnownMarks), before.marks);
    for (int side = 1; side <= 2; ++side)
        for (int c = 0; c <= 12; ++c)
            for (int k = 1; k <= 5; ++k)
                EXPECT_EQ(TechBonus[side][c][k], c == 0 ? 0 : tech[side][c][k]) << side << "/" << c << "/" << k;
    EXPECT_EQ(CampaignState.Name, "A campaign of t");
    EXPECT_EQ(CampaignState.CarriedPP, campaign.CarriedPP);
    EXPECT_EQ(CampaignState.Results[2].Score, 400);
    EXPECT_EQ(CampaignState.Results[2].MaxScore, 500);
    for (int k = 1; k <= objects.Count; ++k) {
        EXPECT_EQ(Objects[k].Owner, objects[k].Owner) << "station " << k;
        EXPECT_EQ(Objects[k].FirstOwner, objects[k].FirstOwner) << "station " << k;
        EXPECT_EQ(Objects[k].Liberated, objects[k].Liberated) << "station " << k;
        DecodeCellCode(Objects[k].X, Objects[k].Y);
        const int tile = Objects[k].Kind == 1 ? (Objects[k].Owner == 1 ? 37 : 38) : (Objects[k].Owner == 1 ? 39 : 40);
        EXPECT_EQ(CellInfo.Tile, tile) << "station " << k;
    }
    for (std::uint16_t base : {Side1Base, Side2Base}) {
        const int count = base == Side1Base ? before.side1 : before.side2;
        for (int i = 1; i <= count; ++i) {
            const auto id = static_cast<std::uint16_t>(base + i);
            TUnit expected = units[id];
            expected.Id = id;
            expected.Background = backgrounds[id];
            EXPECT_EQ(std::memcmp(&Units[id], &expected, sizeof(TUnit)), 0) << "unit " << id;
            if (!IsTwoCellType(expected.Type)) continue;
            const auto rid = static_cast<std::uint16_t>(id + CompanionIdOffset);
            const TUnit& r = Units[rid];
            const TUnit& e = units[rid];
            EXPECT_EQ(r.X, e.X) << rid;
            EXPECT_EQ(r.Y, e.Y) << rid;
            EXPECT_EQ(r.Facing, e.Facing) << rid;
            EXPECT_EQ(r.Visible, e.Visible) << rid;
            EXPECT_EQ(r.Type, e.Type) << rid;
            EXPECT_EQ(r.Background, backgrounds[rid]) << rid;
            EXPECT_EQ(r.Picture, e.Picture) << rid;
            EXPECT_EQ(r.BelowUnit, e.BelowUnit) << rid;
        }
    }
    // Every unit on the map is found from its cell again, and a marked cell
    // with no unit on it gets its marked code back.
    EXPECT_EQ(FindInvariantBreak(), "");
    for (int e = 1; e <= LastKnownMarks[0].X; ++e) {
        const TLastKnownMark& m = LastKnownMarks[e];
        if (!IsUnitWord(Map[m.X][m.Y])) {
            EXPECT_EQ(Map[m.X][m.Y], markCodes[e]) << "mark " << e;
        }
    }
    SetBattleView(nullptr);
}

// A good save of a shipped mission to start from.
class LoadFileTest : public SavedGamesTest {
protected:
    void SetUp() override {
        SavedGamesTest::SetUp();
        if (!UseShippedData()) GTEST_SKIP() << "no data set built yet";
        SetUpShippedMission();
        good_ = scratch_ / "good.sav";
        WriteSaveFile(good_.string());
        image_ = ReadBytes(good_);
        ASSERT_GT(image_.size(), 62u * 92);
    }
    // Loads bytes through the load dialog.
    void Load(const Bytes& bytes) {
        const fs::path path = scratch_ / "test.sav";
        WriteBytes(path, bytes);
        dialogs_.dialogs.fileAnswers.push_back(path.string());
        ASSERT_TRUE(LoadGame());
    }
    fs::path good_;
    Bytes image_;
};

TEST_F(LoadFileTest, HostileFilesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> edit;
        int code;
    };
    const auto cut = [](std::size_t n) { return [n](Bytes& b) { b.resize(n); }; };
    const Case cases[] = {
        {"empty file", cut(0), IoReadPastEnd},
        {"less than one record", cut(61), IoReadPastEnd},
        {"cut in the losses", cut(62 * 10), IoReadPastEnd},
        {"one byte short of the fixed part", cut(62 * 91 - 1), IoReadPastEnd},
        {"cut inside a unit record", cut(62 * 92 + 30), IoReadPastEnd},
        {"a two-cell front with no rear record",
         [](Bytes& b) {
             b.resize(62 * 92);
             SetAt(b, 92, 38, 50);
         },
         IoReadPastEnd},
        {"unit id 0", [](Bytes& b) { SetAt(b, 92, 0, 0), SetAt(b, 92, 1, 0); }, IoReadPastEnd},
        {"unit id 60401", [](Bytes& b) { SetAt(b, 92, 0, 60401 & 0xFF), SetAt(b, 92, 1, 60401 >> 8); }, IoReadPastEnd},
        {"two-cell front whose rear id is past the table",
         [](Bytes& b) {
             SetAt(b, 92, 0, 60350 & 0xFF), SetAt(b, 92, 1, 60350 >> 8);
             SetAt(b, 92, 38, 50);
         },
         IoReadPastEnd},
        {"unit name length 255", [](Bytes& b) { SetAt(b, 92, 6, 255); }, IoReadPastEnd},
        {"unit cell 101", [](Bytes& b) { SetAt(b, 92, 2, 101); }, IoReadPastEnd},
        {"unit background past the ids", [](Bytes& b) { SetAt(b, 92, 40, 0xFF), SetAt(b, 92, 41, 0xFF); }, IoReadPastEnd},
        {"campaign name length 255", [](Bytes& b) { SetAt(b, 20, 6, 255); }, IoReadPastEnd},
        {"player unit count 101", [](Bytes& b) { SetAt(b, 1, 53, 101); }, IoReadPastEnd},
        {"computer unit count 255", [](Bytes& b) { SetAt(b, 1, 54, 255); }, IoReadPastEnd},
        {"group count 21", [](Bytes& b) { SetAt(b, 1, 22, 21); }, IoReadPastEnd},
        {"game mode 0", [](Bytes& b) { SetAt(b, 1, 2, 0); }, IoReadPastEnd},
        {"production points of 2^31",
         [](Bytes& b) { SetAt(b, 1, 24, 0), SetAt(b, 1, 40, 0), SetAt(b, 1, 41, 0), SetAt(b, 1, 45, 0x80); },
         IoReadPastEnd},
        {"production points below -2^31",
         [](Bytes& b) { SetAt(b, 1, 24, 1), SetAt(b, 1, 40, 1), SetAt(b, 1, 41, 0), SetAt(b, 1, 45, 0x80); },
         IoReadPastEnd},
        {"nation 13", [](Bytes& b) { SetAt(b, 1, 37, 13); }, IoReadPastEnd},
        // Each bound from its first value the game never writes.
        {"the fixed part a whole record short", cut(62 * 90), IoReadPastEnd},
        {"game mode 4", [](Bytes& b) { SetAt(b, 1, 2, 4); }, IoReadPastEnd},
        {"difficulty 0", [](Bytes& b) { SetAt(b, 1, 28, 0); }, IoReadPastEnd},
        {"difficulty 4", [](Bytes& b) { SetAt(b, 1, 28, 4); }, IoReadPastEnd},
        {"the player's nation 13", [](Bytes& b) { SetAt(b, 1, 36, 13); }, IoReadPastEnd},
        {"campaign name length 16", [](Bytes& b) { SetAt(b, 20, 6, 16); }, IoReadPastEnd},
        {"unit name length 16", [](Bytes& b) { SetAt(b, 92, 6, 16); }, IoReadPastEnd},
        {"mark row 101", [](Bytes& b) { SetAt(b, 51, 2, 4), SetAt(b, 51, 3, 101); }, IoReadPastEnd},
        {"the last mark's cell 101", [](Bytes& b) { SetAt(b, 79, 2, 101), SetAt(b, 79, 3, 4); }, IoReadPastEnd},
        {"losses count 102", [](Bytes& b) { SetAt(b, 3, 2, 102); }, IoReadPastEnd},
        {"mark count 30", [](Bytes& b) { SetAt(b, 50, 2, 30); }, IoReadPastEnd},
        {"mark cell 101", [](Bytes& b) { SetAt(b, 51, 2, 101), SetAt(b, 51, 3, 4); }, IoReadPastEnd},
        {"mark code that names a unit", [](Bytes& b) { SetAt(b, 51, 42, 0x61), SetAt(b, 51, 43, 0xEA); }, IoReadPastEnd},
        {"a unit record more than the counts say", [](Bytes& b) { b.insert(b.end(), b.end() - 62, b.end()); }, IoReadPastEnd},
        {"the player's first unit given the second's id", [](Bytes& b) { SetAt(b, 92, 0, 2); }, IoReadPastEnd},
        {"a unit past the loaded map's edge", [](Bytes& b) { SetAt(b, 92, 2, 100), SetAt(b, 92, 3, 100); }, IoReadPastEnd},
        {"a unit standing on a unit on another cell",
         [](Bytes& b) {
             // The first unit, on a cell of its own, put on unit 60002 instead.
             SetAt(b, 92, 40, 60002 & 0xFF), SetAt(b, 92, 41, 60002 >> 8);
         },
         IoReadPastEnd},
    };
    // A game in progress that a refused file must not disturb.
    const StateImage before = StateImage::Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = image_;
        c.edit(bytes);
        const fs::path path = scratch_ / "hostile.sav";
        WriteBytes(path, bytes);
        dialogs_.dialogs.fileAnswers.push_back(path.string());
        try {
            LoadGame();
            ADD_FAILURE() << "loaded";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.Code(), c.code) << e.what();
        }
        EXPECT_TRUE(StateImage::Take() == before);
    }
    dialogs_.dialogs.fileAnswers.push_back((scratch_ / "missing.sav").string());
    try {
        LoadGame();
        ADD_FAILURE() << "a missing file loaded";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoFileNotFound);
    }
    EXPECT_TRUE(StateImage::Take() == before);
}

// A save whose mission record or map the data files cannot give is refused
// with that file's error before any of it is applied, without the map
// reader's own message; a new mission built afterwards gets its forces.
TEST_F(LoadFileTest, ADataFileThatRefusesLeavesTheGameAndANewMissionWhole) {
    // A game under way with values of its own, on another mission.
    ScriptedPlayerView view;
    SetBattleView(&view);
    PlayScriptedMission(view, 1);
    PlayerPP = 4321;
    CampaignState.Name = "Running";
    const auto records = ShippedPlayableRecords();
    const struct {
        const char* what;
        int offset, value, code;
    } cases[] = {
        {"scenario record past the end of the file", 23, 255, IoReadPastEnd},
        {"map file that does not exist", 50, 0xFF, IoFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = image_;
        SetAt(bytes, 1, c.offset, c.value);
        if (c.offset == 50) SetAt(bytes, 1, 51, 0xFF);
        const StateImage before = StateImage::Take();
        const fs::path path = scratch_ / "refused.sav";
        WriteBytes(path, bytes);
        dialogs_.dialogs.fileAnswers.push_back(path.string());
        dialogs_.dialogs.shown.clear();
        BattleSetUpPending = 0;
        try {
            LoadGame();
            ADD_FAILURE() << "loaded";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.Code(), c.code) << e.what();
        }
        EXPECT_TRUE(StateImage::Take() == before);
        EXPECT_EQ(BattleSetUpPending, 0);  // no battle to set up
        for (const auto& shown : dialogs_.dialogs.shown) EXPECT_NE(shown.kind, "message") << shown.text;
        EXPECT_EQ(FindInvariantBreak(), "");

        // NEW MISSION from the menu, on the last shipped record.
        BuildShippedMission(records.back(), 2);
        StartShippedBattle();
        EXPECT_GT(Side1Count, 0);
        EXPECT_GT(Side2Count, 0);
        int placed = 0;
        for (int i = 1; i <= Side1Count; ++i) placed += Units[Side1Base + i].Active != 0 && Units[Side1Base + i].X != 0;
        EXPECT_GT(placed, 0);
        EXPECT_EQ(FindInvariantBreak(), "");
        BattleSetUpPending = 0;
        Load(image_);  // and the good file still loads over it, its battle set up on the next activation
        EXPECT_EQ(BattleSetUpPending, 1);
        EXPECT_EQ(FindInvariantBreak(), "");
    }
}

// The unit records are the ones the game writes, no more and no fewer; the
// records a file does not carry are left empty, so that an earlier game's
// units never stay in play beside the loaded ones.
TEST_F(LoadFileTest, TheUnitRecordsAreExactlyTheLoadedGamesOwn) {
    // The fixed part alone, with the counts of a game that has units: the
    // file ends early.
    Bytes bytes = image_;
    bytes.resize(62 * 91);
    const StateImage before = StateImage::Take();
    dialogs_.dialogs.fileAnswers.push_back((scratch_ / "fixed.sav").string());
    WriteBytes(scratch_ / "fixed.sav", bytes);
    try {
        LoadGame();
        ADD_FAILURE() << "loaded";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoReadPastEnd);
    }
    EXPECT_TRUE(StateImage::Take() == before);

    // With counts of 0 it is a game without units, and loads as one.
    SetAt(bytes, 1, 53, 0), SetAt(bytes, 1, 54, 0);
    Load(bytes);
    for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) EXPECT_EQ(Units[id].Active, 0) << id;
    EXPECT_EQ(FindInvariantBreak(), "");

    // A game of many units, then a save of fewer: the rest are gone.
    Load(image_);
    const int side1 = Side1Count;
    ASSERT_GT(side1, 2);
    Bytes fewer = image_;
    fewer.resize(62 * 91);
    SetAt(fewer, 1, 53, 1), SetAt(fewer, 1, 54, 0);
    std::size_t first = 62 * 91;
    std::size_t length = IsTwoCellType(At(image_, 92, 38)) ? 124 : 62;
    fewer.insert(fewer.end(), image_.begin() + static_cast<long>(first), image_.begin() + static_cast<long>(first + length));
    Load(fewer);
    EXPECT_NE(Units[Side1Base + 1].Active, 0);
    for (int i = 2; i <= side1; ++i) EXPECT_EQ(Units[Side1Base + i].Active, 0) << i;
    EXPECT_EQ(Units[Side2Base + 1].Active, 0);
    EXPECT_EQ(FindInvariantBreak(), "");
}

// Production points keep their sign and every bit, turn numbers all 16
// bits; a file written before the spare bytes carried the high parts (they
// were always 0) reads its low 16 and 8 bits as it always did.
// The map layers are cleared whole before the loaded map is read, not only
// over the running game's smaller map: nothing an earlier, larger game left
// past its edges shows through.
TEST_F(LoadFileTest, NothingOfAnEarlierMapShowsPastTheRunningMapsEdges) {
    Load(image_);
    const Bytes map = StateImage::Of(&Map, sizeof Map);
    const Bytes overlay = StateImage::Of(&OverlayMap, sizeof OverlayMap);
    ASSERT_GT(MapWidth, 20);
    ASSERT_GT(MapHeight, 20);
    MapWidth = MapHeight = 10;
    Map[20][20] = 60005;
    Map[15][12] = MakeCellCode(105, 0, 0, 0);
    OverlayMap[20][20] = 11;
    Load(image_);
    EXPECT_TRUE(StateImage::Of(&Map, sizeof Map) == map);
    EXPECT_TRUE(StateImage::Of(&OverlayMap, sizeof OverlayMap) == overlay);
    EXPECT_EQ(FindInvariantBreak(), "");
}

// The values a mission under way can hold beside its units come back, and a
// station record left empty leaves the station as the map file gives it.
TEST_F(LoadFileTest, TheSmallerValuesComeBack) {
    ASSERT_GE(Objects.Count, 1);
    const std::uint8_t owner = Objects[1].Owner;
    ASSERT_NE(owner, 0);
    Objectives[1].Counter = 3;
    CampaignState.Position = 4;
    TechBonus[1][5][5] = 7;
    TechBonus[2][6][5] = 9;
    int mx = 0, my = 0;
    for (int x = 1; x <= MapWidth && mx == 0; ++x)
        for (int y = 1; y <= MapHeight && mx == 0; ++y)
            if (!IsUnitWord(Map[x][y])) mx = x, my = y;
    ASSERT_NE(mx, 0);
    const std::uint16_t marked = static_cast<std::uint16_t>(Map[mx][my] + 10);  // a sight digit more
    Map[mx][my] = marked;
    LastKnownMarks[0].X = 1;
    LastKnownMarks[1] = {static_cast<std::uint8_t>(mx), static_cast<std::uint8_t>(my), 8};
    WriteSaveFile(good_.string());
    Bytes bytes = ReadBytes(good_);
    Objectives[1].Counter = 0;
    CampaignState.Position = 0;
    TechBonus[1][5][5] = TechBonus[2][6][5] = 0;
    Load(bytes);
    EXPECT_EQ(Objectives[1].Counter, 3);
    EXPECT_EQ(CampaignState.Position, 4);
    EXPECT_EQ(TechBonus[1][5][5], 7);
    EXPECT_EQ(TechBonus[2][6][5], 9);
    EXPECT_EQ(Map[mx][my], marked);

    for (int b = 0; b < 62; ++b) SetAt(bytes, 37, b, 0);
    Load(bytes);
    EXPECT_EQ(Objects[1].Owner, owner);
}

TEST_F(LoadFileTest, ProductionPointsAndTurnsSurviveWhole) {
    const struct {
        std::int32_t pp;
        std::uint16_t turn;
    } cases[] = {{-120, 6},    {0, 0},          {70000, 255},   {65535, 256},
                 {-70000, 300}, {INT32_MAX, 65534}, {INT32_MIN, 1000}, {0x12345, 0x1234}};
    for (const auto& c : cases) {
        PlayerPP = c.pp;
        TurnNumber = c.turn;
        WriteSaveFile(good_.string());
        const Bytes saved = ReadBytes(good_);
        PlayerPP = 1;
        TurnNumber = 2;
        Load(saved);
        EXPECT_EQ(PlayerPP, c.pp);
        EXPECT_EQ(TurnNumber, c.turn) << c.pp;

        Bytes older = saved;
        SetAt(older, 1, 26, 0), SetAt(older, 1, 44, 0), SetAt(older, 1, 45, 0);
        Load(older);
        const std::int64_t magnitude = c.pp < 0 ? -static_cast<std::int64_t>(c.pp) : c.pp;
        EXPECT_EQ(PlayerPP, (c.pp < 0 ? -1 : 1) * (magnitude & 0xFFFF)) << c.pp;
        EXPECT_EQ(TurnNumber, c.turn & 0xFF) << c.pp;
    }
}

// A destroyed unit's record may still name a cell: it loads off the map, and
// so does a destroyed two-cell unit's rear.
TEST_F(LoadFileTest, ADestroyedUnitLoadsOffTheMap) {
    Bytes bytes = image_;
    const int records = static_cast<int>(bytes.size() / 62);
    int single = 0, twoCell = 0;
    for (int k = 92; k <= records; ++k) {
        const bool two = IsTwoCellType(At(bytes, k, 38));
        if (At(bytes, k, 2) != 0 && At(bytes, k, static_cast<int>(offsetof(TUnit, Active))) != 0) {
            if (two && twoCell == 0) twoCell = k;
            if (!two && single == 0) single = k;
        }
        if (two) ++k;
    }
    ASSERT_NE(single, 0);
    ASSERT_NE(twoCell, 0);
    for (int k : {single, twoCell}) SetAt(bytes, k, static_cast<int>(offsetof(TUnit, Active)), 0);
    Load(bytes);
    const auto front = static_cast<std::uint16_t>(WordAt(bytes, twoCell, 0));
    const auto lone = static_cast<std::uint16_t>(WordAt(bytes, single, 0));
    EXPECT_EQ(Units[lone].Active, 0);
    EXPECT_NE(Map[Units[lone].X][Units[lone].Y], lone);
    EXPECT_EQ(Units[front + CompanionIdOffset].X, 0);
    EXPECT_EQ(Units[front + CompanionIdOffset].Y, 0);
    EXPECT_EQ(FindInvariantBreak(), "");
}

// Units are written in id order; a lower id standing on a higher one must
// still be the one the cell names after a load. A station the map file does
// not place is given its owner without a cell.
TEST_F(LoadFileTest, StacksAndUnplacedStationsLoadSoundly) {
    std::uint16_t upper = 0, lower = 0;
    for (int i = 1; i <= Side1Count && lower == 0; ++i) {
        const auto id = static_cast<std::uint16_t>(Side1Base + i);
        const TUnit& u = Units[id];
        if (u.Active == 0 || u.X == 0 || IsTwoCellType(u.Type) || IsUnitWord(u.Background)) continue;
        if (upper == 0) upper = id;
        else if (!IsUnitWord(Map[u.X][u.Y]) || Map[u.X][u.Y] == id) lower = id;
    }
    ASSERT_NE(lower, 0);
    ASSERT_EQ(Map[Units[upper].X][Units[upper].Y], upper);
    TUnit& up = Units[upper];
    TUnit& low = Units[lower];
    Map[up.X][up.Y] = up.Background;
    up.X = low.X;
    up.Y = low.Y;
    up.Background = lower;
    Map[low.X][low.Y] = upper;
    ASSERT_EQ(FindInvariantBreak(), "");
    WriteSaveFile(good_.string());
    Bytes bytes = ReadBytes(good_);
    ASSERT_LT(Objects.Count, 25);
    SetAt(bytes, 49, 38, 1);  // station 25: owner 1, kind 2
    SetAt(bytes, 49, 2, 2);
    ResetGameState();
    Load(bytes);
    EXPECT_EQ(Map[Units[lower].X][Units[lower].Y], upper);
    EXPECT_EQ(FindInvariantBreak(), "");
    EXPECT_EQ(Objects[25].Owner, 1);
}

// Every value that picks a table entry, a picture or a cell is one the game
// wrote, or the file is refused with the running game left as it was; so is
// a turn the next turn would wrap, and a file larger than any save, before
// a byte of it is read.
TEST_F(LoadFileTest, ValuesTheGameNeverWritesAreRefused) {
    // The first two-cell unit's record, for the rear's values.
    int front = 0;
    for (int k = 92; k <= static_cast<int>(image_.size() / 62) && front == 0; ++k)
        if (IsTwoCellType(At(image_, k, 38))) front = k;
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> edits;  // record, offset, byte
    };
    const Case cases[] = {
        {"unit type 200", {{92, 38, 200}}},
        {"unit type 110, past every class", {{92, 38, 110}}},
        {"facing 8", {{92, 4, 8}}},
        {"picture 55", {{92, 42, 55}}},
        {"group 21", {{92, 33, 21}}},
        {"zone 27", {{92, 30, 27}}},
        {"sector 31", {{92, 31, 31}}},
        {"line 4", {{92, 32, 4}}},
        {"destination cell 101", {{92, 23, 101}}},
        {"target cell 101", {{92, 29, 101}}},
        {"rear type 200", {{front + 1, 38, 200}}},
        {"rear facing 9", {{front + 1, 4, 9}}},
        {"two-cell front on the last picture", {{front, 42, 54}}},
        {"loss of type 200", {{3, 2, 1}, {3, 23, 200}, {3, 29, 2}}},
        {"loss of side 3", {{3, 2, 1}, {3, 23, 20}, {3, 29, 3}}},
        {"campaign position 17", {{20, 3, 17}}},
        {"campaign game at position 0", {{1, 2, 3}, {20, 3, 0}}},
        {"turn 65535", {{1, 3, 0xFF}, {1, 26, 0xFF}}},
    };
    ASSERT_NE(front, 0);
    const StateImage before = StateImage::Take();
    const fs::path path = scratch_ / "never.sav";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = image_;
        for (const auto& [record, offset, value] : c.edits) SetAt(bytes, record, offset, value);
        WriteBytes(path, bytes);
        dialogs_.dialogs.fileAnswers.push_back(path.string());
        try {
            LoadGame();
            ADD_FAILURE() << "loaded";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.Code(), IoReadPastEnd) << e.what();
        }
        EXPECT_TRUE(StateImage::Take() == before);
    }

    // Sparse files: larger than the largest save (91 records and 100 units
    // of two records on each side) by one record, and a gigabyte.
    for (const long bytes : {62L * (91 + 400 + 1), 1L << 30}) {
        SCOPED_TRACE(bytes);
        WriteBytes(path, image_);
        fs::resize_file(path, static_cast<std::uintmax_t>(bytes));
        dialogs_.dialogs.fileAnswers.push_back(path.string());
        try {
            LoadGame();
            ADD_FAILURE() << "loaded";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.Code(), IoReadPastEnd) << e.what();
            EXPECT_NE(std::string(e.what()).find("larger than any saved game"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(StateImage::Take() == before);
    }
    // The largest save itself is read (and judged by its values).
    Bytes largest = image_;
    largest.resize(62 * (91 + 400));
    WriteBytes(path, largest);
    dialogs_.dialogs.fileAnswers.push_back(path.string());
    try {
        LoadGame();
        ADD_FAILURE() << "loaded";
    } catch (const InOutError& e) {
        EXPECT_EQ(std::string(e.what()).find("larger than any saved game"), std::string::npos) << e.what();
    }
}

}  // namespace
