// A full repaint of the tactical view (196 cell paints copied to EKR) and
// of the strategic view (784 cells shrunk into ViewBuffer, then one copy)
// over a busy 100 x 100 map. The picture lists are made in memory, so the
// figures do not depend on the data set.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/map_views.h"
#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "platform/ui/application.h"

namespace {

void FillList(ImageList& list, int width, int height, bool masked, int count, int seed) {
    list.SetSize(width, height);
    list.SetMasked(masked);
    Bitmap cell(width, height);
    for (int i = 0; i < count; ++i) {
        cell.Fill(Colors::White);
        // Half of each masked cell is transparent, as a sprite's corners are.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!masked || (x + y + i) % 4 < 2) cell.SetPixel(x, y, RGB(seed, i & 0xFF, (x * y) & 0x7F));
        list.Add(cell);
    }
}

void SetUpBattle() {
    static bool done = false;
    if (done) return;
    done = true;
    InitUnitTypes();
    FillList(BackgroundSource, 42, 42, true, 16, 1);
    FillList(SymbolImages, 42, 42, true, 21, 2);
    FillList(CornerImages, 42, 42, true, 16, 3);
    FillList(UnitImagesOwn, 42, 42, true, 440, 4);
    FillList(UnitImagesEnemy, 42, 42, true, 440, 5);
    FillList(PatternImages, 42, 42, true, 3, 6);
    FillList(TerrainImages, 42, 42, true, 250, 7);
    FillList(ClassIconsOwn, 14, 8, false, 66, 8);
    FillList(ClassIconsActed, 14, 8, false, 66, 9);
    FillList(ClassIconsEnemy, 14, 8, false, 66, 10);
    FillList(SmallFlagImages, 17, 12, false, 12, 11);
    CreateMapBitmaps();
    RebuildBackgroundImages();

    ResetGameState();
    MapWidth = MapHeight = 100;
    PlayerNation = 2;
    EnemyNation = 7;
    // Terrain, stations, grid marks and markers with every sight level,
    // and a unit on every seventh cell.
    const std::uint16_t codes[] = {0, 0, 10, 20, 3700, 3810, 4100, 4200, 4430, 40030, 40040, 30020, 56050, 37210};
    int n = 0;
    for (int x = 1; x <= 100; ++x)
        for (int y = 1; y <= 100; ++y) Map[x][y] = codes[(x * 7 + y * 3) % std::size(codes)];
    const int types[] = {13, 32, 36, 43, 53, 64, 73, 80, 93, 103, 108};
    for (int x = 2; x <= 99 && n < 300; x += 3)
        for (int y = 2; y <= 99 && n < 300; y += 7, ++n) {
            const std::uint16_t id = static_cast<std::uint16_t>(n < 150 ? Side1Base + 1 + n % 99 : Side2Base + 1 + n % 99);
            TUnit& u = Units[id];
            u.Type = static_cast<std::uint8_t>(types[n % std::size(types)]);
            u.Picture = UnitTypes[u.Type].Picture;
            u.X = static_cast<std::uint8_t>(x);
            u.Y = static_cast<std::uint8_t>(y);
            u.Facing = static_cast<std::uint8_t>(n % 8);
            u.Shield = static_cast<std::uint8_t>(n % 9);
            u.Visible = 1;
            u.Active = 1;
            u.Background = Map[x][y];
            Map[x][y] = id;
        }
}

void TacticalRepaint(benchmark::State& state) {
    SetUpBattle();
    SetStrategicViewSource(nullptr);
    ViewX = 40;
    ViewY = 40;
    for (auto _ : state) {
        DrawMapView();
        benchmark::DoNotOptimize(EKRBitmap.Pixel(100, 100));
    }
    state.SetItemsProcessed(state.iterations() * ViewCols * ViewRows);
}
BENCHMARK(TacticalRepaint)->Unit(benchmark::kMicrosecond);

void StrategicRepaint(benchmark::State& state) {
    SetUpBattle();
    SetStrategicViewSource([] { return true; });
    ViewX = 33;
    ViewY = 33;
    for (auto _ : state) {
        DrawStrategicMap();
        benchmark::DoNotOptimize(EKRBitmap.Pixel(100, 100));
    }
    state.SetItemsProcessed(state.iterations() * StrategicCells * StrategicCells);
    SetStrategicViewSource(nullptr);
}
BENCHMARK(StrategicRepaint)->Unit(benchmark::kMicrosecond);

// The baseline the repaints are measured against: one plain row-by-row copy
// of the 588 x 588 view.
void PlainViewCopy(benchmark::State& state) {
    Bitmap from(588, 588), to(588, 588);
    from.Fill(RGB(10, 20, 30));
    for (auto _ : state) {
        for (int y = 0; y < 588; ++y) std::memcpy(to.Row(y), from.Row(y), 588 * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.Row(100)[100]);
    }
}
BENCHMARK(PlainViewCopy)->Unit(benchmark::kMicrosecond);

// The battle window itself, shown over the busy map (its pictures from the
// built data set, for the info panel).
TForm1& BattleWindow() {
    static TForm1* window = nullptr;
    if (window != nullptr) return *window;
    SetUpBattle();
    window = new TForm1;
    Form1 = window;
    BattleSetUpPending = 0;
    SelectedUnit = Side1Base + 1;
    Units[SelectedUnit].Selected = 1;
    SelectionBlink = 1;
    LayoutMiniMap();
    // Active without its activation (which would set up a battle) and
    // without its paint: the timers act only in the active window.
    window->OnActivate = nullptr;
    Application.Activate(window);
    return *window;
}

// One edge-scrolling step: the picture shifted one cell and a new column
// painted, right and back left.
void ScrollStep(benchmark::State& state) {
    TForm1& w = BattleWindow();
    ViewX = 40;
    ViewY = 40;
    w.DrawMapView();
    bool right = true;
    for (auto _ : state) {
        w.ScrollDir = right ? 2 : 1;
        w.T1SKROLTimer();
        right = !right;
    }
}
BENCHMARK(ScrollStep)->Unit(benchmark::kMicrosecond);

// One tick of the selection blink.
void BlinkTick(benchmark::State& state) {
    TForm1& w = BattleWindow();
    const TUnit& u = Units[SelectedUnit];
    ViewX = u.X > 7 ? u.X - 7 : 0;
    ViewY = u.Y > 7 ? u.Y - 7 : 0;
    for (auto _ : state) w.TblinkTimer();
}
BENCHMARK(BlinkTick)->Unit(benchmark::kMicrosecond);

}  // namespace
