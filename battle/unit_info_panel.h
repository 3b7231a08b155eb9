#pragma once
// The unit info panel on ISPIS: picture, names, flag, technology, the four
// stat rows, attacks received and radar coverage of one unit. A player
// unit's panel fills the box from y 0; a computer unit's is drawn from
// y 130 over the lower part. While a band-selected group exists the panel
// lists its members instead.
#include <cstdint>

class Bitmap;
class Canvas;

// The composition surface (205 x 290) and the two backgrounds
// "\BMP\MENI\maska.BMP" (a player unit's panel) and "\BMP\MENI\maska2.BMP"
// (a computer unit's), made by the battle window's first activation.
extern Bitmap InfoBitmap;
extern Bitmap InfoBackOwn;
extern Bitmap InfoBackEnemy;
extern std::uint8_t InfoBitmapsMade;
// Creates the three bitmaps and loads the backgrounds (throws PictureError
// naming a file that cannot be read); sets InfoBitmapsMade.
void MakeInfoBitmaps();
// Releases them and clears InfoBitmapsMade.
void FreeInfoBitmaps();

// full = true composes and shows the panel of unit id; false clears that
// unit's half of the box.
void DrawUnitInfo(std::uint16_t id, bool full);
// One stat row (1 FIRE, 2 SHIELD, 3 SPEED, 4 ENERGY) on the given canvas;
// mode 100 draws narrower boxes. On ISPIS a computer unit's row lies in the
// lower half.
void DrawUnitStatBar(std::uint16_t id, int stat, Canvas& canvas, int mode);
// Lists the members of GroupSelection on ISPIS.
void DrawGroupPanel();

// Parts of DrawUnitInfo, drawn on InfoBitmap.
void DrawTechSlots(std::uint16_t id);
void DrawAttackIcons(std::uint16_t id);
void DrawUnitRadarPattern(std::uint16_t id);
void DrawStatRowBackground(std::uint16_t id, int stat, Canvas& canvas, int y);
