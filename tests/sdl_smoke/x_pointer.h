#pragma once
// The X server's real pointer, moved through its test extension, for the
// tests that need the window system's own enter and leave events. Kept apart
// from the game's headers, whose names Xlib's macros would clash with.
namespace x_pointer {

// Opens a connection to the display of the environment; false without one.
bool Open();
// Moves the pointer to (x, y) on the root window and waits until the server
// has done it.
void MoveTo(int x, int y);
void Close();

}  // namespace x_pointer
