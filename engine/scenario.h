#pragma once
// The scenario file SCENARIO.FLS: one 260-byte record per mission, death
// match or campaign, and the current mission's copy in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/array.h"
#include "platform/rtl/short_string.h"

#pragma pack(push, 1)

// One objective of a mission: what the player must do and the thresholds
// that grade the result.
struct TObjective {
    std::uint8_t Kind;          // 0 none, 1 conquer, 2 defend, 3 eliminate, 4 escort, 5 destroy all, 6 transporters
    std::uint8_t MajorLimit;
    std::uint8_t VictoryLimit;
    std::uint8_t MinorLimit;
    std::uint8_t Spare4;
    std::uint8_t UnitType;      // kinds 3 and 4
    std::uint8_t UnitCount;     // kind 3
    std::uint8_t TargetObject;  // kind 4: index into Objects
    std::uint8_t Counter;       // kind 4: units escorted so far
    std::uint8_t Spare9;
    std::uint8_t TurnLimit;     // kinds 2, 4 and 6
};
static_assert(sizeof(TObjective) == 11);

// A player unit put on a given cell at mission start; X = 0 marks an empty entry.
struct TFixedPosition {
    std::uint8_t Type;
    std::uint8_t X;
    std::uint8_t Y;
};
static_assert(sizeof(TFixedPosition) == 3);

// A technology level a side starts with; Class 0 marks an empty entry.
struct TTechEntry {
    std::uint8_t Class;  // unit class 0..12
    std::uint8_t Kind;   // technology kind 1..5
    std::uint8_t Level;
};
static_assert(sizeof(TTechEntry) == 3);

struct TScenarioRecord {
    std::uint16_t RecordNo;
    std::uint8_t MissionId;
    std::uint8_t GameKind;  // 1 death match, 2 mission, 3 campaign
    ShortString<25> Name;
    ShortString<10> Spare30;
    std::uint8_t PlayerNation;
    std::uint8_t EnemyNation;
    ShortString<10> Spare43;
    Array<std::uint8_t, 1, 16> CampaignMissions;  // mission ids in playing order; 0 ends the list
    std::uint16_t Reserved70;
    std::uint16_t MapNo;
    std::uint8_t NameSet;
    std::uint8_t Reserved75;
    std::uint16_t CheckA;
    std::uint16_t CheckB;
    std::uint16_t StartPP;
    std::uint16_t ObjectDefences;  // count * 100 + percent
    std::uint8_t ObjectDefenceKinds;
    std::uint8_t Spare85;
    std::uint8_t Spare86;
    std::uint8_t StationAttackInterval;
    std::uint8_t Restriction;
    std::uint8_t StationGroups;
    TObjective Objective1;
    TObjective Objective2;
    ShortString<15> SpecialName1;
    ShortString<15> SpecialName2;
    std::uint8_t SpecialType1;
    std::uint8_t SpecialType2;
    std::uint8_t ScatterCode1;
    std::uint8_t ScatterCode2;
    Array<TFixedPosition, 1, 15> FixedPositions;
    std::uint8_t FixedHeading;
    std::uint8_t Spare194;
    Array<TTechEntry, 1, 10> Tech1;
    Array<TTechEntry, 1, 10> Tech2;
    std::uint8_t FieldDefences59Percent;
    std::uint8_t FieldDefences59Kinds;
    std::uint8_t FieldDefences8Amount;
    std::uint8_t FieldDefences8Kinds;
    std::uint8_t Reserved259;
};

#pragma pack(pop)

static_assert(sizeof(TScenarioRecord) == 260);
static_assert(offsetof(TScenarioRecord, RecordNo) == 0);
static_assert(offsetof(TScenarioRecord, MissionId) == 2);
static_assert(offsetof(TScenarioRecord, GameKind) == 3);
static_assert(offsetof(TScenarioRecord, Name) == 4);
static_assert(offsetof(TScenarioRecord, Spare30) == 30);
static_assert(offsetof(TScenarioRecord, PlayerNation) == 41);
static_assert(offsetof(TScenarioRecord, EnemyNation) == 42);
static_assert(offsetof(TScenarioRecord, Spare43) == 43);
static_assert(offsetof(TScenarioRecord, CampaignMissions) == 54);
static_assert(offsetof(TScenarioRecord, Reserved70) == 70);
static_assert(offsetof(TScenarioRecord, MapNo) == 72);
static_assert(offsetof(TScenarioRecord, NameSet) == 74);
static_assert(offsetof(TScenarioRecord, Reserved75) == 75);
static_assert(offsetof(TScenarioRecord, CheckA) == 76);
static_assert(offsetof(TScenarioRecord, CheckB) == 78);
static_assert(offsetof(TScenarioRecord, StartPP) == 80);
static_assert(offsetof(TScenarioRecord, ObjectDefences) == 82);
static_assert(offsetof(TScenarioRecord, ObjectDefenceKinds) == 84);
static_assert(offsetof(TScenarioRecord, Spare85) == 85);
static_assert(offsetof(TScenarioRecord, Spare86) == 86);
static_assert(offsetof(TScenarioRecord, StationAttackInterval) == 87);
static_assert(offsetof(TScenarioRecord, Restriction) == 88);
static_assert(offsetof(TScenarioRecord, StationGroups) == 89);
static_assert(offsetof(TScenarioRecord, Objective1) == 90);
static_assert(offsetof(TScenarioRecord, Objective2) == 101);
static_assert(offsetof(TScenarioRecord, SpecialName1) == 112);
static_assert(offsetof(TScenarioRecord, SpecialName2) == 128);
static_assert(offsetof(TScenarioRecord, SpecialType1) == 144);
static_assert(offsetof(TScenarioRecord, SpecialType2) == 145);
static_assert(offsetof(TScenarioRecord, ScatterCode1) == 146);
static_assert(offsetof(TScenarioRecord, ScatterCode2) == 147);
static_assert(offsetof(TScenarioRecord, FixedPositions) == 148);
static_assert(offsetof(TScenarioRecord, FixedHeading) == 193);
static_assert(offsetof(TScenarioRecord, Spare194) == 194);
static_assert(offsetof(TScenarioRecord, Tech1) == 195);
static_assert(offsetof(TScenarioRecord, Tech2) == 225);
static_assert(offsetof(TScenarioRecord, FieldDefences59Percent) == 255);
static_assert(offsetof(TScenarioRecord, FieldDefences59Kinds) == 256);
static_assert(offsetof(TScenarioRecord, FieldDefences8Amount) == 257);
static_assert(offsetof(TScenarioRecord, FieldDefences8Kinds) == 258);
static_assert(offsetof(TScenarioRecord, Reserved259) == 259);

// The current mission: every field of the loaded record but RecordNo,
// GameKind, CampaignMissions, the spare and reserved bytes and the two
// objective blocks, which stay as they were.
extern TScenarioRecord MissionRecord;
// The current mission's objectives (1 decides the outcome, 2 is only shown),
// after the difficulty change.
extern Array<TObjective, 1, 2> Objectives;

// The path of the scenario file under GamePath.
std::string ScenarioFilePath();

// Record recordNo (from 1) of the scenario file as it stands, its strings
// held to their fields. File failures raise InOutError.
TScenarioRecord ReadScenarioRecord(std::uint8_t recordNo);

// Reads record recordNo (from 1) into MissionRecord and Objectives and
// applies the difficulty to objective 1. File failures raise InOutError.
void LoadMission(std::uint8_t recordNo);

// RecordNo of the first record carrying missionId; 0 when none does.
std::uint16_t FindScenarioRecord(std::uint8_t missionId);

// The difficulty change to objective 1 (exposed for tests and for the
// briefing's preview of thresholds).
void ApplyDifficulty(TObjective& objective, std::uint8_t difficulty);
