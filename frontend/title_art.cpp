/*
 * Draws the menu folder's pictures and styles the title labels for the screens that share them.
 * Pictures are not cached: DrawGamePicture reads the file again on each call, so a missing file
 * shows itself at drawing time. The styling functions change the caller's controls in place and
 * leave captions and positions to the caller.
 */
#include "frontend/title_art.h"

#include "engine/game_state.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/paths.h"

void DrawGamePicture(Canvas& canvas, const std::string& relative, int x, int y, PictureKey key) {
    Bitmap picture;
    picture.LoadFromFile(ResolveDataPath(GamePath, relative));
    if (key != PictureKey::Opaque) {
        picture.Transparent = true;
        picture.TransparentMode = key == PictureKey::Magenta ? TransparentMode::Fixed : TransparentMode::BottomLeft;
        picture.TransparentColor = RGB(255, 0, 255);
    }
    canvas.Draw(x, y, picture);
}

void DrawTitleEmblems(Canvas& canvas) {
    DrawGamePicture(canvas, "\\BMP\\MENI\\SSZNAK.BMP", 561, 109, PictureKey::BottomLeft);
    DrawGamePicture(canvas, "\\BMP\\MENI\\LOGO.BMP", 611, 257, PictureKey::BottomLeft);
    DrawGamePicture(canvas, "\\BMP\\MENI\\MENUFLAGS.BMP", 533, 87, PictureKey::Magenta);
}

static void StyleLabel(Label& label, int pixels, Color color) {
    label.Font.Name = "Arial";
    label.Font.SetPixelHeight(pixels);
    label.Font.Bold = true;
    label.Font.Color = color;
    label.Transparent = true;
}

void StyleVersionLabel(Label& version) { StyleLabel(version, 15, Colors::Red); }

void StyleTitle(Label& title, Label& titleShadow, Label& subtitle, Label& subtitleShadow, Shape& rule) {
    // AutoSize goes off first, or the fixed 275 by 46 box would give way to the caption's size.
    // Title and shadow keep their own Left and Top, which preserves the offset between them.
    for (Label* l : {&title, &titleShadow}) {
        l->AutoSize = false;
        l->Alignment = Alignment::Center;
        l->SetBounds(l->Left, l->Top, 275, 46);
    }
    StyleLabel(title, 40, Colors::Yellow);
    StyleLabel(titleShadow, 40, Colors::Blue);
    StyleLabel(subtitle, 13, Colors::Red);
    StyleLabel(subtitleShadow, 13, Colors::Blue);
    rule.Pen.Color = Colors::Red;
    rule.Brush.Color = Colors::Red;
}
