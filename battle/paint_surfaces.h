#pragma once
// The surfaces of the battle window that the painters draw on: the map paint
// box EKR, the minimap paint box SMPBox, the info panel ISPIS and the
// window's own canvas. Each is an in-memory bitmap made here so everything
// can be drawn and checked without a window; the battle window shows them,
// or points the painters at its own canvases with SetPaintSurfaces.
#include <functional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

// EKR: 588 x 588. SMPBox: sized by LayoutMiniMap. ISPIS: 205 x 290, the
// size DrawUnitInfo gives it. The window: 800 x 600.
extern Bitmap EKRBitmap;
extern Bitmap SMPBoxBitmap;
extern Bitmap ISPISBitmap;
extern Bitmap BattleWindowBitmap;

// Where SMPBox sits on the window (set by LayoutMiniMap).
extern Rect SMPBoxBounds;

struct PaintSurfaces {
    Canvas* Map = nullptr;      // EKR
    Canvas* MiniMap = nullptr;  // SMPBox
    Canvas* Info = nullptr;     // ISPIS
    Canvas* Window = nullptr;   // the battle window itself
    // Called when LayoutMiniMap moves and sizes the minimap; SMPBoxBitmap
    // is resized in any case. ISPIS keeps its fixed 205 x 290.
    std::function<void(const Rect&)> PlaceMiniMap;
};
// Null members fall back to the bitmaps above.
void SetPaintSurfaces(const PaintSurfaces& surfaces);

Canvas& EKRCanvas();
Canvas& SMPBoxCanvas();
Canvas& ISPISCanvas();
Canvas& BattleWindowCanvas();
// Gives SMPBox its place and size on the window.
void PlaceSMPBox(const Rect& bounds);

// The view shown on EKR. The battle window's view button is the state: it
// reads "STR" while the tactical view is shown and "TAC" while the
// strategic one is; the window installs a reader of its caption. Without
// one the tactical view is shown.
void SetStrategicViewSource(std::function<bool()> strategicShown);
bool StrategicViewShown();
