/*
 * Gives the painters their canvases: each accessor returns the canvas installed through
 * SetPaintSurfaces, or that of the matching bitmap here when that member is null. The choice is
 * made anew at each call, so a reference kept from before a SetPaintSurfaces may point to the
 * wrong canvas.
 */
#include "battle/paint_surfaces.h"

#include <utility>

Bitmap EKRBitmap(588, 588);
Bitmap SMPBoxBitmap(200, 200);
Bitmap ISPISBitmap(205, 290);
Bitmap BattleWindowBitmap(800, 600);

Rect SMPBoxBounds{608, 32, 808, 232};

namespace {

PaintSurfaces installed;
std::function<bool()> strategicSource;

}  // namespace

void SetPaintSurfaces(const PaintSurfaces& surfaces) { installed = surfaces; }

Canvas& EKRCanvas() { return installed.Map ? *installed.Map : *EKRBitmap.Canvas(); }
Canvas& SMPBoxCanvas() { return installed.MiniMap ? *installed.MiniMap : *SMPBoxBitmap.Canvas(); }
Canvas& ISPISCanvas() { return installed.Info ? *installed.Info : *ISPISBitmap.Canvas(); }
Canvas& BattleWindowCanvas() { return installed.Window ? *installed.Window : *BattleWindowBitmap.Canvas(); }

void PlaceSMPBox(const Rect& bounds) {
    SMPBoxBounds = bounds;
    if (SMPBoxBitmap.Width() != bounds.Width() || SMPBoxBitmap.Height() != bounds.Height()) {
        // A new battle's minimap starts black, as the paint box's colour is.
        SMPBoxBitmap = Bitmap(bounds.Width(), bounds.Height());
        SMPBoxBitmap.Fill(Colors::Black);
    }
    // Called on every placement, even at an unchanged size, once the bounds and the bitmap are up
    // to date.
    if (installed.PlaceMiniMap) installed.PlaceMiniMap(bounds);
}

void SetStrategicViewSource(std::function<bool()> strategicShown) { strategicSource = std::move(strategicShown); }

bool StrategicViewShown() { return strategicSource && strategicSource(); }
