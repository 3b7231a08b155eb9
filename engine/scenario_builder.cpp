// The scenario base: the table of every mission, death match and campaign,
// and its writer.
#include "engine/scenario_builder.h"

#include <string>

#include "engine/game_state.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/typed_file.h"

// Holds the compiled-in scenario tables, merges them into ScenarioTable and writes the filled
// records to disk. InitScenarioBase calls BuildScenarioFile, which does its work only while
// GFINALE is 0: FillScenarioTable clears the table, copies the playable rows, then adds the fixed
// units, starting technology, check words and campaigns. The separate tables meet through rec, the
// record number that picks the slot in ScenarioTable. The clearing has to come first and the check
// words after the playable rows, because they are computed from the copied fields. The writer
// stops at the first free record, so the numbers must run on without a gap.
std::uint8_t GFINALE = 1;
Array<TScenarioRecord, 1, ScenarioTableSize> ScenarioTable;

namespace {

// These values go into GameKind. In the table every DeathMatch row has objective kind 5 and no
// Mission row does.
constexpr std::uint8_t DeathMatch = 1;
constexpr std::uint8_t Mission = 2;
constexpr std::uint8_t Campaign = 3;

// One playable scenario. Thresholds count turns for objective kinds 1, 3
// and 5 and stations or escorted ships for kinds 2 and 4. Only kinds 2 and
// 4 have a turn limit; a kind-3 hunt ends at its minor-victory turn, so its
// limit stays 0 like every other field a scenario does not use.
struct ScenarioRow {
    // Slot in ScenarioTable, counted from 1, and the key by which FixedRows and TechRows add to
    // the same record. It must be unique: a second row with the same number would overwrite the
    // first. Playable rows take 1 to 47 and campaigns go on from 48.
    std::uint8_t rec;
    // The number campaigns use to list a mission; it is independent of rec. Id 80 in a campaign
    // list means "Orbital Shield", which is record 21.
    std::uint8_t id;
    std::uint8_t kind;
    const char* title;
    // Maps can be shared and need not match the id: records 8, 11 and 20 all play on map 60 under
    // ids 62, 64 and 60.
    std::uint16_t map;
    std::uint8_t player, enemy;
    std::uint8_t objective;
    // Counts from 1 into the place-name sets of station_names.cpp. The rows use 1 to 15, as sets
    // 16 and 17 hold no names.
    std::uint8_t nameSet;
    std::uint16_t startPP;
    std::uint16_t objectDefences;
    std::uint8_t objectDefenceKinds;
    // Set as a pair: rows 1, 4 and 30 give 100 and a nonzero second value, the others give 0 for
    // both.
    std::uint8_t field59Percent, field59Kinds;
    std::uint8_t attackInterval;
    // The order of size depends on the objective. Where the thresholds count turns they rise from
    // major to minor, as fewer turns is better (10, 12, 15 in row 1); where they count stations or
    // ships they fall (6, 5, 4 in row 4).
    std::uint8_t major, victory, minor;
    // Kind 3 uses unitType and unitCount, so row 7 asks for 3 units of type 63. Kind 4 rows give a
    // unitType with count 0, plus a target and a turnLimit; the kind 2 row gives only the
    // turnLimit.
    std::uint8_t unitType, unitCount, target, turnLimit;
    // Only row 12 sets the second code; 0 stands for an unused one.
    std::uint8_t scatter1, scatter2;
};

// clang-format off
constexpr ScenarioRow Rows[] = {
//  rec  id  kind        title                       map   nations  obj  set  PP     defences f59     atk  major vic min  type cnt tgt turns scatter
    { 1,  90, Mission,    "Task Force Canada",        90,   5,  7,  1,   3,  1700,  290, 3,  100, 1,  0,  10, 12, 15,   0, 0, 0,  0,  110,   0},
    { 2, 120, Mission,    "DeathStar Reich",          120,  1,  2,  1,  10,  2500,  190, 3,    0, 0,  4,  14, 18, 24,   0, 0, 0,  0,  135,   0},
    { 3, 112, Mission,    "Stealth Offense",          112,  1,  7,  3,  12,  1500,  100, 2,    0, 0,  0,  10, 14, 18,  13, 6, 0,  0,  110,   0},
    { 4, 170, Mission,    "Space Defence",            171,  1, 11,  2,   1,  1700,   90, 2,  100, 3,  1,   6,  5,  4,   0, 0, 0, 14,  150,   0},
    { 5,  30, Mission,    "West Star-Front",          30,   3,  8,  1,   4,  2000,  150, 2,    0, 0,  0,  12, 16, 20,   0, 0, 0,  0,  130,   0},
    { 6,  10, Mission,    "Operation Bayern",         10,   1,  2,  1,  10,  1800,  190, 2,    0, 0,  0,  10, 13, 17,   0, 0, 0,  0,  140,   0},
    { 7, 200, Mission,    "Operation Red",            200,  1,  4,  3,  15,  2200,  100, 3,    0, 0,  0,  12, 16, 20,  63, 3, 0,  0,  160,   0},
    { 8,  62, Mission,    "Viking Hunt",              60,   2,  6,  3,  11,  1900,  100, 2,    0, 0,  0,  10, 14, 18,  73, 2, 0,  0,    0,   0},
    { 9,  82, Mission,    "Station Fox",              81,   1,  2,  4,   1,  1000,  100, 4,    0, 0,  0,   4,  3,  2,   3, 0, 7, 11,  160,   0},
    {10,  70, Mission,    "Search and Destroy",       71,  10,  4,  3,   2,  1600,  100, 2,    0, 0,  0,  10, 13, 16,  43, 4, 0,  0,  140,   0},
    {11,  64, Mission,    "Planet Gunboats",          60,   1,  2,  3,  10,  1400,  100, 1,    0, 0,  0,   8, 11, 14,  28, 6, 0,  0,  125,   0},
    {12, 150, DeathMatch, "Free Hunt Frontier",       150,  9,  4,  5,  15, 15000,  200, 5,    0, 0,  0,   4, 46, 58,   0, 0, 0,  0,  150, 160},
    {13, 152, Mission,    "Space Marines",            150,  9,  4,  1,  15,  2600,  100, 3,    0, 0,  5,  16, 20, 26,   0, 0, 0,  0,  130,   0},
    {14,  22, DeathMatch, "Armored Stations",         20,   6,  8,  5,   6,  3000,  300, 4,    0, 0,  0,  14, 20, 28,   0, 0, 0,  0,    0,   0},
    {15, 162, DeathMatch, "Hidden In Meteors",        160,  7,  6,  5,  13,  2500,  100, 2,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,  110,   0},
    {16,  12, Mission,    "Space Bank",               10,   2,  3,  4,  10,  1500,  100, 2,    0, 0,  0,   3,  2,  1,   8, 0, 5, 14,  140,   0},
    {17,  14, DeathMatch, "Free Hunt Britain",        10,   3,  2,  5,   4,  2000,  100, 2,    0, 0,  0,  10, 16, 22,   0, 0, 0,  0,    0,   0},
    {18,  20, Mission,    "Task Force",               20,   5,  8,  3,   6,  1800,  100, 2,    0, 0,  0,  10, 13, 17,  53, 3, 0,  0,    0,   0},
    {19,  42, DeathMatch, "Free Hunt 4th Reich",      40,   3,  2,  5,  10,  2500,  100, 3,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,    0,   0},
    {20,  60, Mission,    "Light Destroyers",         60,   1,  2,  3,  10,  1500,  100, 1,    0, 0,  0,   8, 11, 14,  40, 5, 0,  0,    0,   0},
    {21,  80, Mission,    "Orbital Shield",           80,   1,  2,  1,   1,  1600,  100, 2,    0, 0,  0,  10, 13, 16,   0, 0, 0,  0,    0,   0},
    {22, 100, Mission,    "Operation Toronto",        100,  5,  7,  1,   5,  2200,  150, 3,    0, 0,  4,  14, 18, 22,   0, 0, 0,  0,  140,   0},
    {23, 110, Mission,    "Clone Commander",          110,  7,  1,  1,  12,  2200,  150, 3,    0, 0,  5,  12, 16, 20,   0, 0, 0,  0,    0,   0},
    {24, 102, Mission,    "Fighter Wing",             101,  7,  5,  3,  13,  1800,  100, 2,    0, 0,  0,   8, 12, 15,  80, 4, 0,  0,    0,   0},
    {25, 124, DeathMatch, "Free Hunt Empire",         121,  3,  2,  5,  11,  2800,  100, 3,    0, 0,  0,  14, 20, 26,   0, 0, 0,  0,    0,   0},
    {26, 122, Mission,    "WarStar Wing",             121,  9,  2,  3,   9,  2200,  100, 2,    0, 0,  0,  12, 16, 20,  35, 3, 0,  0,  135,   0},
    {27, 130, Mission,    "Nuclear War",              130,  9,  4,  1,  15,  3000,  200, 4,    0, 0,  4,  16, 20, 25,   0, 0, 0,  0,  160,   0},
    {28, 160, Mission,    "Battleships!",             160,  6, 11,  3,  14,  2600,  100, 2,    0, 0,  0,  12, 16, 20,  63, 4, 0,  0,    0,   0},
    {29, 140, DeathMatch, "Free Hunt Cold War",       140,  1, 11,  5,  14,  4000,  100, 3,    0, 0,  0,  16, 24, 32,   0, 0, 0,  0,    0,   0},
    {30, 142, Mission,    "Eastern Storm 3041",       140,  2, 11,  1,  14,  5900,  180, 5,  100, 5,  3,  24, 28, 32,   0, 0, 0,  0,  170,   0},
    {31,  32, Mission,    "Star Cruisers",            31,   5,  8,  3,   6,  1900,  100, 2,    0, 0,  0,  10, 14, 18,  56, 3, 0,  0,    0,   0},
    {32,  72, Mission,    "Planet Interceptors",      70,   3,  4,  3,  15,  1700,  100, 2,    0, 0,  0,   8, 12, 15,  84, 4, 0,  0,    0,   0},
    {33,  92, Mission,    "Stealth Force",            90,   2,  6,  3,   8,  1800,  100, 2,    0, 0,  0,  10, 14, 18,  14, 4, 0,  0,  110,   0},
    {34, 132, DeathMatch, "Counter Attack",           131,  1,  4,  5,   2,  2600,  150, 3,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,    0,   0},
    {35, 172, DeathMatch, "Free Hunt Vanguard",       170,  1,  7,  5,  12,  2400,  100, 2,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,    0,   0},
    {36, 174, Mission,    "Operation Sandstorm",      170,  2,  1,  1,   7,  2400,  150, 3,    0, 0,  4,  14, 18, 22,   0, 0, 0,  0,  130,   0},
    {37, 180, Mission,    "Firewall",                 180,  9,  7,  3,  13,  2000,  200, 3,    0, 0,  0,  10, 14, 18,  44, 4, 0,  0,    0,   0},
    {38, 182, DeathMatch, "Star Gate",                180,  5,  7,  5,   3,  2500,  100, 2,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,    0,   0},
    {39, 190, DeathMatch, "Moons of Saturn",          190,  3,  8,  5,   9,  2800,  100, 3,    0, 0,  0,  14, 20, 26,   0, 0, 0,  0,    0,   0},
    {40, 192, Mission,    "Hunt on Battleship",       190,  1,  2,  3,  10,  2000,  100, 2,    0, 0,  0,   8, 12, 16,  66, 1, 0,  0,    0,   0},
    {41, 194, DeathMatch, "Free Hunt MotherShip",     190,  1,  8,  5,   9,  3000,  100, 3,    0, 0,  0,  14, 20, 26,   0, 0, 0,  0,    0,   0},
    {42, 134, Mission,    "Empire Bombers",           130,  1,  4,  3,  15,  2200,  100, 2,    0, 0,  0,  10, 14, 18,  86, 4, 0,  0,    0,   0},
    {43,  44, Mission,    "The Dark Force",           40,   1,  2,  3,  10,  2000,  100, 2,    0, 0,  0,  10, 14, 18,  16, 4, 0,  0,  110,   0},
    {44, 184, DeathMatch, "Free Hunt America",        180,  1,  7,  5,   6,  2600,  100, 3,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,    0,   0},
    {45,  24, DeathMatch, "Free Hunt Albion",         20,   3,  2,  5,   4,  2400,  100, 2,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,    0,   0},
    {46, 164, DeathMatch, "Free Hunt Meteors",        160,  1,  7,  5,   7,  2400,  100, 2,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,    0,   0},
    {47, 136, DeathMatch, "Free Hunt Stealth",        175,  1,  2,  5,  10,  2400,  100, 2,    0, 0,  0,  12, 18, 24,   0, 0, 0,  0,  110,   0},
};

// Units put on given cells at the start, as (type, x, y), and the heading
// they face. Records not listed have none and face 6.
struct FixedRow {
    std::uint8_t rec;
    // Overwrites the 6 that ClearRecord stored, so a new row must state its heading even when it
    // wants the default.
    std::uint8_t heading;
    // Entries not listed are zero-filled by the language. Row 1 lists 7 units, so its last 8 cells
    // are (0, 0, 0); a sixteenth unit would not compile.
    TFixedPosition cells[15];
};
// Records 4 and 30 repeat the default heading of 6; record 1 alone turns its units to 4.
constexpr FixedRow FixedRows[] = {
    { 1, 4, {{13, 23, 8}, {32, 22, 9}, {32, 21, 10}, {32, 22, 11}, {13, 23, 12}, {32, 9, 1}, {32, 10, 2}}},
    { 4, 6, {{13, 24, 30}, {53, 25, 29}, {73, 26, 28}, {50, 27, 29}, {10, 28, 30}, {43, 23, 3}, {43, 4, 12},
             {53, 18, 13}, {43, 12, 17}, {43, 32, 18}, {53, 13, 29}}},
    // The capital ships stand in the open strip beside the player's own home
    // zone on the right, clear of the computer's home zone on the left.
    {30, 6, {{76, 51, 12}, {56, 52, 13}, {56, 53, 14}, {16, 50, 15}, {16, 51, 16}, {44, 32, 54}, {63, 33, 53},
             {73, 34, 52}, {53, 35, 53}, {44, 36, 54}}},
};

// Technology each side starts with, as (class, kind, level).
struct TechRow {
    std::uint8_t rec;
    // Up to ten entries for a side, the rest zero. An empty list, as for the player in records 12,
    // 13 and 41, leaves that side without starting technology.
    TTechEntry player[10];
    TTechEntry computer[10];
};
constexpr TechRow TechRows[] = {
    { 2, {{4, 1, 1}}, {{10, 1, 2}, {10, 2, 1}}},
    { 4, {{1, 3, 1}}, {{5, 1, 3}, {10, 3, 2}, {7, 1, 2}}},
    {12, {}, {{5, 2, 1}}},
    {13, {}, {{4, 1, 1}}},
    {27, {{6, 1, 1}}, {{6, 1, 1}, {8, 2, 1}}},
    {29, {{4, 3, 1}}, {{4, 1, 1}, {5, 1, 1}}},
    {30, {{6, 1, 1}, {4, 1, 1}, {5, 1, 1}, {5, 5, 1}}, {{10, 3, 2}, {7, 2, 2}, {6, 1, 2}}},
    {41, {}, {{7, 1, 1}}},
};

struct CampaignRow {
    // Continues the numbering of the playable rows. A new playable scenario must take the next
    // free number after the campaigns or move them up, never leave a hole.
    std::uint8_t rec;
    std::uint8_t id;
    const char* title;
    // Every listed mission that has a record is played by this same nation; keep to that when
    // extending a list.
    std::uint8_t nation;
    // Mission ids in playing order, not record numbers or maps: 170 is record 4, which uses map
    // 171. Unused places at the end are 0, and the longest list fills 12 of the 16.
    std::uint8_t missions[16];
};
// The first list names mission 50, which has no record; the campaign code
// skips a listed id it cannot find.
constexpr CampaignRow CampaignRows[] = {
    {48, 240, "United Planets Campaign", 1, {80, 192, 10, 82, 50, 112, 172, 170, 64, 200, 120, 140}},
    {49, 242, "4th Reich Campaign", 2, {92, 62, 12, 174, 142}},
    {50, 244, "United Kingdom Campaign", 3, {72, 30, 14, 190, 124, 42}},
};
// clang-format on

void ClearRecord(TScenarioRecord& r) {
    // Leaves RecordNo at 0, which marks the slot as free for the writer in BuildScenarioFile.
    r = TScenarioRecord{};
    // Has to follow the reset, which would wipe it out. Records without a FixedRow keep this
    // value, campaigns included.
    r.FixedHeading = 6;
}

// Copies one row into the slot its rec names, so the order of the rows in the table does not
// matter. It leaves heading, fixed units, technology and check words alone and relies on
// ClearRecord having reset them.
void FillPlayable(const ScenarioRow& row) {
    TScenarioRecord& r = ScenarioTable[row.rec];
    r.RecordNo = row.rec;
    r.MissionId = row.id;
    r.GameKind = row.kind;
    r.Name = row.title;
    r.PlayerNation = row.player;
    r.EnemyNation = row.enemy;
    r.MapNo = row.map;
    r.NameSet = row.nameSet;
    r.StartPP = row.startPP;
    r.ObjectDefences = row.objectDefences;
    r.ObjectDefenceKinds = row.objectDefenceKinds;
    r.FieldDefences59Percent = row.field59Percent;
    r.FieldDefences59Kinds = row.field59Kinds;
    r.StationAttackInterval = row.attackInterval;
    r.Objective1.Kind = row.objective;
    r.Objective1.MajorLimit = row.major;
    r.Objective1.VictoryLimit = row.victory;
    r.Objective1.MinorLimit = row.minor;
    r.Objective1.UnitType = row.unitType;
    r.Objective1.UnitCount = row.unitCount;
    r.Objective1.TargetObject = row.target;
    r.Objective1.TurnLimit = row.turnLimit;
    r.ScatterCode1 = row.scatter1;
    r.ScatterCode2 = row.scatter2;
}

}  // namespace

// Needs MapNo and RecordNo in place. Record 1 on map 90 gives 90 * 7 + 1 * 13 = 643. The cast
// keeps the low 16 bits, which loses nothing for the maps in the table.
std::uint16_t ScenarioCheckA(const TScenarioRecord& r) {
    return static_cast<std::uint16_t>(r.MapNo * 7u + r.RecordNo * 13u);
}

// Covers only the three thresholds, so a change to the unit type, target or turn limit leaves it
// as it was. Record 1 gives 10 * 3 + 12 * 5 + 15 * 11 = 255. The rows hold thresholds in eight
// bits, which caps the sum at 4845.
std::uint16_t ScenarioCheckB(const TScenarioRecord& r) {
    return static_cast<std::uint16_t>(r.Objective1.MajorLimit * 3u + r.Objective1.VictoryLimit * 5u +
                                      r.Objective1.MinorLimit * 11u);
}

void FillScenarioTable() {
    // Covers all 90 slots, so a repeated call starts afresh and nothing from an earlier fill
    // remains in records 51 to 90.
    for (long i = 1; i <= ScenarioTableSize; ++i) ClearRecord(ScenarioTable[i]);

    for (const ScenarioRow& row : Rows) FillPlayable(row);
    for (const FixedRow& row : FixedRows) {
        TScenarioRecord& r = ScenarioTable[row.rec];
        r.FixedHeading = row.heading;
        // Row arrays count from 0 and record arrays from 1, so cells[0] lands in
        // FixedPositions[1]. All 15 are copied, zero entries too.
        for (int i = 0; i < 15; ++i) r.FixedPositions[i + 1] = row.cells[i];
    }
    for (const TechRow& row : TechRows) {
        TScenarioRecord& r = ScenarioTable[row.rec];
        // The same shift by one: the single player entry of record 2 goes to Tech1[1], while
        // Tech1[2] to Tech1[10] receive zeros.
        for (int i = 0; i < 10; ++i) {
            r.Tech1[i + 1] = row.player[i];
            r.Tech2[i + 1] = row.computer[i];
        }
    }
    // Runs over the playable rows only, after FillPlayable has stored the fields the check words
    // read. Campaign records keep 0 in CheckA and CheckB.
    for (const ScenarioRow& row : Rows) {
        TScenarioRecord& r = ScenarioTable[row.rec];
        r.CheckA = ScenarioCheckA(r);
        r.CheckB = ScenarioCheckB(r);
    }

    // A campaign fills only these few fields and the mission list; its map, objective and starting
    // points stay at their cleared values.
    for (const CampaignRow& row : CampaignRows) {
        TScenarioRecord& r = ScenarioTable[row.rec];
        r.RecordNo = row.rec;
        r.MissionId = row.id;
        r.GameKind = Campaign;
        r.Name = row.title;
        r.PlayerNation = row.nation;
        // Record 49 gets its five ids in places 1 to 5 and 0 in places 6 to 16.
        for (int i = 0; i < 16; ++i) r.CampaignMissions[i + 1] = row.missions[i];
    }
}

void BuildScenarioFile() {
    // Leaves before the table is touched, so with the switch at 1 ScenarioTable is not filled from
    // here; code that needs it must call FillScenarioTable itself.
    if (GFINALE != 0) return;
    ShowMessage("PRAVI SCENARIO BAZU,GFINALE=FALSE");
    FillScenarioTable();
    FileOf<TScenarioRecord> file(ResolveDataPath(GamePath, "/BAZE/SCEN/SCENARIO.FLS"));
    file.Rewrite();
    // The bound is tested first, so a table with all 90 slots in use would not be read at 91. With
    // the present rows the loop ends at record 51 after writing 50, and record n is the nth in the
    // file. A gap in the numbers would cut off everything behind it.
    for (long i = 1; i <= ScenarioTableSize && ScenarioTable[i].RecordNo != 0; ++i) file.Write(ScenarioTable[i]);
    file.Close();
}

void InitScenarioBase() { BuildScenarioFile(); }
