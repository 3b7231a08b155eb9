#pragma once
// Shared between the picture maker's files: one function per family of
// pictures, each writing its files under the game folder.
#include <string>

#include "engine/picture_files.h"
#include "platform/gfx/bitmap.h"

// A blank sheet of the size the shared table gives: white, so that every
// cell left undrawn is transparent in a masked list.
Bitmap BlankPicture(const TPictureFile& file);
// The table's entry for a path; throws when the table has none.
const TPictureFile& PictureEntry(const std::string& path);
// The top-left pixel of cell (column, row) by the cutting rule.
int CellLeft(const TPictureFile& file, int column);
int CellTop(const TPictureFile& file, int row);
// Writes the picture as BMP or JPEG as the table says, creating folders.
void SavePicture(const std::string& gameDir, const TPictureFile& file, const Bitmap& picture);

void MakeUnitSheets(const std::string& gameDir);     // own and computer unit pictures, corner parts
void MakeMapSheets(const std::string& gameDir);      // backgrounds, symbols, patterns, explosions, terrain
void MakeIconSheets(const std::string& gameDir);     // flags, badges, class, damage and technology icons, ranks, medals
void MakeScreenPictures(const std::string& gameDir); // screens, window pictures and the help pictures

#include "tools/art_draw.h"
// A class's silhouette facing +x in dim red with a bright rim: the mark of
// where a hidden enemy unit was last seen.
Layer UnitGhostLayer(int type);
