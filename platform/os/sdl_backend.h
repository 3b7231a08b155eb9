#pragma once
// The game's window: one SDL window showing the 800 x 600 screen scaled to
// fit, whose events become the layer's mouse, key and close input.
#include <cstdint>
#include <string>

#include <SDL_rect.h>

#include "platform/gfx/color.h"
#include "platform/os/backend.h"

struct SDL_Window;
struct SDL_Cursor;

class SdlBackend : public Backend {
public:
    // Opens the window; throws std::runtime_error when SDL cannot.
    explicit SdlBackend(const std::string& title = "Orvanta");
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool PollEvent(InputEvent& event) override;
    void WaitForEvent(std::uint32_t ms) override;
    void Present(const Bitmap& screen) override;
    void SetCursor(CursorShape shape) override;
    void Pump() override;

    // The pixel last presented at (x, y), read back from the window.
    Color ReadBackPixel(int x, int y);
    SDL_Window* Window() const { return window_; }

private:
    void Translate(const void* sdlEvent);
    // Puts the last frame into the window.
    void ShowFrame();
    // Where the 800 x 600 screen stands in the window, scaled to fit.
    SDL_Rect FrameRect() const;
    // A point in the window's pixels, in the screen's.
    void ToScreen(int wx, int wy, int& x, int& y) const;
    SDL_Window* window_ = nullptr;
    // The frame last presented: the game's screen buffer, which lives as
    // long as the program.
    const Bitmap* frame_ = nullptr;
    SDL_Cursor* cursors_[7] = {};
    CursorShape cursor_ = CursorShape::Default;
    bool shown_ = false;
    bool pendingValid_ = false;
    // The queue holds what the desktop sent up to the last pump.
    bool queueFresh_ = false;
    // Fetches the desktop's messages into SDL's queue.
    void PumpNow();
    // The X display and its connection, or null and -1 on another video
    // driver.
    void* display_ = nullptr;
    int displayConnection_ = -1;
    // Messages may have been read while the game talked to the display.
    bool talked_ = true;
    std::uint32_t lastPump_ = 0;
    InputEvent pending_[4];
    int pendingCount_ = 0;
};

// Opens the SDL window and makes it the backend in use, with the screen
// metrics it reports. Throws std::runtime_error when no window can be made.
SdlBackend& UseSdlBackend(const std::string& title = "Orvanta");
// Closes it again; the headless backend is back in use.
void CloseSdlBackend();
