#pragma once
// The game's central state: the unit records, the id scheme, the game-flow
// variables every screen shares, and the two resets. All of it is global
// and lives for the whole run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/array.h"
#include "platform/rtl/short_string.h"

// Unit ids: player units Side1Base + 1 onwards, computer units Side2Base + 1
// onwards. Each side owns 200 records; the rear cell of a two-cell unit has
// its own record at id + CompanionIdOffset.
constexpr std::uint16_t Side1Base = 60000;
constexpr std::uint16_t Side2Base = 60200;
constexpr std::uint16_t CompanionIdOffset = 100;
constexpr std::uint16_t FirstUnitId = Side1Base + 1;
constexpr std::uint16_t LastUnitId = Side1Base + 400;
constexpr bool IsValidId(std::uint16_t id) { return id >= FirstUnitId && id <= LastUnitId; }

#pragma pack(push, 1)
// One unit, or the rear cell of a two-cell unit. The byte image is the unit
// record of a save file, alignment bytes included.
struct TUnit {
    std::uint16_t Id;  // 0 in play; the unit id in a save file
    std::uint8_t X;    // 0 = not on the map
    std::uint8_t Y;
    std::uint8_t Facing;       // 0..7, 0 = +x, clockwise with y downward
    std::uint8_t OverhangSet;  // aircraft and installations: 1 = waiting to be deployed
    ShortString<15> Name;
    std::uint8_t AiState;
    std::uint8_t DestX;
    std::uint8_t DestY;
    std::uint8_t Visible;
    std::uint8_t Spare26;
    std::uint8_t Spare27;
    std::uint8_t TargetX;
    std::uint8_t TargetY;
    std::uint8_t Zone;
    std::uint8_t Sector;
    std::uint8_t Line;
    std::uint8_t Group;
    std::uint8_t Speed;
    std::uint8_t Radar;
    std::uint8_t Shield;
    std::uint8_t Fire;
    std::uint8_t Type;
    std::uint8_t Align39;
    std::uint16_t Background;  // the map word this unit covers
    std::uint16_t Picture;
    std::uint8_t Spare44;
    std::uint8_t Spare45;
    std::uint8_t Selected;
    std::uint8_t Acted;
    std::uint8_t WaitCount;
    std::uint8_t Align49;
    std::uint16_t BelowUnit;
    std::uint8_t Active;
    std::uint8_t AttackedBy;         // digits: 100 air, 20 gun, 3 stealth
    std::uint8_t ArtilleryAttacked;  // 4 after an artillery attack this turn
    std::uint8_t SpeedBonus;
    std::uint8_t RadarBonus;
    std::uint8_t ShieldBonus;
    std::uint8_t FireBonus;
    std::uint8_t EnergyBonus;
    std::uint8_t Energy;
    std::uint8_t Align61;
};
#pragma pack(pop)
static_assert(sizeof(TUnit) == 62);
static_assert(offsetof(TUnit, Name) == 6);
static_assert(offsetof(TUnit, AiState) == 22);
static_assert(offsetof(TUnit, TargetX) == 28);
static_assert(offsetof(TUnit, Speed) == 34);
static_assert(offsetof(TUnit, Type) == 38);
static_assert(offsetof(TUnit, Background) == 40);
static_assert(offsetof(TUnit, Picture) == 42);
static_assert(offsetof(TUnit, Selected) == 46);
static_assert(offsetof(TUnit, BelowUnit) == 50);
static_assert(offsetof(TUnit, Active) == 52);
static_assert(offsetof(TUnit, SpeedBonus) == 55);
static_assert(offsetof(TUnit, Energy) == 60);

extern Array<TUnit, FirstUnitId, LastUnitId> Units;

// True for 60001..60089 and 60101..60199 only: the records 90..100 of the
// player's range count as the computer's.
bool IsPlayerUnit(std::uint16_t id);

// Record counts.
extern std::uint8_t Side1Count;
extern std::uint8_t Side2Count;
extern std::uint8_t EnemyGroupCount;
extern std::uint8_t AirUnitCount;

// Game flow.
extern std::uint8_t GameMode;    // 1 death match, 2 mission, 3 campaign
extern std::uint8_t Difficulty;  // 1 cadet, 2 captain, 3 admiral
extern std::uint16_t TurnNumber;
extern std::uint8_t GameOver;
extern std::uint8_t Outcome;  // 0 defeat, 1 minor victory, 2 victory, 3 major victory, 100 aborted
extern std::int32_t PlayerPP;
extern std::uint16_t MissionScore;
extern std::uint16_t EnemyPP;
extern std::uint16_t EnemyForceValue;
extern std::uint8_t PlayerNation;
extern std::uint8_t EnemyNation;
// The folder that is current at start-up, whole: the prefix of every data path.
extern std::string GamePath;
extern std::uint16_t CurrentMap;
extern std::uint8_t CurrentRecNo;
extern std::uint8_t CurrentMissionId;
extern std::uint8_t OrderMode;  // 1 normal orders, 2 waiting for the player's shot
extern std::uint8_t GroupMode;
extern std::uint16_t SelectedUnit;
extern std::int32_t ViewX;
extern std::int32_t ViewY;
extern std::uint8_t MessageCode;
extern std::uint8_t RestoreAfterLoad;
// 1 until the battle window's activation has set up the battle of a new
// mission or of a loaded game (set by ResetGameState and a good LoadGame).
extern std::uint8_t BattleSetUpPending;
extern std::uint8_t GameLoaded;
extern std::uint8_t MissionBuilt;
extern std::uint8_t RadarShown;
extern std::uint8_t NewContactSeen;
extern std::uint8_t AiBusy;
extern std::uint8_t MiniMapFog;
extern std::uint8_t ForcesViewMode;
extern std::uint16_t HoverEnemy;

// The battle window's selection, deployment and minimap variables that
// ResetGameState clears.
constexpr int GroupSelectionSize = 49;
struct TGroupSelection {
    std::uint8_t Count = 0;  // 0 = no group
    Array<std::uint16_t, 1, GroupSelectionSize> Ids;
};
extern std::uint8_t BandActive;
extern TGroupSelection GroupSelection;
extern std::int32_t MiniMapCell;
extern std::int32_t MiniMapOffsetX;
extern std::int32_t MiniMapOffsetY;
extern std::uint8_t DeployMode;
extern std::uint8_t DeployLeft;
extern std::uint16_t DeployUnit;

// Tables of the computer groups, the losses and the last-known marks. Their
// rules live with the opponent and the radar; they are declared here because
// the reset and saved games reach them all.
struct TAiGroup {
    std::uint8_t Number;  // the group's own index 1..20
    std::uint8_t Sector;
    std::uint8_t Zone;
    std::uint8_t PrevZone;
    char SectorKind;  // blank after the reset; 'H' once wiped out
    std::uint8_t MemberCount;
    Array<std::uint16_t, 1, 4> Members;
    std::int32_t Turns;
    std::uint8_t TurnsInZone;
};

#pragma pack(push, 1)
// Entry 0's first byte is the number of losses recorded.
struct TDestroyedEntry {
    std::uint8_t Type;
    std::uint8_t Side;  // 1 player, 2 computer
};
// Entry 0's first byte (X) is the number of marks.
struct TLastKnownMark {
    std::uint8_t X;
    std::uint8_t Y;
    std::uint16_t Tile;  // the tile the cell had before the mark replaced it
};
#pragma pack(pop)
static_assert(sizeof(TDestroyedEntry) == 2);
static_assert(sizeof(TLastKnownMark) == 4);

constexpr int MaxGroups = 20;
extern Array<TAiGroup, 1, MaxGroups> Groups;
extern Array<TDestroyedEntry, 0, 101> DestroyedUnits;
extern Array<TLastKnownMark, 0, 29> LastKnownMarks;

// Clears the state of one mission; keeps the campaign, the difficulty, the
// production points, the outcome and the technology.
void ResetGameState();
// Clears what a campaign carries from mission to mission.
void ResetCampaignState();
