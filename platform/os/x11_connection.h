#pragma once
// The X display connection under an SDL window, for sleeping on it
// directly. Kept apart: Xlib's names clash with the game's own.
struct SDL_Window;

// The window's X display, or null when the window is not on X.
void* DisplayOf(SDL_Window* window);
// The display's connection's file descriptor.
int ConnectionOf(void* display);
// Whether Xlib already holds messages it read from the connection (while
// waiting for a reply, say), which the connection itself no longer shows.
// Reads nothing from the connection.
bool HoldsReadMessages(void* display);
