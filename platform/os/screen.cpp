/*
 * Holds the shared display metrics, which start at their declared defaults.
 */
#include "platform/os/screen.h"

ScreenMetrics Screen;

void RefreshTaskbar() {}
