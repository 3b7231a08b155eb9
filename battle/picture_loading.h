#pragma once
// The picture lists every painter draws from, the two off-screen bitmaps of
// the map view, and their loaders. A picture list is a sheet cut into equal
// cells; painters draw a picture by list and index and never read a file.
#include <functional>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"

// Pixels of one map cell in the tactical view, and the cells it shows.
constexpr int CellSize = 42;
constexpr int ViewCols = 14;
constexpr int ViewRows = 14;

// Lists made once per run by LoadGraphics (TerrainImages is filled per
// battle, BackgroundImages rebuilt per battle). A unit type's picture p owns
// indices 8p .. 8p + 7 of the unit lists, one per facing.
extern ImageList BackgroundSource;
extern ImageList BackgroundImages;
extern ImageList SymbolImages;
extern ImageList CornerImages;
extern ImageList FlagImages;
extern ImageList ClassIconsOwn;
extern ImageList ClassIconsActed;
extern ImageList ClassIconsEnemy;
extern ImageList UnitImagesOwn;
extern ImageList UnitImagesEnemy;
extern ImageList PatternImages;
extern ImageList ExplosionImages;
extern ImageList SmallFlagImages;
extern ImageList DamageIcons;
extern ImageList TechIcons;
extern ImageList TerrainImages;

// The radar-grid squares and the anti-stealth mark of the info panels.
extern Bitmap RadarBrushAntiStealth;
extern Bitmap RadarBrush;
extern Bitmap AntiStealthMark;

// The off-screen copy of the tactical view (also the strategic view's
// drawing surface), and the one cell every painter paints into.
extern Bitmap ViewBuffer;
extern Bitmap CellBitmap;

// 1 once LoadGraphics has finished without error. Until then nothing may be
// painted: the lists are empty or half filled.
extern int GraphicsLoaded;

// Called once for each of LoadGraphics's 16 progress steps. The loading
// screen installs the step of its progress bar; empty means nobody watches.
void SetLoadProgressStep(std::function<void()> step);

// Makes every list and the three single bitmaps, stepping the progress 16
// times. A missing or unreadable picture throws PictureError naming the
// file; the load stops there and GraphicsLoaded stays 0.
void LoadGraphics();
// Fills TerrainImages with the 250 tiles of \BMP\ssMR_ZEM<set>.BMP.
void LoadTerrainTiles(int set);
// Makes ViewBuffer and CellBitmap, replacing those of an earlier battle.
void CreateMapBitmaps();
// Makes BackgroundImages an opaque copy of BackgroundSource, so a
// background covers its cell completely, white pixels included.
void RebuildBackgroundImages();

// GamePath + the game's relative picture path, matched on disk whatever the
// case of each name.
std::string PicturePath(const std::string& relative);
