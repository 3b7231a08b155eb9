// The computer's phase at its heaviest: a 100 by 100 map, 89 player units
// against 99 computer units (80 in 20 groups, 19 installations), 22 mission
// zones, and radar posts that see 30 player units. Every wait ends at once
// on the test clock. Also a scripted 30-turn battle on the same ground.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/ai_zones.h"
#include "engine/battle_view.h"
#include "engine/enemy_phase.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/technology.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "platform/gfx/bitmap.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"

namespace {

constexpr std::uint16_t kPlanet = 500;
constexpr std::uint16_t kObject = 37000;

// Takes over record id completely: the reset to TUnit{} drops whatever an earlier build left
// there. UnitTypes must be filled before this is called. The cell's old value goes into Background
// before the id overwrites it; in the other order the unit would keep its own id as its
// background. The callers zero the cell first, so the background saved here is 0, not an object
// code.
void Put(std::uint16_t id, std::uint8_t type, int x, int y) {
    TUnit& u = Units[id];
    u = TUnit{};
    const TUnitType& t = UnitTypes[type];
    u.Type = type;
    u.Speed = t.Speed;
    u.Radar = t.Radar;
    u.Shield = 250;  // nobody is destroyed: the load stays the same
    u.Fire = t.Fire;
    u.Energy = t.Energy;
    u.Active = 1;
    // Ids below Side2Base are the player's and start visible; the computer's units start at 0.
    u.Visible = id < Side2Base ? 1 : 0;
    u.Name = "Unit" + std::to_string(id % 1000);
    u.X = static_cast<std::uint8_t>(x);
    u.Y = static_cast<std::uint8_t>(y);
    u.Background = Map[x][y];
    Map[x][y] = id;
}

// The steps build on each other: InitUnitTypes comes before Put, which copies the type's values,
// and the zones come before the groups, which read zone sizes. Positions, types and zones come
// from fixed formulas, with no random draw in this function.
void BuildMaxLoad() {
    InitUnitTypes();
    BuildRadarPatterns();
    GameMode = 2;
    ResetGameState();
    ClearTechBonuses();
    Objectives.Fill(TObjective{});
    MissionRecord = TScenarioRecord{};
    MissionRecord.StationAttackInterval = 1;
    MapWidth = MapHeight = 100;
    for (auto& column : Map) column.Fill(0);
    for (auto& column : OverlayMap) column.Fill(0);
    for (int x = 1; x <= 100; ++x)
        for (int y = 1; y <= 100; ++y) {
            // 61 and 97 share no factor, so down a column each remainder turns up once in any 97
            // cells, and each code fills about one cell in 97. In column 1, y = 63 gives 3880 % 97
            // = 0, a kObject, and y = 44 gives 2721 % 97 = 5, a kPlanet.
            const int h = (x * 37 + y * 61) % 97;
            if (h == 0) Map[x][y] = kObject;
            else if (h == 5) Map[x][y] = kPlanet;
        }

    // Zones 5..26 on a grid, size 12; every fifth a station's zone of 6.
    for (auto& zone : Zones) zone = TZone{};
    Objects.Clear();
    // Zones 1 to 4 lie along the top edge at x = 20, 40, 60 and 80 and lead to zones 5 to 8. The
    // links run one way: no zone from 5 up links back to them.
    for (int z = 1; z <= 4; ++z) {
        Zones[z].Side = 2;
        Zones[z].X = static_cast<std::uint8_t>(z * 20);
        Zones[z].Y = 2;
        Zones[z].Links[1] = static_cast<std::uint8_t>(4 + z);
    }
    MissionZoneCount = 22;
    for (int k = 0; k < 22; ++k) {
        const int z = 5 + k;
        const int gx = k % 5;
        const int gy = k / 5;
        TZone& zone = Zones[z];
        zone.X = static_cast<std::uint8_t>(3 + gx * 19);
        zone.Y = static_cast<std::uint8_t>(8 + gy * 19);
        // k = 2, 7, 12 and 17 give the small zones 7, 12, 17 and 22, hence four objects.
        zone.Size = k % 5 == 2 ? 6 : 12;
        if (zone.Size == 6) {
            // Object records count from 1. The record stores its zone z and the zone stores s in
            // ObjectIndex, so the two must stay in step; the map code below follows the same odd
            // or even test as the record's third field.
            const int s = ++Objects.Count;
            Objects[s] = TMapObject{static_cast<std::uint8_t>(zone.X + 2), static_cast<std::uint8_t>(zone.Y + 2),
                                    static_cast<std::uint8_t>(s % 2 == 1 ? 1 : 2), 1, static_cast<std::uint8_t>(z), 1, 0};
            Map[zone.X + 2][zone.Y + 2] = s % 2 == 1 ? 3700 : 3800;
            zone.ObjectIndex = static_cast<std::uint8_t>(s);
        }
        // Links are packed from index 1 with no gaps, at most four to a zone. The tests on k stop
        // links past the short last row: k = 21 (zone 26) gets only 25 on its left and 21 above.
        int l = 1;
        if (gx > 0) zone.Links[l++] = static_cast<std::uint8_t>(z - 1);
        if (gx < 4 && k + 1 < 22) zone.Links[l++] = static_cast<std::uint8_t>(z + 1);
        if (gy > 0) zone.Links[l++] = static_cast<std::uint8_t>(z - 5);
        if (k + 5 < 22) zone.Links[l++] = static_cast<std::uint8_t>(z + 5);
    }

    // The player's 89 units in a block in the middle of the map.
    const std::uint8_t playerTypes[] = {25, 40, 30, 20, 43};
    // 89 equals LastPurchaseRecord, the highest record a bought unit may take.
    Side1Count = 89;
    for (int i = 0; i < 89; ++i) {
        const int x = 25 + (i % 10) * 5;
        const int y = 25 + (i / 10) * 5;
        Map[x][y] = 0;
        Put(static_cast<std::uint16_t>(Side1Base + 1 + i), playerTypes[i % 5], x, y);
    }
    // The computer: 20 groups of four round the block, and 19 radar and
    // artillery posts inside it.
    const std::uint8_t computerTypes[] = {25, 40, 10, 80, 27, 43, 30, 82};
    Side2Count = 99;
    EnemyGroupCount = 20;
    for (int g = 1; g <= 20; ++g) {
        TAiGroup& group = Groups[g];
        group.Zone = static_cast<std::uint8_t>(5 + (g * 7) % 22);
        // Moves a group out of a station's zone. Group 1 gets 5 + 7 = 12, which has size 6, and so
        // ends in 13. The zone after a small one is always size 12 and still within 5..26.
        if (Zones[group.Zone].Size == 6) ++group.Zone;
        group.PrevZone = group.Zone;
        for (int m = 1; m <= 4; ++m) {
            const auto id = static_cast<std::uint16_t>(Side2Base + (g - 1) * 4 + m);
            const int x = 23 + ((g - 1) * 4 + m) % 14 * 4;
            const int y = 22 + ((g - 1) * 4 + m) / 14 * 9;
            Map[x][y] = 0;
            Put(id, computerTypes[(g + m) % 8], x, y);
            Units[id].Group = static_cast<std::uint8_t>(g);
            Units[id].Zone = group.Zone;
            group.Members[m] = id;
            // Counted up rather than set, so the group has to start with no members to end at 4.
            ++group.MemberCount;
        }
    }
    for (int i = 81; i <= 99; ++i) {
        const int x = 27 + (i - 81) % 5 * 10;
        const int y = 27 + (i - 81) / 5 * 12;
        Map[x][y] = 0;
        Put(static_cast<std::uint16_t>(Side2Base + i), i % 2 == 0 ? 109 : 106, x, y);
        // Has to follow Put, which writes the type's own radar value.
        Units[Side2Base + i].Radar = 5;  // the widest pattern
    }
    InitAiZones();
    // Half the groups patrol their sectors, the rest travel.
    for (int g = 1; g <= 20; ++g) {
        if (g % 2 == 0) {
            AssignGroupSector(g);
            SetGroupLineTargets(g);
        } else {
            SendGroupToZone(g);
        }
    }
    TurnNumber = 3;
    GameOver = 0;
    OrderMode = 1;
}

// Holds full copies of the tables listed, so every iteration starts from the same battle. A global
// not listed carries over from one iteration to the next unless the benchmark sets it, as the
// scripted battle does with GameOver.
struct Snapshot {
    Array<TUnit, FirstUnitId, LastUnitId> units;
    TMapLayer map;
    TMapLayer overlay;
    Array<TAiGroup, 1, MaxGroups> groups;
    Array<TZone, 1, MaxZones> zones;
    TObjectTable objects;
    void Take() {
        units = Units;
        map = Map;
        overlay = OverlayMap;
        groups = Groups;
        zones = Zones;
        objects = Objects;
    }
    void Restore() const {
        Units = units;
        Map = map;
        OverlayMap = overlay;
        Groups = groups;
        Zones = zones;
        Objects = objects;
        DestroyedUnits.Fill(TDestroyedEntry{});
        TurnNumber = 3;
    }
};

int SightedCount() {
    int n = 0;
    for (int s = 1; s <= SightedSlots; ++s)
        if (SightedPlayerUnits.Slots[s] != 0) ++n;
    return n;
}

void BM_RunEnemyPhaseMaxLoad(benchmark::State& state) {
    ScopedTestClock clock;
    clock.clock.SetStepPerRead(5000);
    ScopedRecordingDialogs dialogs;
    SetSoundEffectPlayer([](std::uint8_t, const std::string&) {});
    BuildMaxLoad();
    // Static storage keeps these large tables off the stack. The library may call the function
    // several times, and Take refreshes the copy each time.
    static Snapshot start;
    start.Take();
    std::uint64_t decodes = 0;
    long sighted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        state.ResumeTiming();
        // CellDecodeCount keeps running across phases, so only the difference belongs to this one.
        const std::uint64_t before = CellDecodeCount;
        RunEnemyPhase();
        decodes += CellDecodeCount - before;
        sighted += SightedCount();
    }
    state.counters["decodes/phase"] = benchmark::Counter(static_cast<double>(decodes), benchmark::Counter::kAvgIterations);
    state.counters["sighted"] = benchmark::Counter(static_cast<double>(sighted), benchmark::Counter::kAvgIterations);
    SetSoundEffectPlayer(nullptr);
}
BENCHMARK(BM_RunEnemyPhaseMaxLoad)->Unit(benchmark::kMillisecond);

// The yardstick the computer's phase is read against on any machine: one
// plain row-by-row copy of the 800 x 600 screen, in the same program.
void BM_PlainScreenCopy(benchmark::State& state) {
    Bitmap from(800, 600), to(800, 600);
    from.Fill(RGB(10, 20, 30));
    for (auto _ : state) {
        for (int y = 0; y < 600; ++y) std::memcpy(to.Row(y), from.Row(y), 800 * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.Row(100)[100]);
    }
}
BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMillisecond);

// The battle window active, nothing painted, and in the fire wait the
// player shoots at the first listed enemy it can.
class ScriptView : public BattleView {
public:
    bool IsBattleWindowActive() override { return true; }
    void ProcessMessages() override {
        // Contacts[0] is the number of entries, which start at 1. One successful shot ends the
        // call; when none succeeds, closing makes IsProgramClosing report true.
        for (int k = 1; k <= Contacts[0]; ++k)
            if (FireAtContact(Contacts[k])) return;
        closing = true;
    }
    bool IsProgramClosing() override { return closing; }
    bool closing = false;
};

void BM_ScriptedBattle30Turns(benchmark::State& state) {
    ScopedTestClock clock;
    clock.clock.SetStepPerRead(5000);
    ScopedRecordingDialogs dialogs;
    SetSoundEffectPlayer([](std::uint8_t, const std::string&) {});
    ScriptView view;
    SetBattleView(&view);
    BuildMaxLoad();
    static Snapshot start;
    start.Take();
    long turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        // Must come after Restore, which sets the turn to 3.
        TurnNumber = 0;
        GameOver = 0;
        state.ResumeTiming();
        StartPlayerTurn();
        while (GameOver == 0 && TurnNumber <= 30) {
            std::uint16_t id = SelectedUnit;
            // Keeps the selected unit while it can still take an order, otherwise takes the
            // lowest-numbered one that can. When there is none the phase ends and the loop test
            // reads the turn again.
            if (!CanTakeOrder(id)) {
                id = 0;
                for (int k = 1; k <= Side1Count && id == 0; ++k)
                    if (CanTakeOrder(static_cast<std::uint16_t>(Side1Base + k))) id = static_cast<std::uint16_t>(Side1Base + k);
                if (id == 0) {
                    EndPlayerPhase();
                    continue;
                }
                SelectedUnit = id;
            }
            // Advance on the nearest computer unit.
            TUnit& u = Units[id];
            // -1 means no target yet. Distances are compared squared, so 3 across and 4 down
            // counts as 25, and on a tie the lower-numbered enemy stays the target.
            long best = -1;
            for (int i = 1; i <= Side2Count; ++i) {
                const TUnit& e = Units[Side2Base + i];
                if (e.Active == 0 || e.X == 0) continue;
                const long d = (e.X - u.X) * (e.X - u.X) + (e.Y - u.Y) * (e.Y - u.Y);
                if (best < 0 || d < best) {
                    best = d;
                    u.DestX = e.X;
                    u.DestY = e.Y;
                }
            }
            // With no enemy left on the map the unit's destination is its own cell, not one from
            // an earlier order.
            if (best < 0) {
                u.DestX = u.X;
                u.DestY = u.Y;
            }
            ExecuteUnitMove(id);
            if (FireWaitInterrupted || view.closing) {
                // Left set, closing would make the next wait see a closing program at once.
                view.closing = false;
                SelectNextUnit();
            }
        }
        // A battle that runs its full length leaves the loop with TurnNumber above 30, so that is
        // what gets added.
        turns += TurnNumber;
    }
    state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    // The view is a local object, so the engine must let go of it before the function returns.
    SetBattleView(nullptr);
    SetSoundEffectPlayer(nullptr);
}
BENCHMARK(BM_ScriptedBattle30Turns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
