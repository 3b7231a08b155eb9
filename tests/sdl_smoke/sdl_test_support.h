#pragma once
// Shared by the tests on a real X server: input pushed as the window system
// delivers it, and waits bounded by wall time rather than by a count of
// passes, so a slow or loaded machine only makes them take longer.
#include <SDL.h>

#include <functional>

namespace sdl_test {

inline void PushButtonEvent(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.windowID = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

inline void PushClick(int x, int y) {
    PushButtonEvent(SDL_MOUSEBUTTONDOWN, x, y);
    PushButtonEvent(SDL_MOUSEBUTTONUP, x, y);
}

// Runs step until done() holds or ms of wall time have gone by; done()'s
// last answer.
inline bool WaitUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      Uint32 ms = 20000) {
    const Uint32 start = SDL_GetTicks();
    while (!done()) {
        if (SDL_GetTicks() - start > ms) return done();
        step();
        SDL_Delay(5);
    }
    return true;
}

}  // namespace sdl_test
