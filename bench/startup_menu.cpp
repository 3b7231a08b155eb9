// The start from the program's entry to its main menu shown: the start-up
// values, the sixteen windows, the loading screen with the one picture load
// from the shipped game folder, and the menu's first paint. Headless, on a
// test clock whose every read of the time of day moves it by 5 s, so the
// loading screen's own pauses (3.2 s of busy waiting by design) end at their
// first look at the clock and are left out of the figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/startup.h"
#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/headless_backend.h"
#include "platform/os/sound.h"
#include "platform/ui/application.h"

namespace {

void BM_StartToMenu(benchmark::State& state) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(ORVANTA_GAME_DIR);
    RecordingSound sound;
    SetSound(&sound);
    for (auto _ : state) {
        TestClock clock;
        clock.SetStepPerRead(5000);
        SetClock(&clock);
        HeadlessBackend backend;
        SetBackend(&backend);
        // Once the loading screen has gone and the menu is the active window
        // with its first frame painted, the program is told to end.
        // The check stands in for input, so the loop's idle time (the
        // loading screen's timer) has to pass here.
        std::function<void()> atMenu = [&] {
            if (F2_MENI && F2_MENI->Active() && F0_KARA && !F0_KARA->Visible) {
                Application.Terminate();
                return;
            }
            clock.Advance(10);
            backend.Then(atMenu);
        };
        backend.Then(atMenu);
        const int status = ProgramMain();
        if (status != 0) state.SkipWithError("the start failed");
        Application.Reset();
        SetBackend(nullptr);
        SetClock(nullptr);
    }
    SetSound(nullptr);
    std::filesystem::current_path(before);
}
BENCHMARK(BM_StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
