// The game: its window on the desktop, then the program from the start-up
// values to the last window closed.
#include <cstdio>
#include <exception>

#include "frontend/startup.h"
#include "platform/os/quit_request.h"
#include "platform/os/sdl_backend.h"
#include "platform/ui/application.h"

int main() {
    try {
        UseSdlBackend("Orvanta");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Orvanta: %s\n", e.what());
        return 1;
    }
    InstallQuitSignals();
    int status = ProgramMain();
    // The windows go before the window system they were drawn for.
    Application.Reset();
    CloseSdlBackend();
    return status;
}
