#pragma once
// What the main menu and the loading screen share: the title with its
// shadow and rule, and the pictures both draw from the menu folder.
#include <string>

#include "platform/gfx/canvas.h"
#include "platform/ui/components.h"

enum class PictureKey {
    Opaque,
    BottomLeft,  // pixels of the bottom-left pixel's colour are left out
    Magenta,     // RGB 255, 0, 255 is left out
};

// Loads GamePath + relative from disk and draws it at (x, y); a missing or
// unreadable file throws the picture error naming it.
void DrawGamePicture(Canvas& canvas, const std::string& relative, int x, int y, PictureKey key = PictureKey::Opaque);

// The emblems both screens draw over their background.
void DrawTitleEmblems(Canvas& canvas);

// The version in red Arial 15 px bold, over the background.
void StyleVersionLabel(Label& version);

// "Orvanta" in yellow over a blue copy 3 px lower right, the red
// "T E S S A L I N E" over a blue copy, and the red rule under them.
void StyleTitle(Label& title, Label& titleShadow, Label& subtitle, Label& subtitleShadow, Shape& rule);
