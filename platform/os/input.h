#pragma once
// Mouse and keyboard input as the window layer sees it, whichever backend
// produced it. Key codes are the virtual-key numbers the game's handlers
// compare against (Enter 13, F4 115, 'A'..'Z', '0'..'9').
#include <cstdint>

enum class MouseButton { Left, Right, Middle };

using ShiftState = unsigned;
inline constexpr ShiftState ShiftNone = 0;
inline constexpr ShiftState ShiftShift = 1;
inline constexpr ShiftState ShiftAlt = 2;
inline constexpr ShiftState ShiftCtrl = 4;

namespace Key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int F4 = 115;
inline constexpr int F12 = 123;
}  // namespace Key

enum class CursorShape { Default, Arrow, Cross, SizeWE, SizeNS, SizeAll, Hand };

struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,    // Wheel > 0 away from the user
        KeyDown,
        KeyUp,
        Char,          // a typed character (Latin-1)
        CloseRequest,  // the window's close button or the desktop's quit
        PointerLeft,   // the pointer went off the game's window
    };
    Kind kind = Kind::MouseMove;
    MouseButton button = MouseButton::Left;
    int x = 0;  // screen coordinates, 0..799 / 0..599
    int y = 0;
    int key = 0;
    ShiftState shift = ShiftNone;
    char ch = 0;
    int wheel = 0;
};
