#include "x_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace x_pointer {

static Display* display = nullptr;

bool Open() {
    if (!display) display = XOpenDisplay(nullptr);
    return display != nullptr;
}

void MoveTo(int x, int y) {
    if (!display) return;
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

void Close() {
    if (display) XCloseDisplay(display);
    display = nullptr;
}

}  // namespace x_pointer
