/*
 * Finds a type's right-facing image among the eight of its picture number, and shrinks unit images
 * by painting them full size on a filled square before scaling.
 */
#include "battle/unit_pictures.h"

#include "battle/picture_loading.h"
#include "engine/unit_types.h"

int FacingRightPicture(int type) {
    const int base = UnitTypes[type].Picture * 8;
    if (IsWarStar(type) || IsInstallation(type)) return base + SpriteColumnForType(static_cast<std::uint8_t>(type));
    return base;
}

void DrawShrunkUnitPicture(Canvas& canvas, const Rect& r, int index, Color background) {
    Bitmap square(CellSize, CellSize);
    square.Fill(background);
    UnitImagesOwn.Draw(*square.Canvas(), 0, 0, index);
    canvas.StretchDraw(r, square);
}
