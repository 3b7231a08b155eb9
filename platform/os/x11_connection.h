#pragma once
// The X display connection under an SDL window, for sleeping on it
// directly. Kept apart: Xlib's names clash with the game's own.
struct SDL_Window;

// The connection's file descriptor, or -1 when the window is not on X.
int DisplayConnectionOf(SDL_Window* window);
