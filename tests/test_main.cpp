// The tests run headless however they are started: no window, no sound
// device. The font library keeps caches for the whole run, which the leak
// checker would count as leaks.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);  // for the programs the tests start
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
