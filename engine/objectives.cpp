/*
 * Judges the first objective in the player's phase and at the end of a turn, changes the owner of
 * map objects under units, and closes a finished game. The two victory checks set GameOver and
 * Outcome from unit records, objects, losses and the objective's counter. Arrivals feed them: a
 * capture flips an object's Owner, and a departing escort raises the counter. Outcome runs from 0
 * for defeat to 3 for the biggest victory, and a preset 100 ends the game at once. Captures also
 * rewrite the AiState of the group guarding the object's zone.
 */
#include "engine/objectives.h"

#include "engine/battle_view.h"
#include "engine/campaign.h"
#include "engine/cell_access.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/scenario.h"
#include "engine/score.h"
#include "engine/unit_types.h"

std::uint32_t GamesEnded = 0;

namespace {


// Visits ids base + 1 to base + count, leaving out the base itself; the LastUnitId test keeps a
// large count inside the table.
template <typename Fn>
void ForEachRecord(std::uint16_t base, int count, Fn fn) {
    for (int k = 1; k <= count && base + k <= LastUnitId; ++k) fn(static_cast<std::uint16_t>(base + k));
}

bool AnyActive(std::uint16_t base, int count) {
    bool any = false;
    ForEachRecord(base, count, [&](std::uint16_t id) { any = any || Units[id].Active != 0; });
    return any;
}

int ObjectCount() { return Objects.Count <= MaxObjects ? Objects.Count : MaxObjects; }

// Kinds 1, 3 and 5: the later the turn, the smaller the victory.
void ResultByTurn(const TObjective& goal) {
    GameOver = 1;
    // Each later test overwrites the one before, which needs MajorLimit <= VictoryLimit <=
    // MinorLimit. With limits 10, 15 and 20, turn 12 ends at 2 and turn 21 stays at 0.
    Outcome = 0;
    if (TurnNumber <= goal.MinorLimit) Outcome = 1;
    if (TurnNumber <= goal.VictoryLimit) Outcome = 2;
    if (TurnNumber <= goal.MajorLimit) Outcome = 3;
}

// Kinds 2 and 4: the more, the bigger the victory.
void ResultByCount(const TObjective& goal, int c) {
    // Here the limits must rise from minor to major: with 2, 4 and 6, a count of 5 gives 2.
    // GameOver is left to the caller.
    Outcome = 0;
    if (c >= goal.MinorLimit) Outcome = 1;
    if (c >= goal.VictoryLimit) Outcome = 2;
    if (c >= goal.MajorLimit) Outcome = 3;
}

// The escort test of both moments: the last turn played out by every unit
// that could act, or no escortable ship left.
bool EscortOver(const TObjective& goal) {
    bool noneLeft = true;
    bool allActed = true;
    ForEachRecord(Side1Base, Side1Count, [&](std::uint16_t id) {
        const TUnit& u = Units[id];
        if (u.Active == 0) return;
        if (u.Type == goal.UnitType) noneLeft = false;
        // A unit off the map (waiting to be placed) cannot act, so it
        // cannot hold the last turn open.
        if (u.Acted == 0 && u.X != 0) allActed = false;
    });
    // Ships that arrived are out of play as well, so noneLeft covers arrivals and losses alike;
    // the objective's counter tells them apart.
    return (TurnNumber == goal.TurnLimit && allActed) || noneLeft;
}

int CountLosses(std::uint8_t side, std::uint8_t type) {
    // Entry 0 carries the number of losses in its Type field; the losses themselves start at entry
    // 1.
    const int count = DestroyedUnits[0].Type <= 101 ? DestroyedUnits[0].Type : 101;
    int n = 0;
    for (int k = 1; k <= count; ++k) {
        if (DestroyedUnits[k].Side == side && DestroyedUnits[k].Type == type) ++n;
    }
    return n;
}

// The group that guards zone z: the first in use whose Zone is z.
int GroupOfZone(int z) {
    const int count = EnemyGroupCount <= MaxGroups ? EnemyGroupCount : MaxGroups;
    for (int g = 1; g <= count; ++g) {
        if (Groups[g].Zone == z) return g;
    }
    return 0;
}

}  // namespace

void CheckPlayerPhaseVictory() {
    // A close request during the fire wait has ended the game already.
    if (GameOver == 1 && CurrentBattleView().IsProgramClosing()) return;
    // GameOver is worked out afresh on each call, while Outcome keeps its value unless something
    // below sets it.
    GameOver = 0;
    if (Outcome == 100) {
        GameOver = 1;
        return;
    }
    // There is no return here, so the objective is still judged. When the last escort has just
    // left the map and no unit remains, the result comes from the counter instead of staying 0.
    if (!AnyActive(Side1Base, Side1Count)) {
        GameOver = 1;
        Outcome = 0;
    }
    const TObjective& goal = Objectives[1];
    switch (goal.Kind) {
        case 1: {
            bool enemyMajorLeft = false;
            for (int k = 1; k <= ObjectCount(); ++k) {
                if (Objects[k].Kind == 1 && Objects[k].Owner == 2) enemyMajorLeft = true;
            }
            if (!enemyMajorLeft) ResultByTurn(goal);
            break;
        }
        case 3:
            if (CountLosses(2, goal.UnitType) >= goal.UnitCount) ResultByTurn(goal);
            break;
        case 4:
            if (EscortOver(goal)) {
                GameOver = 1;
                ResultByCount(goal, goal.Counter);
            }
            break;
        case 5:
            if (!AnyActive(Side2Base, Side2Count)) ResultByTurn(goal);
            break;
        default:
            break;
    }
}

void CheckEndOfTurnVictory() {
    GameOver = 0;
    if (!AnyActive(Side1Base, Side1Count)) {
        GameOver = 1;
        Outcome = 0;
        return;
    }
    const TObjective& goal = Objectives[1];
    switch (goal.Kind) {
        case 1:
        case 3:
            // Success for these two kinds is judged in the player's phase, so getting here on the
            // last allowed turn means defeat.
            if (TurnNumber == goal.MinorLimit) {
                GameOver = 1;
                Outcome = 0;
            }
            break;
        case 2:
            // The hold ends once the last turn is played out, whatever the
            // computer's units did in it.
            if (TurnNumber >= goal.TurnLimit) {
                GameOver = 1;
                int held = 0;
                for (int k = 1; k <= ObjectCount(); ++k) {
                    if (Objects[k].Kind == 1 && Objects[k].Owner == 1) ++held;
                }
                ResultByCount(goal, held);
            }
            break;
        case 4:
            if (EscortOver(goal)) {
                GameOver = 1;
                ResultByCount(goal, goal.Counter);
            }
            break;
        case 5:
            if (TurnNumber >= goal.MinorLimit) {
                GameOver = 1;
                Outcome = AnyActive(Side2Base, Side2Count) ? 0 : 1;
            }
            break;
        default:
            break;
    }
}

void EndGame() {
    AddEventPoints(100, 0);
    if (GameMode == 3) {
        // The campaign stops on outcome 0 or 100, or when no playable position follows the current
        // one. Winning its last mission therefore sets Finished and still records the mission.
        if (Outcome == 0 || Outcome == 100 ||
            NextPlayablePosition(static_cast<std::uint8_t>(CampaignState.CampaignId),
                                 static_cast<std::uint8_t>(CampaignState.Position + 1)) == 0)
            CampaignState.Finished = 1;
        if (Outcome >= 1 && Outcome <= 3) RecordCampaignMission();
    }
    auto& view = CurrentBattleView();
    view.ClearInfoLines();
    view.CloseBattleWindow();
    ++GamesEnded;
    view.ShowEndOfGameWindow();
}

// The owner argument is the side holding the object now, not the side taking it. Victory is tested
// only after a capture from side 2, the one change that can complete objective kind 1. The rear
// record of a two-cell unit has its own cell and is tried separately.
void CheckObjectsUnderUnit(std::uint16_t id, std::uint8_t owner) {
    if (!IsValidId(id)) return;
    if (CaptureObjectAt(id, owner) && owner == 2 && Objectives[1].Kind == 1) CheckPlayerPhaseVictory();
    if (IsTwoCellType(Units[id].Type) && id + CompanionIdOffset <= LastUnitId) {
        if (CaptureObjectAt(static_cast<std::uint16_t>(id + CompanionIdOffset), owner) && owner == 2 &&
            Objectives[1].Kind == 1)
            CheckPlayerPhaseVictory();
    }
}

// Flips the objects on this record's cell that the given owner holds. The result tells whether one
// was found, even if a top unit of type 1 to 9 kept it from changing hands. The id indexes Units
// directly, so callers must check it first.
bool CaptureObjectAt(std::uint16_t id, std::uint8_t owner) {
    const TUnit& u = Units[id];
    const int t = u.Type;
    if ((t >= 1 && t <= 24) || (t >= 80 && t <= 99)) return false;
    if (u.X == 0) return false;
    // A rear cell takes the station for its unit.
    const bool rear = (id > Side1Base + CompanionIdOffset && id < Side2Base) || id > Side2Base + CompanionIdOffset;
    const auto unit = static_cast<std::uint16_t>(rear ? id - CompanionIdOffset : id);
    bool taken = false;
    for (int k = 1; k <= ObjectCount(); ++k) {
        TMapObject& o = Objects[k];
        if (o.Owner != owner || o.X != u.X || o.Y != u.Y) continue;
        if (owner == 1) {
            ToggleObjectOwner(k);
            if (Objectives[1].Kind == 1 || Objectives[1].Kind == 2) GroupHoldObject(k, unit);
        } else {
            const std::uint16_t top = Map[o.X][o.Y];
            const int topType = IsUnitWord(top) ? Units[top].Type : 0;
            if (!(topType >= 1 && topType <= 9)) {
                ToggleObjectOwner(k);
                if (o.Kind == 1 && (Objectives[1].Kind == 1 || Objectives[1].Kind == 2)) AlertObjectGroup(k);
            }
        }
        taken = true;
    }
    return taken;
}

void ToggleObjectOwner(int k) {
    if (!Objects.Entries.InRange(k)) return;
    TMapObject& o = Objects[k];
    // A reference into the cell's code, which must change together with Owner: side 2's code lies
    // 100 above side 1's. A code of 240 becomes 340 when lost and 240 again when retaken.
    std::uint16_t& code = CellCodeWord(o.X, o.Y);
    if (o.Owner == 1) {
        code = static_cast<std::uint16_t>(code + 100);
        o.Owner = 2;
        MessageCode = static_cast<std::uint8_t>(130 + k);
    } else if (o.Owner == 2) {
        // Liberated stays 1 after a later loss, so points are given for the first liberation and
        // not for retaking the object.
        if (o.Liberated == 0) AddEventPoints(o.Kind == 1 ? 10 : 20, 0);
        code = static_cast<std::uint16_t>(code - 100);
        o.Owner = 1;
        o.Liberated = 1;
        MessageCode = static_cast<std::uint8_t>(100 + k);
    }
    PaintCellTop(o.X, o.Y);
    CurrentBattleView().ShowMessageWindow();
}

void GroupHoldObject(int k, std::uint16_t id) {
    if (!Objects.Entries.InRange(k)) return;
    const int g = GroupOfZone(Objects[k].Zone);
    if (g == 0) return;
    // A member already holding a station keeps holding it: nothing leaves
    // that order for the rest of the mission.
    for (std::uint16_t member : Groups[g].Members) {
        if (IsValidId(member) && Units[member].Active != 0 && Units[member].AiState != 20)
            Units[member].AiState = 11;
    }
    // Done after the loop, so the arriving unit ends at 20 even if it is a member that was just
    // given 11.
    if (IsValidId(id)) Units[id].AiState = 20;
}

void AlertObjectGroup(int k) {
    if (!Objects.Entries.InRange(k)) return;
    const int g = GroupOfZone(Objects[k].Zone);
    if (g == 0) return;
    // Destroyed members stay in their slots: walk all four, by Active.
    bool anyActive = false;
    for (std::uint16_t member : Groups[g].Members) {
        if (IsValidId(member) && Units[member].Active != 0) anyActive = true;
    }
    if (!anyActive) return;
    for (std::uint16_t member : Groups[g].Members) {
        if (IsValidId(member) && Units[member].Active != 0 && Units[member].AiState != 20)
            Units[member].AiState = 12;
    }
}

// Tests a single object, the highest-numbered one of kind 1 in the unit's zone: if objects 2 and 5
// both match, standing on 2 does nothing.
void HoldObjectIfReached(std::uint16_t id) {
    const TUnit& u = Units[id];
    int last = 0;
    for (int k = 1; k <= ObjectCount(); ++k) {
        if (Objects[k].Kind == 1 && Objects[k].Zone == u.Zone) last = k;
    }
    if (last == 0) return;
    if (Objects[last].X == u.X && Objects[last].Y == u.Y && (Objectives[1].Kind == 1 || Objectives[1].Kind == 2))
        GroupHoldObject(last, id);
}

bool IsEscortAtDestination(std::uint16_t id) {
    if (!IsPlayerUnit(id)) return false;
    const TObjective& goal = Objectives[1];
    const TUnit& u = Units[id];
    if (u.Type != goal.UnitType || !Objects.Entries.InRange(goal.TargetObject)) return false;
    const TMapObject& o = Objects[goal.TargetObject];
    return u.X != 0 && o.X == u.X && o.Y == u.Y;
}

void RemoveEscortedShip(std::uint16_t id) {
    AddEventPoints(50, 0);
    ++Objectives[1].Counter;
    TUnit& u = Units[id];
    CurrentBattleView().DrawUnitInfo(id, false);
    // The corner parts must go while the record still has its cell, because LeavePlay moves it to
    // (0, 0). Odd facings are the diagonal ones.
    if (IsTwoCellType(u.Type) && (u.Facing & 1) != 0) UpdateDiagonalOverhang(id, true);
    LeavePlay(id);
    if (IsTwoCellType(u.Type) && id + CompanionIdOffset <= LastUnitId)
        LeavePlay(static_cast<std::uint16_t>(id + CompanionIdOffset));
}
