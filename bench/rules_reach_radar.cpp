// The cost of planning one move at speed 10 in open space (the reach search
// in planning mode, then the path search to the far corner of the window),
// and of one radar scan of the widest pattern by a player unit.
#include <benchmark/benchmark.h>

#include "engine/battle_view.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/path_search.h"
#include "engine/radar.h"
#include "engine/reach_marks.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"

namespace {

void SetUpField(std::uint8_t type, std::uint8_t speed) {
    InitUnitTypes();
    BuildRadarPatterns();
    GameMode = 2;
    ResetGameState();
    MapWidth = 60;
    MapHeight = 60;
    TUnit& u = Units[60001];
    u = TUnit{};
    u.Type = type;
    u.Speed = speed;
    u.Energy = 45;
    u.Radar = UnitTypes[type].Radar;
    u.Active = 1;
    u.Visible = 1;
    u.X = 30;
    u.Y = 30;
    Map[30][30] = 60001;
    Side1Count = 1;
}

void BM_ReachAndPathAtSpeed10(benchmark::State& state) {
    ScopedTestClock clock;
    SetUpField(80, 10);
    TPath path;
    for (auto _ : state) {
        MarkReachableCells(60001, 1);
        FindPath(30, 30, 40, 40, 10, path);
        benchmark::DoNotOptimize(path[10].X);
    }
}
BENCHMARK(BM_ReachAndPathAtSpeed10);

void BM_ReachMarksShowAndClear(benchmark::State& state) {
    ScopedTestClock clock;
    SetUpField(80, 10);
    for (auto _ : state) {
        ShowUnitRange(60001, true);
        ShowUnitRange(60001, false);
    }
}
BENCHMARK(BM_ReachMarksShowAndClear);

void BM_RadarScanWidestPattern(benchmark::State& state) {
    ScopedTestClock clock;
    clock.clock.SetStepPerRead(1000);  // the scan's 250 ms pause passes at once
    SetUpField(70, 3);
    for (auto _ : state) {
        RadarScan(60001, 1);
        RadarScan(60001, 0);
    }
}
BENCHMARK(BM_RadarScanWidestPattern);

}  // namespace
