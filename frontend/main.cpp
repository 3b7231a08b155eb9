// The game: its window on the desktop, then the program from the start-up
// values to the last window closed.
#include <malloc.h>

#include <cstdio>
#include <exception>

#include "frontend/startup.h"
#include "platform/os/quit_request.h"
#include "platform/os/sdl_backend.h"
#include "platform/ui/application.h"

int main() {
    // Window surfaces and picture sheets are big buffers that come and go
    // (a hidden window gives its surface back). Above this size they are
    // mapped on their own and returned to the system when freed, instead of
    // staying on the heap between smaller blocks; glibc would otherwise
    // raise the limit after the first such free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
