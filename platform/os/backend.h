#pragma once
// The window system underneath the game: where input comes from and where
// the composed 800 x 600 screen goes. Two implementations: the SDL window and
// the headless one of the tests (no window; input is queued by the test).
#include <cstdint>
#include <functional>

#include "platform/os/input.h"

class Bitmap;

class Backend {
public:
    virtual ~Backend() = default;
    // The next input event, without waiting; false when there is none.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Idles until input may be there or ms have passed.
    virtual void WaitForEvent(std::uint32_t ms) = 0;
    // Shows a composed frame.
    virtual void Present(const Bitmap& screen) = 0;
    virtual void SetCursor(CursorShape) {}
    // Lets the window answer the desktop without handling input: the
    // events stay queued for the loop.
    virtual void Pump() {}
};

// The backend in use: the headless one unless another is installed.
Backend& CurrentBackend();
// The caller keeps ownership; nullptr goes back to the headless default.
void SetBackend(Backend* backend);

// "Show what was drawn": composes the visible windows and presents the frame
// without handling any input. Busy waits call it, so that what a long
// handler draws reaches the screen. The window layer installs the composer;
// without one this does nothing.
void PresentScreen();
// The composer returns the frame to show, or nullptr when nothing changed.
void SetScreenComposer(std::function<const Bitmap*(bool force)> composer);
// Presents even when the last frame was shown only a moment ago.
void PresentScreenNow();
