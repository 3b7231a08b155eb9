#include "platform/os/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

void* DisplayOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) return info.info.x11.display;
#else
    (void)window;
#endif
    return nullptr;
}

int ConnectionOf(void* display) {
#if defined(SDL_VIDEO_DRIVER_X11)
    return ConnectionNumber(static_cast<Display*>(display));
#else
    (void)display;
    return -1;
#endif
}

bool HoldsReadMessages(void* display) {
#if defined(SDL_VIDEO_DRIVER_X11)
    return QLength(static_cast<Display*>(display)) > 0;
#else
    (void)display;
    return false;
#endif
}
