#pragma once
// Every picture file the game loads, in one table: the path as the game
// spells it, the file kind, the whole picture's size and, for sprite sheets,
// the cell size and grid. The picture loader cuts its lists by this table and
// the data-set maker draws and checks its files against it, so the two can
// never disagree about a sheet.
//
// Cutting rule of a sheet: the cell in column c and row r starts at
// ((CellWidth + 1) * c, (CellHeight + 1) * r); one-pixel lines separate the
// cells. A whole picture is a "sheet" of one cell as large as the picture.
#include <cstddef>
#include <string>

enum class PictureKind { Bmp, Jpeg };

struct TPictureFile {
    const char* Path;  // relative to the game folder, as the game names it
    PictureKind Kind;
    int Width;  // the file's size in pixels
    int Height;
    int CellWidth;
    int CellHeight;
    int Columns;
    int Rows;
    bool Masked;  // white (255, 255, 255) is transparent in the cells
};

// The smallest sheet that holds columns x rows cells by the cutting rule.
constexpr int SheetExtent(int cell, int count) { return count * (cell + 1) - 1; }

// The sprite sheets and fixed-size pictures of the battle screen and its
// windows, the menu and the screens before and after a battle.
extern const TPictureFile PictureFiles[];
extern const std::size_t PictureFileCount;

// The terrain sheets "\BMP\ssMR_ZEM<set>.BMP": 10 x 25 cells of 42 pixels,
// masked. The data set ships these sets; a map naming another set has no
// sheet to show.
constexpr int FirstTerrainSet = 1;
constexpr int LastTerrainSet = 4;
constexpr int TerrainSheetColumns = 10;
constexpr int TerrainSheetRows = 25;
std::string TerrainSheetPath(int set);
TPictureFile TerrainSheetFile(int set);

// The entry for a path (compared without regard to case or slash), or
// nullptr when the game loads no such picture.
const TPictureFile* FindPictureFile(const std::string& path);
