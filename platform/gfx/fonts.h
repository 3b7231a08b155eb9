#pragma once
// The game's font faces mapped onto the installed Liberation fonts, opened
// through SDL_ttf and cached per face, pixel size and weight.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/picture_error.h"

struct Font;

enum class FontFamily { Sans, Serif, Mono };

// Case-blind: the serif and typewriter faces (also as the game misspells
// them) get Serif and Mono; every other name, unknown ones included, Sans.
FontFamily FamilyForFace(std::string_view face);

// The Liberation file for a family, searched in the usual font folders.
// Throws FontError naming the folders searched when none is there.
std::string FontFilePath(FontFamily family, bool bold);

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view text);

// One line of text rendered without antialiasing: Width x Height cells,
// 1 where the glyphs (and the underline) cover, 0 elsewhere.
struct TextMask {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bits;
};

// Throws FontError when no font can be opened.
TextMask RenderText(const Font& font, std::string_view latin1);
// The box RenderText would fill: advance width and line height.
void MeasureText(const Font& font, std::string_view latin1, int& width, int& height);
