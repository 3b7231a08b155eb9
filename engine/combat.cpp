/*
 * Carries out one shot and its consequences. FireAtUnit maps a rear record to its front, takes a
 * shield point, animates the hit, spends Fire and, when no shield is left, passes the front record
 * to DestroyUnit. RecordAttackKind packs the weapon kinds that hit a unit into the decimal digits
 * of AttackedBy, and ShowAttackInfo reads those digits back, so a hit has to be recorded before it
 * can be reported. DestroyUnit keeps the shared lists in step: sighted units, computer groups and
 * the tally of losses.
 */
#include "engine/combat.h"

#include <string>

#include "engine/battle_view.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/radar.h"
#include "engine/score.h"
#include "engine/sound_effects.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "platform/rtl/paths.h"

namespace {


// The type's code and a blank, at most four characters together.
std::string CodePrefix(const TUnit& u) { return (UnitTypes[u.Type].Code.str() + " ").substr(0, 4); }

}  // namespace

// Facing 0 points along +x and the numbers rise through +y (2), -x (4) and -y (6), with the
// diagonals odd. Just the signs count, so (5, 1) and (1, 1) both give 1.
int FacingToward(int dx, int dy) {
    if (dx > 0) return dy < 0 ? 7 : (dy == 0 ? 0 : 1);
    if (dx < 0) return dy < 0 ? 5 : (dy == 0 ? 4 : 3);
    if (dy < 0) return 6;
    if (dy > 0) return 2;
    return -1;
}

int PauseAfterShot(int attackerType, bool destroyed) {
    // Destruction outranks the attacker's type: a type 75 shot that otherwise waits 1000 ms waits
    // 1560 here.
    if (destroyed) return 1560;
    const int t = attackerType;
    if (IsStealthShip(t)) return 1080;
    if (t >= 20 && t <= 39) return 322;
    if (t >= 40 && t <= 49) return 466;
    if (t >= 50 && t <= 59) return 416;
    if (t >= 60 && t <= 69) return 484;
    if (t >= 70 && t <= 89) return 1000;
    if (IsInstallation(t)) return 420;
    // Transporters and auxiliaries have no fire of their own; should data
    // ever give them some, their shots pause like the gun ships'.
    return 322;
}

void TurnTowardTarget(std::uint16_t id, std::uint8_t fromX, std::uint8_t fromY, std::uint8_t toX, std::uint8_t toY) {
    const int wanted = FacingToward(toX - fromX, toY - fromY);
    TUnit& u = Units[id];
    if (wanted < 0 || wanted == u.Facing % 8) return;
    const int f = u.Facing % 8;
    int steps = 0;
    int sense = 0;
    // Turning up is tried for up to four steps, then down for up to three, so the shorter way wins
    // and a half turn goes up. From 7 to 1 it finds two steps up; from 1 to 6, three steps down.
    for (int k = 1; k <= 4 && sense == 0; ++k) {
        if ((f + k) % 8 == wanted) {
            steps = k;
            sense = 1;
        }
    }
    for (int k = 1; k <= 3 && sense == 0; ++k) {
        if ((f - k + 8) % 8 == wanted) {
            steps = k;
            sense = -1;
        }
    }
    auto& view = CurrentBattleView();
    for (int k = 1; k <= steps; ++k) {
        u.Facing = static_cast<std::uint8_t>((f + sense * k + 8) % 8);
        view.DrawUnit(id);
        view.ShowCell(u.X, u.Y);
        WaitMilliseconds(120);
    }
}

void RecordAttackKind(std::uint16_t attacker, std::uint16_t target) {
    const int a = Units[attacker].Type;
    TUnit& t = Units[target];
    // Each digit has its own class: units 3 for stealth, tens 2 for ships, hundreds 1 for
    // aircraft. A unit hit by a ship and then by a fighter goes from 0 to 20 to 120; all three
    // give 123, which fits the byte.
    int hundreds = t.AttackedBy / 100 % 10;
    int tens = t.AttackedBy / 10 % 10;
    int units = t.AttackedBy % 10;
    if (IsStealthShip(a)) {
        units = 3;
    } else if (a >= 20 && a <= 69) {
        tens = 2;
    } else if (a >= 70 && a <= 89) {
        hundreds = 1;
    } else if (IsInstallation(a)) {
        if (IsPlayerUnit(target)) t.ArtilleryAttacked = 4;
    }
    t.AttackedBy = static_cast<std::uint8_t>(hundreds * 100 + tens * 10 + units);
}

void ShowAttackInfo(std::uint16_t attacker, std::uint16_t target) {
    const int a = Units[attacker].Type;
    const TUnit& t = Units[target];
    const int hundreds = t.AttackedBy / 100 % 10;
    const int tens = t.AttackedBy / 10 % 10;
    const int units = t.AttackedBy % 10;
    const char* kind = nullptr;
    // The report depends on the digit for the attacker's class, so an earlier hit by another unit
    // of that class is enough to show it.
    bool shown = false;
    if (IsStealthShip(a)) {
        kind = " stealth ", shown = units > 0;
    } else if (a >= 20 && a <= 34) {
        kind = " ship ", shown = tens > 0;
    } else if (IsWarStar(a)) {
        kind = " WarStar ", shown = tens > 0;
    } else if (a >= 40 && a <= 69) {
        kind = " ship ", shown = tens > 0;
    } else if (a >= 70 && a <= 81) {
        kind = " fighter ", shown = hundreds > 0;
    } else if (a >= 82 && a <= 85) {
        kind = " interceptor ", shown = hundreds > 0;
    } else if (a >= 86 && a <= 89) {
        kind = " bomber ", shown = hundreds > 0;
    } else if (IsInstallation(a)) {
        kind = " artillery ", shown = t.ArtilleryAttacked > 0;
    }
    // Types without a weapon of their own name no kind of attack.
    if (kind == nullptr || !shown) return;
    auto& view = CurrentBattleView();
    view.InsertInfoLine(0, CodePrefix(t) + Trim(t.Name.str()));
    const std::string under = (std::string(10, ' ') + "-under" + kind).substr(0, 33);
    view.InsertInfoLine(1, (under + "attack").substr(0, 39));
}

void FireAtUnit(std::uint16_t attacker, std::uint16_t target) {
    if (!IsValidId(attacker) || !IsValidId(target)) return;
    // A rear record lies CompanionIdOffset above its front within the same side's id range.
    // Shield, wait count and destruction belong to the front, while clicked keeps the half that
    // was aimed at for the drawing.
    const bool rear = (target > Side1Base + CompanionIdOffset && target < Side2Base) ||
                      target > Side2Base + CompanionIdOffset;
    const auto hitId = static_cast<std::uint16_t>(rear ? target - CompanionIdOffset : target);
    const std::uint16_t clicked = target;
    TUnit& a = Units[attacker];
    TUnit& h = Units[hitId];
    auto& view = CurrentBattleView();

    CenterViewOn(hitId);
    if (IsArtillery(a.Type)) TurnTowardTarget(attacker, a.X, a.Y, h.X, h.Y);

    if (h.Shield > 0) --h.Shield;
    const bool destroyed = h.Shield == 0;
    PlaySoundEffect(destroyed ? 250 : static_cast<std::uint8_t>(a.Type + 100));

    const bool twoCell = IsTwoCellType(h.Type);
    const auto other = static_cast<std::uint16_t>(clicked == hitId ? hitId + CompanionIdOffset : hitId);
    for (int f = 1; f <= 5; ++f) {
        view.DrawRadarCircle(attacker);
        view.DrawUnit(clicked);
        // A surviving target shows frames 0 to 4, a destroyed one 5 to 9; the other half of a
        // destroyed two-cell unit runs one frame behind, 4 to 8.
        view.DrawExplosionFrame(destroyed ? f + 4 : f - 1);
        view.ShowCell(Units[clicked].X, Units[clicked].Y);
        if (twoCell) {
            view.DrawUnit(other);
            if (destroyed) view.DrawExplosionFrame(f + 3);
            view.ShowCell(Units[other].X, Units[other].Y);
        }
        view.DrawRadarCircle(attacker);
        WaitMilliseconds(60);
    }
    view.DrawRadarCircle(attacker);
    view.DrawUnit(clicked);
    view.ShowCell(Units[clicked].X, Units[clicked].Y);
    if (twoCell) {
        view.DrawUnit(other);
        view.ShowCell(Units[other].X, Units[other].Y);
    }
    view.DrawRadarCircle(attacker);

    if (a.Fire > 0) --a.Fire;
    h.WaitCount = 100;
    RecordAttackKind(attacker, hitId);
    if (destroyed) {
        view.DrawRadarCircle(attacker);
        DestroyUnit(hitId);
        view.DrawRadarCircle(attacker);
    }
    if (IsPlayerUnit(attacker)) {
        if (GroupMode == 0) {
            view.DrawUnitStatBar(attacker, 1, 100);
            if (h.Active != 0) view.DrawUnitStatBar(hitId, 2, 100);
        } else {
            view.DrawUnitInfo(attacker, true);
            if (h.Active != 0) view.DrawUnitInfo(hitId, true);
        }
    }
    if (IsPlayerUnit(hitId)) WaitMilliseconds(PauseAfterShot(a.Type, destroyed));
}

void DestroyUnit(std::uint16_t id) {
    if (!IsValidId(id)) return;
    TUnit& u = Units[id];
    const bool player = IsPlayerUnit(id);
    auto& view = CurrentBattleView();

    AddEventPoints(player ? 40 : 30, u.Type);
    if (player) {
        view.InsertInfoLine(0, CodePrefix(u) + Trim(u.Name.str()) + "     destroyed at " + std::to_string(u.X) +
                                   "-" + std::to_string(u.Y));
    }
    view.DrawUnitInfo(id, false);
    const bool twoCell = IsTwoCellType(u.Type);
    // This has to come before LeavePlay, while the position and the odd (diagonal) facing are
    // still in the record.
    if (twoCell && (u.Facing & 1) != 0) UpdateDiagonalOverhang(id, true);

    if (id < Side2Base && SightedPlayerUnits.Count > 0) {
        for (int s = 1; s <= SightedSlots; ++s) {
            if (SightedPlayerUnits.Slots[s] != id) continue;
            SightedPlayerUnits.Slots[s] = 0;
            if (SightedPlayerUnits.Count > 0) --SightedPlayerUnits.Count;
        }
    }

    // Type and Group are read again below, so LeavePlay must leave them in the record.
    LeavePlay(id);

    if (!player && !IsInstallation(u.Type) && Groups.InRange(u.Group)) {
        TAiGroup& g = Groups[u.Group];
        if (g.MemberCount > 0) --g.MemberCount;
        // The fallen unit's id stays in Members until the last member is gone, so code that walks
        // the list has to check Active.
        if (g.MemberCount == 0) {
            g.Sector = 0;
            g.Zone = 0;
            g.SectorKind = 'H';
            g.Members.Fill(0);
            g.Turns = 0;
            g.TurnsInZone = 0;
        }
    }

    if (twoCell && id + CompanionIdOffset <= LastUnitId) LeavePlay(static_cast<std::uint16_t>(id + CompanionIdOffset));

    if (!IsInstallation(u.Type)) {
        // Entry 0 holds the number of entries in its Type field. A fifth loss raises it from 4 to
        // 5 and fills entry 5; once the limit is reached, further losses are dropped.
        auto& count = DestroyedUnits[0].Type;
        if (count < MaxDestroyedUnits) {
            ++count;
            DestroyedUnits[count].Type = u.Type;
            DestroyedUnits[count].Side = player ? 1 : 2;
        }
    }
    if (player) view.DrawUnitStatusStrip();
}
