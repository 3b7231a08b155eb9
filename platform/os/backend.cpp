#include "platform/os/backend.h"

#include "platform/os/clock.h"
#include "platform/os/headless_backend.h"

static HeadlessBackend& DefaultBackend() {
    static HeadlessBackend backend;
    return backend;
}

static Backend* currentBackend = nullptr;

Backend& CurrentBackend() { return currentBackend ? *currentBackend : DefaultBackend(); }
void SetBackend(Backend* backend) { currentBackend = backend; }

static std::function<const Bitmap*(bool)>& Composer() {
    static std::function<const Bitmap*(bool)> composer;
    return composer;
}

void SetScreenComposer(std::function<const Bitmap*(bool force)> composer) { Composer() = std::move(composer); }

// A busy wait calls this every millisecond; a frame every 15 ms is plenty and
// keeps the wait's own timing close to the asked one.
static constexpr std::uint32_t MinFrameGapMs = 15;
static bool havePresented = false;
static std::uint32_t lastPresent = 0;

static void Present(bool force) {
    if (!Composer()) return;
    std::uint32_t now = CurrentClock().TickCount();
    if (!force && havePresented && now - lastPresent < MinFrameGapMs) return;
    // Busy waits handle no input: the window still answers the desktop.
    // The loop's own presents come right after it read the events.
    if (!force) CurrentBackend().Pump();
    if (const Bitmap* frame = Composer()(force)) {
        CurrentBackend().Present(*frame);
        havePresented = true;
        lastPresent = now;
    }
}

void PresentScreen() { Present(false); }
void PresentScreenNow() { Present(true); }
