/*
 * Loads one mission from the scenario file into the globals MissionRecord and Objectives.
 * LoadMission reads the record through ReadScenarioRecord, copies chosen fields, and passes the
 * first objective through ApplyDifficulty, so Difficulty must be set before the call.
 * FindScenarioRecord searches the same file by mission id.
 */
#include "engine/scenario.h"

#include "engine/game_state.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/typed_file.h"

TScenarioRecord MissionRecord;
Array<TObjective, 1, 2> Objectives;

std::string ScenarioFilePath() { return ResolveDataPath(GamePath, "/BAZE/SCEN/SCENARIO.FLS"); }

namespace {

// Byte steps that stop at 0 and at 255 instead of wrapping round: a wrapped
// threshold or turn limit would turn a short mission into an endless one.
std::uint8_t AddClamped(std::uint8_t value, int delta) {
    // The sum is taken in int so it can leave the byte range before the test: 1 - 2 gives -1 and
    // returns 0, 254 + 3 gives 257 and returns 255.
    const int v = value + delta;
    if (v < 0) return 0;
    if (v > 255) return 255;
    return static_cast<std::uint8_t>(v);
}

void ClampStrings(TScenarioRecord& r) {
    r.Name.Clamp();
    r.Spare30.Clamp();
    r.Spare43.Clamp();
    r.SpecialName1.Clamp();
    r.SpecialName2.Clamp();
}

}  // namespace

// Changes o in place, so a second call on the same objective shifts it again. Kinds 0 and 6, and
// difficulties other than 1 and 3, leave it as it is.
void ApplyDifficulty(TObjective& o, std::uint8_t difficulty) {
    const bool thresholds = o.Kind == 1 || o.Kind == 5;
    const bool turnLimit = o.Kind == 2 || o.Kind == 3 || o.Kind == 4;
    if (difficulty == 1) {
        if (thresholds) {
            o.MajorLimit = AddClamped(o.MajorLimit, 2);
            o.VictoryLimit = AddClamped(o.VictoryLimit, 2);
            o.MinorLimit = AddClamped(o.MinorLimit, 2);
        } else if (turnLimit) {
            o.TurnLimit = AddClamped(o.TurnLimit, 3);
        }
    } else if (difficulty == 3) {
        if (thresholds) {
            // The major limit drops by one less than the other two: 10, 8, 5 become 9, 6, 3.
            o.MajorLimit = AddClamped(o.MajorLimit, -1);
            o.VictoryLimit = AddClamped(o.VictoryLimit, -2);
            o.MinorLimit = AddClamped(o.MinorLimit, -2);
        } else if (turnLimit && o.TurnLimit != 0) {
            o.TurnLimit = AddClamped(o.TurnLimit, -2);
        }
    }
}

TScenarioRecord ReadScenarioRecord(std::uint8_t recordNo) {
    FileOf<TScenarioRecord> file(ScenarioFilePath());
    TScenarioRecord r;
    file.Reset();
    // Record numbers start at 1 but Seek counts from 0: record 3 is at index 2, byte 520. A
    // recordNo of 0 would ask for index -1.
    file.Seek(static_cast<long>(recordNo) - 1);
    file.Read(r);
    file.Close();
    ClampStrings(r);
    return r;
}

void LoadMission(std::uint8_t recordNo) {
    // Read into a local first, so a file failure raises before either global has changed.
    const TScenarioRecord r = ReadScenarioRecord(recordNo);

    // Copied field by field: a field added to the record reaches MissionRecord only with a line
    // here.
    TScenarioRecord& m = MissionRecord;
    m.MissionId = r.MissionId;
    m.Name = r.Name;
    m.Spare30 = r.Spare30;
    m.Spare43 = r.Spare43;
    m.PlayerNation = r.PlayerNation;
    m.EnemyNation = r.EnemyNation;
    m.MapNo = r.MapNo;
    m.NameSet = r.NameSet;
    m.CheckA = r.CheckA;
    m.CheckB = r.CheckB;
    m.StartPP = r.StartPP;
    m.ObjectDefences = r.ObjectDefences;
    m.ObjectDefenceKinds = r.ObjectDefenceKinds;
    m.Spare85 = r.Spare85;
    m.Spare86 = r.Spare86;
    m.StationAttackInterval = r.StationAttackInterval;
    m.Restriction = r.Restriction;
    m.StationGroups = r.StationGroups;
    m.SpecialName1 = r.SpecialName1;
    m.SpecialName2 = r.SpecialName2;
    m.SpecialType1 = r.SpecialType1;
    m.SpecialType2 = r.SpecialType2;
    m.ScatterCode1 = r.ScatterCode1;
    m.ScatterCode2 = r.ScatterCode2;
    m.FixedPositions = r.FixedPositions;
    m.FixedHeading = r.FixedHeading;
    m.Tech1 = r.Tech1;
    m.Tech2 = r.Tech2;
    m.FieldDefences59Percent = r.FieldDefences59Percent;
    m.FieldDefences59Kinds = r.FieldDefences59Kinds;
    m.FieldDefences8Amount = r.FieldDefences8Amount;
    m.FieldDefences8Kinds = r.FieldDefences8Kinds;

    // Always from the file's values, so a second load adds no second change.
    Objectives[1] = r.Objective1;
    Objectives[2] = r.Objective2;
    TObjective first = Objectives[1];
    ApplyDifficulty(first, Difficulty);
    Objectives[1] = first;
}

std::uint16_t FindScenarioRecord(std::uint8_t missionId) {
    FileOf<TScenarioRecord> file(ScenarioFilePath());
    file.Reset();
    std::uint16_t result = 0;
    TScenarioRecord r;
    // The first match ends the scan, so a later record with the same id is not reached; an empty
    // file leaves result at 0.
    while (!file.Eof()) {
        file.Read(r);
        if (r.MissionId == missionId) {
            // This is the number stored in the record, not its position in the file.
            result = r.RecordNo;
            break;
        }
    }
    file.Close();
    return result;
}
