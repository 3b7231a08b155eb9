/*
 * Defines the mission and campaign state that the engine shares as globals, with two routines that
 * return it to a starting point. ResetGameState clears the map, units, groups and other state of
 * one mission, while ResetCampaignState clears the points, outcome and campaign record. Both touch
 * MissionScore and PlayerNation, and neither calls the other, so a caller who wants both levels
 * cleared has to run both.
 */
#include "engine/game_state.h"

#include "engine/campaign.h"
#include "engine/map.h"
#include "engine/scenario.h"

Array<TUnit, FirstUnitId, LastUnitId> Units;

std::uint8_t Side1Count = 0;
std::uint8_t Side2Count = 0;
std::uint8_t EnemyGroupCount = 0;
std::uint8_t AirUnitCount = 0;

std::uint8_t GameMode = 0;
std::uint8_t Difficulty = 0;
std::uint16_t TurnNumber = 0;
std::uint8_t GameOver = 0;
std::uint8_t Outcome = 0;
std::int32_t PlayerPP = 0;
std::uint16_t MissionScore = 0;
std::uint16_t EnemyPP = 0;
std::uint16_t EnemyForceValue = 0;
std::uint8_t PlayerNation = 0;
std::uint8_t EnemyNation = 0;
std::string GamePath;
std::uint16_t CurrentMap = 0;
std::uint8_t CurrentRecNo = 0;
std::uint8_t CurrentMissionId = 0;
std::uint8_t OrderMode = 0;
std::uint8_t GroupMode = 0;
std::uint16_t SelectedUnit = 0;
std::int32_t ViewX = 0;
std::int32_t ViewY = 0;
std::uint8_t MessageCode = 0;
std::uint8_t RestoreAfterLoad = 0;
std::uint8_t BattleSetUpPending = 0;
std::uint8_t GameLoaded = 0;
std::uint8_t MissionBuilt = 0;
std::uint8_t RadarShown = 0;
std::uint8_t NewContactSeen = 0;
std::uint8_t AiBusy = 0;
std::uint8_t MiniMapFog = 0;
std::uint8_t ForcesViewMode = 0;
std::uint16_t HoverEnemy = 0;

std::uint8_t BandActive = 0;
TGroupSelection GroupSelection;
std::int32_t MiniMapCell = 0;
std::int32_t MiniMapOffsetX = 0;
std::int32_t MiniMapOffsetY = 0;
std::uint8_t DeployMode = 0;
std::uint8_t DeployLeft = 0;
std::uint16_t DeployUnit = 0;

// Slots start at 1, which leaves 0 free to mean "no group" in a sector's Group field.
Array<TAiGroup, 1, MaxGroups> Groups;
Array<TDestroyedEntry, 0, 101> DestroyedUnits;
Array<TLastKnownMark, 0, 29> LastKnownMarks;

bool IsPlayerUnit(std::uint16_t id) {
    // Both ends of each range are exclusive: the first takes Side1Base + 1 to Side1Base + 89, so
    // Side1Base itself and Side1Base + 90 fail it.
    return (id > Side1Base && id < Side1Base + 90) ||
           (id > Side1Base + CompanionIdOffset && id < Side1Base + 200);
}

// Clears one unit record but for the five bonus fields and Energy, which
// every path that builds a unit sets anew.
static void ClearUnitRecord(TUnit& u) {
    const std::uint8_t speedBonus = u.SpeedBonus;
    const std::uint8_t radarBonus = u.RadarBonus;
    const std::uint8_t shieldBonus = u.ShieldBonus;
    const std::uint8_t fireBonus = u.FireBonus;
    const std::uint8_t energyBonus = u.EnergyBonus;
    const std::uint8_t energy = u.Energy;
    // The assignment resets the whole record, so a field that must survive has to be saved above
    // and put back below.
    u = TUnit{};
    u.SpeedBonus = speedBonus;
    u.RadarBonus = radarBonus;
    u.ShieldBonus = shieldBonus;
    u.FireBonus = fireBonus;
    u.EnergyBonus = energyBonus;
    u.Energy = energy;
}

// GameMode must already be set, because it decides whether PlayerNation survives. Difficulty,
// PlayerPP, EnemyPP, Outcome and GameOver are left as they are.
void ResetGameState() {
    for (auto& column : Map) column.Fill(0);
    for (auto& column : OverlayMap) column.Fill(0);

    for (auto& unit : Units) ClearUnitRecord(unit);

    for (int g = 1; g <= MaxGroups; ++g) {
        TAiGroup& group = Groups[g];
        // Each group carries its own index, so slot 7 gets Number 7. The fields are set one by
        // one, and one not named here would keep its old value.
        group.Number = static_cast<std::uint8_t>(g);
        group.Sector = 0;
        group.Zone = 0;
        group.PrevZone = 0;
        group.SectorKind = ' ';
        group.Turns = 0;
        group.MemberCount = 0;
        group.Members.Fill(0);
        group.TurnsInZone = 0;
    }

    MapWidth = 96;
    MapHeight = 96;
    MapFileWidth = 0;
    MapFileHeight = 0;

    ViewX = 0;
    ViewY = 0;

    SelectedUnit = 0;
    BandActive = 0;
    GroupSelection.Count = 0;
    GroupSelection.Ids.Fill(0);

    Side1Count = 0;
    Side2Count = 0;
    EnemyGroupCount = 0;

    MiniMapCell = 0;
    MiniMapOffsetX = 0;
    MiniMapOffsetY = 0;
    AirUnitCount = 0;
    DeployLeft = 0;
    DeployMode = 0;
    DeployUnit = 0;

    TurnNumber = 0;

    // A campaign keeps the player's nation from mission to mission.
    if (GameMode != 3) PlayerNation = 0;
    EnemyNation = 0;

    OrderMode = 0;
    GroupMode = 0;
    HoverEnemy = 0;
    MissionZoneCount = 0;
    CurrentMap = 0;
    CurrentRecNo = 0;
    CurrentMissionId = 0;
    PlanetCount = 0;
    RestoreAfterLoad = 0;
    // Raised, not cleared, so every reset leaves the battle set-up pending.
    BattleSetUpPending = 1;
    MissionBuilt = 0;
    EnemyForceValue = 0;
    MessageCode = 0;
    RadarShown = 0;
    MissionScore = 0;

    // TurnLimit is left for LoadMission to set.
    for (int i = 1; i <= 2; ++i) {
        const std::uint8_t turnLimit = Objectives[i].TurnLimit;
        Objectives[i] = TObjective{};
        Objectives[i].TurnLimit = turnLimit;
    }

    DestroyedUnits.Fill(TDestroyedEntry{});
    LastKnownMarks.Fill(TLastKnownMark{});
    Objects.Clear();
}

// PlayerNation is zeroed here whatever GameMode is, so a nation chosen for a new campaign has to
// be stored after this call. ResetGameState then keeps it as long as GameMode is 3.
void ResetCampaignState() {
    Difficulty = 2;
    PlayerPP = 0;
    MissionScore = 0;
    EnemyPP = 0;
    Outcome = 0;
    PlayerNation = 0;
    CampaignState = TCampaignState{};
}
