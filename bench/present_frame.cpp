// Putting one composed 800 x 600 frame into the game's window, against one
// plain row-by-row copy of the same screen in the same program: the window's
// share of a frame should stay within twice the copy. The window is SDL's
// dummy one unless SDL_VIDEODRIVER names another, so the figure is the
// game's own path (the copy into the window's pixels), not a desktop's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/os/sdl_backend.h"

namespace {

Bitmap MakeScreen() {
    Bitmap screen(800, 600);
    for (int y = 0; y < 600; ++y) {
        std::uint32_t* row = screen.Row(y);
        for (int x = 0; x < 800; ++x) row[x] = RGB(x & 0xFF, y & 0xFF, (x * y) & 0xFF).Value;
    }
    return screen;
}

void BM_PresentFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const Bitmap screen = MakeScreen();
    SdlBackend& window = UseSdlBackend("Orvanta bench");
    for (auto _ : state) {
        window.Present(screen);
        benchmark::ClobberMemory();
    }
    CloseSdlBackend();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

void BM_RowCopyOfTheScreen(benchmark::State& state) {
    const Bitmap screen = MakeScreen();
    std::vector<std::uint32_t> target(800 * 600);
    for (auto _ : state) {
        for (int y = 0; y < 600; ++y)
            std::memcpy(target.data() + static_cast<std::size_t>(y) * 800, screen.Row(y), 800 * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RowCopyOfTheScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
