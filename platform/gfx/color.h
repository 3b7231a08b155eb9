#pragma once
// Colours as the game names them: red, green and blue of 0..255, held as
// 0x00RRGGBB, which is also how a bitmap stores each pixel.
#include <cstdint>

struct Color {
    std::uint32_t Value = 0;  // 0x00RRGGBB

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t rgb) : Value(rgb & 0xFFFFFFu) {}

    constexpr int R() const { return static_cast<int>((Value >> 16) & 0xFF); }
    constexpr int G() const { return static_cast<int>((Value >> 8) & 0xFF); }
    constexpr int B() const { return static_cast<int>(Value & 0xFF); }

    friend constexpr bool operator==(Color, Color) = default;
};

// Each channel is clamped to 0..255.
constexpr Color RGB(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Color((clamp(r) << 16) | (clamp(g) << 8) | clamp(b));
}

namespace Colors {
inline constexpr Color Black = RGB(0, 0, 0);
inline constexpr Color White = RGB(255, 255, 255);
inline constexpr Color Red = RGB(255, 0, 0);
inline constexpr Color Lime = RGB(0, 255, 0);
inline constexpr Color Blue = RGB(0, 0, 255);
inline constexpr Color Yellow = RGB(255, 255, 0);
inline constexpr Color Aqua = RGB(0, 255, 255);
inline constexpr Color Fuchsia = RGB(255, 0, 255);  // the fixed transparent key
inline constexpr Color Maroon = RGB(128, 0, 0);
inline constexpr Color Green = RGB(0, 128, 0);
inline constexpr Color Navy = RGB(0, 0, 128);
inline constexpr Color Olive = RGB(128, 128, 0);
inline constexpr Color Teal = RGB(0, 128, 128);
inline constexpr Color Purple = RGB(128, 0, 128);
inline constexpr Color Gray = RGB(128, 128, 128);
inline constexpr Color Silver = RGB(192, 192, 192);
}  // namespace Colors
