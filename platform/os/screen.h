#pragma once
// What the game asks of the display. The SDL backend shows the game in a
// window with a logical size of 800 x 600 and so reports 800 x 600; tests
// set other values to exercise the display-mode check.
struct ScreenMetrics {
    int Width = 800;
    int Height = 600;
    int BitsPerPixel = 32;
    int PixelsPerInch = 96;
};

extern ScreenMetrics Screen;

// The desktop's panels belong to the desktop and the game has its own
// window, so there is no taskbar to hide and show again: this does nothing.
void RefreshTaskbar();
