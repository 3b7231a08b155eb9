/*
 * Runs the radar scans of both sides and what follows from them. RadarScan walks the 7 by 7 square
 * round a unit, gathers enemy front ids in Contacts and hands them to ProcessContacts. For a
 * player unit that reports new contacts and handles window messages until FireAtContact takes the
 * shot; for a computer unit it sorts the list, fires at once and stores the contacts in
 * SightedPlayerUnits. OrderMode links the wait with the shot: it is 2 while waiting, and any other
 * value ends the wait. HideEnemyUnits later swaps seen units for last-known marks.
 */
#include "engine/radar.h"

#include "engine/battle_view.h"
#include "engine/cell_access.h"
#include "engine/combat.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/scenario.h"
#include "engine/unit_types.h"
#include "platform/rtl/paths.h"

Array<std::uint16_t, 0, MaxContacts> Contacts;
TSightedUnits SightedPlayerUnits;
bool FireWaitInterrupted = false;

namespace {

bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

const TRadarMask& PatternOf(const TUnit& u) { return RadarPatterns[RadarPatternIndex(u.Radar)]; }

// Whether a scanner of type s detects a unit of type t at all.
bool Detects(int s, int t) {
    if (IsStealthShip(t) && !AntiStealthTypes[s]) return false;
    if (IsAircraft(t) && !AirDetectorTypes[s]) return false;
    if (IsInstallation(t) && IsStealthShip(s)) return false;
    return true;
}

// Lists each detected unit once, under its front id: both halves of a two-cell unit may lie in the
// pattern, and a rear id of base + CompanionIdOffset + 3 becomes base + 3 before the duplicate
// check. A full list drops further contacts.
void AddContact(std::uint16_t scanner, std::uint16_t w, bool scannerIsComputer) {
    if (!Detects(Units[scanner].Type, Units[w].Type)) return;
    const std::uint16_t base = scannerIsComputer ? Side1Base : Side2Base;
    if (w > base + CompanionIdOffset) w = static_cast<std::uint16_t>(w - CompanionIdOffset);
    const int count = Contacts[0];
    for (int k = 1; k <= count; ++k) {
        if (Contacts[k] == w) return;
    }
    if (count >= MaxContacts) return;
    Contacts[count + 1] = w;
    Contacts[0] = static_cast<std::uint16_t>(count + 1);
}

// Writes a new code for a cell and paints it.
void RewriteCell(int x, int y, std::uint16_t w, std::uint16_t code) {
    CellCodeWord(x, y) = code;
    auto& view = CurrentBattleView();
    if (IsUnitWord(w)) {
        view.DrawUnit(w);
    } else {
        view.DrawCell(code, x, y);
    }
}

// Raises the cell's sight level by a table indexed with the old level; none of the tables lowers
// it. A plain scanner turns 0 into 1 and keeps 1 to 4; an anti-stealth scanner turns 0 and 1 into
// 2, and 3 into 4.
void RevealCell(int x, int y, std::uint16_t w, std::uint8_t /*patternValue*/, std::uint16_t scanner) {
    DecodeCellCode(x, y);
    const TCellInfo info = CellInfo;
    const int s = Units[scanner].Type;
    const bool antiStealth = AntiStealthTypes[s];
    static constexpr int kPlain[5] = {1, 1, 2, 3, 4};
    static constexpr int kAntiStealth[5] = {2, 2, 2, 4, 4};
    static constexpr int kAirOnObject[5] = {3, 3, 4, 3, 4};
    const int old = info.Sight <= 4 ? info.Sight : 4;
    int level = antiStealth ? kAntiStealth[old] : kPlain[old];
    // On an object cell an air detector's table replaces the level chosen above, so an old level
    // of 2 becomes 4 and an old 0 becomes 3.
    if (info.ObjectCell == 1 && AirDetectorTypes[s]) level = kAirOnObject[old];
    RewriteCell(x, y, w, MakeCellCode(info.Tile, 0, level, info.OverhangCount));
}

// Sets the sight to 0 whatever level it had, so a cell that another unit also covers goes dark too
// until it is scanned again.
void ConcealCell(int x, int y, std::uint16_t w, std::uint8_t /*patternValue*/, std::uint16_t /*scanner*/) {
    DecodeCellCode(x, y);
    RewriteCell(x, y, w, MakeCellCode(CellInfo.Tile, 0, 0, CellInfo.OverhangCount));
}

// The fire wait of a player unit: the player shoots from inside the window
// messages; the wait ends with the shot, or when the program closes.
void RunFireWait(std::uint16_t id) {
    auto& view = CurrentBattleView();
    // With no battle window on the screen nobody can shoot.
    if (!view.IsBattleWindowActive()) return;
    // GamesEnded is compared with this copy because the messages handled below can end the game
    // while this wait is still running.
    const std::uint32_t gamesEnded = GamesEnded;
    for (;;) {
        if (Units[id].Fire == 0) return;
        // Set anew on each round, since FireAtContact puts it back to 1 after a shot and the unit
        // may have shots left for another contact.
        OrderMode = 2;
        view.SetHQEnabled(false);
        while (OrderMode == 2 && !view.IsProgramClosing() && GamesEnded == gamesEnded) view.ProcessMessages();
        if (view.IsProgramClosing() || GamesEnded != gamesEnded) {
            OrderMode = 1;
            FireWaitInterrupted = true;
            return;
        }
        if (Units[id].Fire == 0) return;
        bool targetLeft = false;
        for (int k = 1; k <= Contacts[0]; ++k) {
            const TUnit& c = Units[Contacts[k]];
            if (c.Type > 0 && c.X > 0) targetLeft = true;
        }
        if (!targetLeft) return;
    }
}

}  // namespace

void RadarScan(std::uint16_t id, std::uint8_t mode) {
    OrderMode = 1;
    NewContactSeen = 0;
    FireWaitInterrupted = false;
    if (!IsValidId(id)) return;
    const TUnit& u = Units[id];
    if (u.Active == 0) return;
    Contacts.Fill(0);

    const bool computer = id > Side2Base;
    int cx = u.X;
    int cy = u.Y;
    // A computer aircraft scans round its target cell, not round the cell in X and Y.
    if (computer && IsAircraft(u.Type)) {
        cx = u.TargetX;
        cy = u.TargetY;
    }
    const TRadarMask& pattern = PatternOf(u);
    auto& view = CurrentBattleView();
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            // Near an edge part of the square lies outside the map, so this test has to come
            // before Map is read.
            if (pattern[dx][dy] == 0 || !OnMap(x, y)) continue;
            const std::uint16_t w = Map[x][y];
            if (computer) {
                if (w > Side1Base && w < Side2Base) AddContact(id, w, true);
            } else if (mode == 1) {
                // Ids Side1Base + 91 to 99 lie in the player's id range but count as targets for
                // the player's scan.
                if (w > Side2Base || (w > Side1Base + 90 && w < Side1Base + 100)) AddContact(id, w, false);
                RevealCell(x, y, w, pattern[dx][dy], id);
                view.ShowCell(x, y);
            } else {
                ConcealCell(x, y, w, pattern[dx][dy], id);
                view.ShowCell(x, y);
            }
        }
    }
    if (mode == 1) {
        view.DrawRadarCircle(id);
        if (!computer) {
            if (!IsInstallation(u.Type)) WaitMilliseconds(250);
            RadarShown = 1;
        }
    }
    if (Contacts[0] > 0) ProcessContacts(id);
}

void ProcessContacts(std::uint16_t id) {
    if (id < Side2Base) {
        for (int k = 1; k <= Contacts[0]; ++k) ReportNewContact(Contacts[k]);
        RunFireWait(id);
        return;
    }
    if (Contacts[0] >= 2) SortContactsByPriority();
    TUnit& scanner = Units[id];
    for (int k = 1; k <= Contacts[0] && scanner.Fire > 0; ++k) {
        const std::uint16_t target = Contacts[k];
        bool first = true;
        // Repeats until the target is out of play or the shots are spent, so it relies on
        // FireAtUnit to bring one of the two about.
        while (scanner.Fire > 0 && Units[target].Active != 0) {
            FireAtUnit(id, target);
            if (first) ShowAttackInfo(id, target);
            first = false;
        }
    }
    RememberContacts();
}

// Builds the order by picking n times from a shrinking list. If either objective names a target
// object, contacts of the objectives' unit types come first, the latest of them leading; then
// follows the highest type number, the earliest on a tie. Without favoured types, contacts of
// types 5, 9, 9 come out as second, third, first.
void SortContactsByPriority() {
    const int n = Contacts[0];
    const TObjective& a = Objectives[1];
    const TObjective& b = Objectives[2];
    const bool escortFirst = a.TargetObject > 0 || b.TargetObject > 0;
    auto favoured = [&](std::uint16_t id) {
        const int t = Units[id].Type;
        return escortFirst && (t == a.UnitType || t == b.UnitType);
    };
    Array<std::uint16_t, 1, MaxContacts> left;
    int leftCount = n;
    for (int k = 1; k <= n; ++k) left[k] = Contacts[k];
    Array<std::uint16_t, 1, MaxContacts> order;
    for (int p = 1; p <= n; ++p) {
        int pick = 0;
        for (int k = 1; k <= leftCount; ++k) {
            if (favoured(left[k])) pick = k;  // the latest such contact
        }
        if (pick == 0) {
            pick = 1;
            for (int k = 2; k <= leftCount; ++k) {
                if (Units[left[k]].Type > Units[left[pick]].Type) pick = k;  // the earliest on a tie
            }
        }
        order[p] = left[pick];
        // Closing the gap keeps the rest in scan order, which the tie rules depend on.
        for (int k = pick; k < leftCount; ++k) left[k] = left[k + 1];
        --leftCount;
    }
    for (int p = 1; p <= n; ++p) Contacts[p] = order[p];
}

void RememberContacts() {
    for (int k = 1; k <= Contacts[0]; ++k) {
        const std::uint16_t id = Contacts[k];
        if (Units[id].X == 0) continue;
        bool held = false;
        int freeSlot = 0;
        for (int s = 1; s <= SightedSlots; ++s) {
            if (SightedPlayerUnits.Slots[s] == id) held = true;
            if (freeSlot == 0 && SightedPlayerUnits.Slots[s] == 0) freeSlot = s;
        }
        // With all slots taken a new contact is dropped, and Count stays as it is.
        if (held || freeSlot == 0) continue;
        SightedPlayerUnits.Slots[freeSlot] = id;
        ++SightedPlayerUnits.Count;
    }
}

void ReportNewContact(std::uint16_t id) {
    TUnit& u = Units[id];
    if (u.Active == 0 || u.Visible != 0) return;
    auto& view = CurrentBattleView();
    view.DrawRadarCircle(SelectedUnit);
    NewContactSeen = 1;
    u.Visible = 1;
    view.DrawUnit(id);
    view.ShowCell(u.X, u.Y);
    view.DrawMiniMapCells(0, 0, u.X, u.Y);
    if (IsTwoCellType(u.Type)) {
        const std::uint16_t rearId = static_cast<std::uint16_t>(id + CompanionIdOffset);
        TUnit& rear = Units[rearId];
        rear.Visible = 1;
        view.DrawUnit(rearId);
        view.ShowCell(rear.X, rear.Y);
        view.DrawMiniMapCells(0, 0, rear.X, rear.Y);
        if ((u.Facing & 1) != 0) UpdateDiagonalOverhang(id, false);
    }
    view.DrawRadarCircle(SelectedUnit);
    view.InsertInfoLine(0, "New contact: " + UnitTypes[u.Type].Code.str() + " " + Trim(u.Name.str()));
}

// Returns the marked code, leaves writing it to the caller, and stores the old tile for
// ClearLastKnownMarks. A cell code is the tile times 100 plus two digits of other state: from 4537
// the marked code keeps 37 and the list remembers tile 45. When the cell takes no mark or the list
// is full, the code comes back unchanged.
std::uint16_t MarkLastKnownPosition(std::uint16_t id) {
    const TUnit& u = Units[id];
    DecodeCellCode(u.X, u.Y);
    const std::uint16_t code = CellCodeWord(u.X, u.Y);
    const int markTile = UnitTypes[u.Type].MarkTile;
    // Station cells keep their tile, and so do types that leave no mark.
    if ((CellInfo.StationKind >= 1 && CellInfo.StationKind <= 4) || markTile == 0) return code;
    auto& count = LastKnownMarks[0].X;
    if (count >= MaxLastKnownMarks) return code;
    ++count;
    LastKnownMarks[count].X = u.X;
    LastKnownMarks[count].Y = u.Y;
    LastKnownMarks[count].Tile = static_cast<std::uint16_t>(CellInfo.Tile);
    return static_cast<std::uint16_t>((markTile + LastKnownTileOffset) * 100 + code % 100);
}

void ClearLastKnownMarks() {
    const int count = LastKnownMarks[0].X <= MaxLastKnownMarks ? LastKnownMarks[0].X : MaxLastKnownMarks;
    // Newest first: when units stood stacked on one cell, a later mark holds
    // an earlier one's marker as its tile, and the earliest the real tile.
    for (int k = count; k >= 1; --k) {
        const TLastKnownMark& mark = LastKnownMarks[k];
        if (!OnMap(mark.X, mark.Y)) continue;
        std::uint16_t& code = CellCodeWord(mark.X, mark.Y);
        // Only the tile is put back; the last two digits stay as they are now, so a sight level
        // changed since the marking survives.
        code = static_cast<std::uint16_t>(mark.Tile * 100 + code % 100);
        PaintCellTop(mark.X, mark.Y);
    }
    LastKnownMarks.Fill(TLastKnownMark{});
}

void HideEnemyUnits() {
    // Old marks go first, which puts the real tiles back and empties the list; otherwise a new
    // mark could store an old marker as its tile.
    ClearLastKnownMarks();
    auto& view = CurrentBattleView();
    for (int k = 1; k <= Side2Count && Side2Base + k <= LastUnitId; ++k) {
        const auto id = static_cast<std::uint16_t>(Side2Base + k);
        TUnit& u = Units[id];
        if (u.Active == 0 || u.Visible == 0) continue;
        if (IsAircraft(u.Type) || IsInstallation(u.Type)) continue;
        u.Visible = 0;
        if (u.X != 0) {
            // The mark goes into the cell's own code, wherever in a stack it lives.
            CellCodeWord(u.X, u.Y) = MarkLastKnownPosition(id);
            DrawCoveredCell(id);
            view.DrawMiniMapCells(u.X, u.Y, 0, 0);
        }
        if (IsTwoCellType(u.Type) && id + CompanionIdOffset <= LastUnitId) {
            const auto rearId = static_cast<std::uint16_t>(id + CompanionIdOffset);
            TUnit& rear = Units[rearId];
            rear.Visible = 0;
            if (rear.X != 0) {
                // The rear cell is repainted without a mark of its own; only the front cell can
                // carry one.
                DrawCoveredCell(rearId);
                view.DrawMiniMapCells(rear.X, rear.Y, 0, 0);
            }
            if ((u.Facing & 1) != 0) UpdateDiagonalOverhang(id, false);
        }
    }
}

bool CanDetect(std::uint16_t scanner, std::uint16_t target) {
    if (!IsValidId(scanner) || !IsValidId(target)) return false;
    const TUnit& s = Units[scanner];
    const TUnit& t = Units[target];
    if (!Detects(s.Type, t.Type)) return false;
    const int dx = t.X - s.X;
    const int dy = t.Y - s.Y;
    // The offsets index the pattern, which covers -3 to 3, so this test has to come before the
    // lookup.
    if (dx < -3 || dx > 3 || dy < -3 || dy > 3) return false;
    if (!OnMap(t.X, t.Y)) return false;
    return PatternOf(s)[dx][dy] != 0;
}

bool FireAtContact(std::uint16_t target) {
    if (OrderMode != 2 || !IsValidId(SelectedUnit) || !IsValidId(target)) return false;
    const bool enemyId = target > Side2Base || (target >= Side1Base + 91 && target <= Side1Base + 99);
    if (!enemyId || Units[target].Visible == 0) return false;
    // Contacts lists front ids, so a rear id is turned into its front for the lookup; CanDetect
    // below still judges the clicked half by its own cell.
    const std::uint16_t front =
        target > Side2Base + CompanionIdOffset ? static_cast<std::uint16_t>(target - CompanionIdOffset) : target;
    bool listed = false;
    for (int k = 1; k <= Contacts[0]; ++k) {
        if (Contacts[k] == front) listed = true;
    }
    if (!listed || !CanDetect(SelectedUnit, target) || Units[SelectedUnit].Fire == 0) return false;
    FireAtUnit(SelectedUnit, target);
    // Leaving mode 2 ends the message loop in RunFireWait, which then checks for shots and targets
    // left.
    OrderMode = 1;
    CurrentBattleView().SetHQEnabled(true);
    return true;
}
