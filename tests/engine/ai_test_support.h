#pragma once
// Ground for the computer opponent's tests: zones with sectors drawn by
// hand, groups put together from units, the map invariant as a message,
// and a scripted player that plays whole missions through the turn cycle.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ai_zones.h"
#include "engine/battle_view.h"
#include "engine/cell_access.h"
#include "engine/converging.h"
#include "engine/enemy_phase.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/turn_cycle.h"
#include "engine/unit_factory.h"
#include "tests/engine/rules_support.h"
#include "tests/engine/scripted_aim.h"

// The first place where the map and the unit records disagree, or "".
// Every active unit on the map is reached from its cell's Map word through
// the stack; every id met there is an active unit on that cell; overhang
// counts equal the slots in use; group members are computer units.
inline std::string FindInvariantBreak() {
    for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) {
        const TUnit& u = Units[id];
        if (u.Active == 0 || u.X == 0) continue;
        if (u.X > MapWidth || u.Y > MapHeight || u.Y == 0)
            return "unit " + std::to_string(id) + " off the map at " + std::to_string(u.X) + "," + std::to_string(u.Y);
        bool reached = false;
        std::uint16_t w = Map[u.X][u.Y];
        for (int depth = 0; IsUnitWord(w) && depth < 400; ++depth) {
            if (w == id) reached = true;
            w = Units[w].Background;
        }
        if (!reached)
            return "unit " + std::to_string(id) + " lost from " + std::to_string(u.X) + "," + std::to_string(u.Y);
    }
    for (int x = 1; x <= MapWidth; ++x) {
        for (int y = 1; y <= MapHeight; ++y) {
            std::uint16_t w = Map[x][y];
            for (int depth = 0; IsUnitWord(w); ++depth) {
                if (depth >= 400) return "cycle at " + std::to_string(x) + "," + std::to_string(y);
                const TUnit& u = Units[w];
                // A rear record is in play while its front is.
                const bool rear = (w > Side1Base + 100 && w <= Side1Base + 200) || w > Side2Base + 100;
                const TUnit& owner = rear ? Units[w - CompanionIdOffset] : u;
                if (owner.Active == 0 || u.X != x || u.Y != y)
                    return "stale id " + std::to_string(w) + " at " + std::to_string(x) + "," + std::to_string(y) +
                           " (active " + std::to_string(owner.Active) + ", at " + std::to_string(u.X) + "," +
                           std::to_string(u.Y) + ")";
                w = u.Background;
            }
            const int slots = (OverlayMap[x][y] / 100 != 0) + (OverlayMap[x][y] % 100 != 0);
            if (CodeOverhang(CellCodeWord(x, y)) != slots)
                return "overhang count at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    for (int g = 1; g <= MaxGroups; ++g) {
        if (Groups[g].MemberCount > 4) return "group " + std::to_string(g) + " count";
        for (int m = 1; m <= 4; ++m) {
            const std::uint16_t id = Groups[g].Members[m];
            if (id != 0 && (id <= Side2Base || id > Side2Base + LastComputerRecord))
                return "group " + std::to_string(g) + " member " + std::to_string(id);
        }
    }
    return "";
}

class AiTest : public RulesTest {
protected:
    AiTest() {
        for (auto& zone : Zones) zone = TZone{};
        MissionZoneCount = 0;
        EnemyGroupCount = 0;
        MissionRecord = TScenarioRecord{};
        TurnNumber = 1;
        AiBusy = 0;
        SetMapSize(40, 40);
        // Waits end at their second reading of the clock.
        clock.clock.SetStepPerRead(5000);
    }

    // A mission zone (5 and up) with the given links.
    static void MissionZone(int z, int size, int x, int y, std::initializer_list<int> links = {}, int station = 0) {
        TZone& zone = Zones[z];
        zone = TZone{};
        zone.Size = static_cast<std::uint8_t>(size);
        zone.X = static_cast<std::uint8_t>(x);
        zone.Y = static_cast<std::uint8_t>(y);
        zone.ObjectIndex = static_cast<std::uint8_t>(station);
        int k = 1;
        for (int link : links) zone.Links[k++] = static_cast<std::uint8_t>(link);
        if (z - 4 > MissionZoneCount) MissionZoneCount = static_cast<std::uint8_t>(z - 4);
    }
    static void HomeZone(int z, int x, int y, std::initializer_list<int> links = {}) {
        TZone& zone = Zones[z];
        zone = TZone{};
        zone.X = static_cast<std::uint8_t>(x);
        zone.Y = static_cast<std::uint8_t>(y);
        zone.Side = 2;
        int k = 1;
        for (int link : links) zone.Links[k++] = static_cast<std::uint8_t>(link);
    }
    // Sector s of zone z: a kind, a capacity, line ends (x1, y1)-(x2, y2)
    // for line 1 and the same line shifted by a row ('H') or column ('V')
    // for lines 2 and 3.
    static void Sector(int z, int s, char kind, int capacity, int x1, int y1, int x2, int y2, int group = 0) {
        TSector& sector = Zones[z].Sectors[s];
        sector = TSector{};
        sector.Kind = kind;
        sector.Capacity = static_cast<std::uint8_t>(capacity);
        sector.Group = static_cast<std::uint8_t>(group);
        for (int l = 1; l <= 3; ++l) {
            const int sx = kind == 'V' ? (l - 1) * 2 : 0;
            const int sy = kind == 'H' ? (l - 1) * 2 : 0;
            sector.Lines[l] = TSectorLine{0, x1 + sx, y1 + sy, x2 + sx, y2 + sy, 3};
        }
        if (Zones[z].SectorCount < s) Zones[z].SectorCount = static_cast<std::uint8_t>(s);
    }
    // Group g of the given members, in zone z.
    static void Group(int g, int z, std::initializer_list<std::uint16_t> members) {
        TAiGroup& group = Groups[g];
        group = TAiGroup{};
        group.Number = static_cast<std::uint8_t>(g);
        group.Zone = static_cast<std::uint8_t>(z);
        group.PrevZone = group.Zone;
        int m = 1;
        for (std::uint16_t id : members) {
            group.Members[m++] = id;
            ++group.MemberCount;
            Units[id].Group = static_cast<std::uint8_t>(g);
            Units[id].Zone = static_cast<std::uint8_t>(z);
        }
        if (EnemyGroupCount < g) EnemyGroupCount = static_cast<std::uint8_t>(g);
    }
    // A station entry (no cell code) for zones to name.
    static int Station(int x, int y, int owner, int kind, int zone) {
        const int k = ++Objects.Count;
        Objects[k] = TMapObject{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(owner),
                                static_cast<std::uint8_t>(owner), static_cast<std::uint8_t>(zone),
                                static_cast<std::uint8_t>(kind), 0};
        return k;
    }
    static std::pair<int, int> Cell(std::uint16_t id) { return {Units[id].X, Units[id].Y}; }
    static std::pair<int, int> Target(std::uint16_t id) { return {Units[id].TargetX, Units[id].TargetY}; }
};

// A battle view for whole missions: the battle window is active, nothing is
// painted, the map is checked before every order, and in the fire wait the
// player shoots at the first listed enemy it can.
class ScriptedPlayerView : public BattleView {
public:
    bool IsBattleWindowActive() override { return !closed; }
    void CloseBattleWindow() override { closed = true; }
    void SetRepairEnabled(bool) override {
        // Every order starts here, so this sees the map between moves.
        if (!checkInvariants || !firstBreak.empty()) return;
        ++checks;
        firstBreak = FindInvariantBreak();
        if (!firstBreak.empty()) firstBreak += " (turn " + std::to_string(TurnNumber) + ")";
    }
    void InsertInfoLine(int, const std::string& text) override {
        if (keepLines) lines.push_back(text);
    }
    void ProcessMessages() override {
        for (int k = 1; k <= Contacts[0]; ++k)
            if (FireAtContact(Contacts[k])) {
                ++shots;
                return;
            }
        // Nothing it can shoot at: give up this wait.
        closing = true;
    }
    bool IsProgramClosing() override { return closing; }

    bool closed = false;
    bool closing = false;
    bool checkInvariants = true;
    bool keepLines = false;
    long checks = 0;
    long shots = 0;
    std::string firstBreak;
    std::vector<std::string> lines;
};

struct MissionResult {
    bool ended = false;
    int turns = 0;
    long orders = 0;
};

// The scripted player: every unit in turn advances on the nearest station
// the computer holds (or, with none left, on the nearest computer unit) and shoots whenever it can. Runs the turn cycle to the mission's
// outcome or to maxTurns.
inline MissionResult PlayScriptedMission(ScriptedPlayerView& view, int maxTurns) {
    MissionResult result;
    StartPlayerTurn();
    const long orderCap = 200L * maxTurns;
    while (GameOver == 0 && TurnNumber <= maxTurns && result.orders < orderCap && !view.closed) {
        std::uint16_t id = SelectedUnit;
        if (!CanTakeOrder(id)) {
            id = 0;
            for (int k = 1; k <= Side1Count && k <= 89 && id == 0; ++k)
                if (CanTakeOrder(static_cast<std::uint16_t>(Side1Base + k))) id = static_cast<std::uint16_t>(Side1Base + k);
            if (id == 0) {
                EndPlayerPhase();
                continue;
            }
            SelectedUnit = id;
        }
        TUnit& u = Units[id];
        int ax = u.X;
        int ay = u.Y;
        NearestAim(u, ax, ay);
        u.DestX = static_cast<std::uint8_t>(ax);
        u.DestY = static_cast<std::uint8_t>(ay);
        ++result.orders;
        ExecuteUnitMove(id);
        if (FireWaitInterrupted || view.closing) {
            view.closing = false;
            SelectNextUnit();
        }
    }
    result.ended = GameOver != 0;
    result.turns = TurnNumber;
    return result;
}
