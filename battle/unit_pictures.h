#pragma once
// Small pictures of unit types for the lists outside the map (the HQ
// window's force summary, the technology centre).
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"

// The index in the unit lists of a type's picture facing +x. War stars and
// installations have one picture per type, in their sprite column.
int FacingRightPicture(int type);

// Picture index of UnitImagesOwn drawn full size on a square of the
// background colour, then shrunk into r.
void DrawShrunkUnitPicture(Canvas& canvas, const Rect& r, int index, Color background);
