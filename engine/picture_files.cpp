#include "engine/picture_files.h"

#include <stdexcept>

namespace {

constexpr TPictureFile Sheet(const char* path, int cellWidth, int cellHeight, int columns, int rows,
                             bool masked) {
    return {path,    PictureKind::Bmp, SheetExtent(cellWidth, columns), SheetExtent(cellHeight, rows),
            cellWidth, cellHeight,       columns,                        rows,
            masked};
}

constexpr TPictureFile Whole(const char* path, PictureKind kind, int width, int height, bool masked = false) {
    return {path, kind, width, height, width, height, 1, 1, masked};
}

constexpr PictureKind Bmp = PictureKind::Bmp;
constexpr PictureKind Jpeg = PictureKind::Jpeg;

// The names keep the game's own spelling. Some pictures are named twice in
// different case (victory.jpg and VICTORY.JPG); the game folder is searched
// without regard to case, so each such pair is one file and both spellings
// carry the same size here.
}  // namespace

const TPictureFile PictureFiles[] = {
    // Picture lists of the battle screen.
    Sheet("\\BMP\\ss0.BMP", 42, 42, 1, 1, false),
    Sheet("\\BMP\\ssMR_POZ.BMP", 42, 42, 16, 1, true),
    Sheet("\\BMP\\MR_SIM.BMP", 42, 42, 21, 1, true),
    Sheet("\\BMP\\MR_COSAK.BMP", 42, 42, 4, 4, true),
    Sheet("\\BMP\\ZASTAVE.BMP", 50, 35, 11, 1, false),
    Sheet("\\BMP\\ssMR_OZN.BMP", 14, 8, 3, 22, false),
    Sheet("\\BMP\\ssMR_OZN2.BMP", 14, 8, 3, 22, false),
    Sheet("\\BMP\\ssMR_OZNpc.BMP", 14, 8, 3, 22, false),
    Sheet("\\BMP\\ssMR_OBJ.BMP", 42, 42, 8, 16, true),
    Sheet("\\BMP\\ssMR_OBJ2.BMP", 42, 42, 8, 17, true),
    Sheet("\\BMP\\ssMR_OBJ3.BMP", 42, 42, 8, 22, true),
    Sheet("\\BMP\\ssMR_OBJpc.BMP", 42, 42, 8, 16, true),
    Sheet("\\BMP\\ssMR_OBJ2pc.BMP", 42, 42, 8, 17, true),
    Sheet("\\BMP\\ssMR_OBJ3pc.BMP", 42, 42, 8, 22, true),
    Sheet("\\BMP\\MR_SARA.BMP", 42, 42, 3, 1, true),
    Sheet("\\BMP\\MR_BUM.BMP", 42, 42, 5, 3, true),
    Sheet("\\BMP\\MR_MZAS.BMP", 17, 12, 12, 1, false),
    Sheet("\\BMP\\MR_STETA.BMP", 17, 17, 4, 1, false),
    Sheet("\\BMP\\ssMR_TECH.BMP", 13, 15, 5, 1, false),
    Whole("\\BMP\\ssBRUSH1.BMP", Bmp, 7, 7),
    Whole("\\BMP\\ssBRUSH2.BMP", Bmp, 7, 7),
    Whole("\\BMP\\AntiStealth.BMP", Bmp, 20, 12),
    // Rank badges: 51 x 15 cells one under another, each read as a 70 x 100
    // block of which the list keeps the top-left corner; the sheet is tall
    // enough for the last block.
    {"\\BMP\\MR_CIN.BMP", Bmp, 70, 16 * 7 + 100, 51, 15, 1, 8, false},
    Whole("\\BMP\\bmPOM1.BMP", Bmp, 70, 100),
    // Three medals of 70 x 100 side by side on a sheet of 220 x 410.
    {"\\BMP\\MR_MED.BMP", Bmp, 220, 410, 70, 100, 3, 1, true},
    Whole("\\BMP\\QUILLMAR.BMP", Bmp, 160, 200),

    // Screens drawn whole at (0, 0).
    Whole("\\BMP\\MENI\\SSintro.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\ORDER.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\GUBICI.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\victory.jpg", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\VICTORY.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\GALAXY.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\galaxy.jpg", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\SKUP.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\SSMOON.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\ssMoon.jpg", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\SSMEN1.JPG", Jpeg, 800, 600),
    Whole("\\BMP\\MENI\\ssmen1.jpg", Jpeg, 800, 600),
    // Tutorial pages and the briefing's corner picture.
    Whole("\\BMP\\MENI\\SSCORNER.JPG", Jpeg, 761, 443),
    Whole("\\BMP\\MENI\\ssStation.JPG", Jpeg, 761, 443),
    Whole("\\BMP\\MENI\\SSMENI.JPG", Jpeg, 761, 443),
    // The message window's backgrounds.
    Whole("\\BMP\\MENI\\PORUKA.JPG", Jpeg, 346, 240),
    Whole("\\BMP\\MENI\\AVIO.JPG", Jpeg, 346, 240),
    Whole("\\BMP\\MENI\\LUKAPC.JPG", Jpeg, 346, 240),
    Whole("\\BMP\\MENI\\LUKA.JPG", Jpeg, 346, 240),
    // Pictures placed beside a window's controls.
    Whole("\\BMP\\MENI\\SSlevel.JPG", Jpeg, 370, 300),
    Whole("\\BMP\\MENI\\SSBLUECORNER.JPG", Jpeg, 370, 300),
    Whole("\\BMP\\MENI\\ssTECH.JPG", Jpeg, 300, 340),
    Whole("\\BMP\\MENI\\SSmeni.bmp", Bmp, 785, 600),
    Whole("\\BMP\\MENI\\Ssmeni.BMP", Bmp, 785, 600),
    // Drawn transparent in the colour of their bottom-left pixel.
    Whole("\\BMP\\MENI\\SSZNAK.BMP", Bmp, 160, 140),
    Whole("\\BMP\\MENI\\LOGO.BMP", Bmp, 170, 60),
    // Drawn transparent in magenta.
    Whole("\\BMP\\MENI\\MENUFLAGS.BMP", Bmp, 250, 18),
    Whole("\\BMP\\MENI\\0.BMP", Bmp, 180, 36),
    Whole("\\BMP\\MENI\\1.BMP", Bmp, 180, 36),
    Whole("\\BMP\\MENI\\2.BMP", Bmp, 180, 36),
    Whole("\\BMP\\MENI\\3.BMP", Bmp, 180, 36),
    Whole("\\BMP\\MENI\\HQ.BMP", Bmp, 325, 215),
    Whole("\\BMP\\MENI\\maska.BMP", Bmp, 205, 285),
    Whole("\\BMP\\MENI\\maska2.BMP", Bmp, 205, 156),
    Whole("\\BMP\\MENI\\MALIbrod.BMP", Bmp, 201, 39),
    Whole("\\BMP\\MENI\\SSSATURN.BMP", Bmp, 160, 120),
    // Help pictures: their window is exactly their size.
    Whole("\\BMP\\MENI\\GAMEHELP.bmp", Bmp, 606, 540),
    Whole("\\BMP\\MENI\\HELPBUY.bmp", Bmp, 667, 492),
};

const std::size_t PictureFileCount = sizeof(PictureFiles) / sizeof(PictureFiles[0]);

namespace {

constexpr TPictureFile kTerrainFiles[] = {
    Sheet("\\BMP\\ssMR_ZEM1.BMP", 42, 42, TerrainSheetColumns, TerrainSheetRows, true),
    Sheet("\\BMP\\ssMR_ZEM2.BMP", 42, 42, TerrainSheetColumns, TerrainSheetRows, true),
    Sheet("\\BMP\\ssMR_ZEM3.BMP", 42, 42, TerrainSheetColumns, TerrainSheetRows, true),
    Sheet("\\BMP\\ssMR_ZEM4.BMP", 42, 42, TerrainSheetColumns, TerrainSheetRows, true),
};
static_assert(sizeof(kTerrainFiles) / sizeof(kTerrainFiles[0]) == LastTerrainSet - FirstTerrainSet + 1);

// Case-blind, and either slash counts as the same separator.
bool SamePath(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        auto norm = [](char c) {
            if (c == '/') return '\\';
            if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
            return c;
        };
        if (norm(a[i]) != norm(b[i])) return false;
    }
    return i == a.size() && b[i] == '\0';
}

}  // namespace

std::string TerrainSheetPath(int set) { return "\\BMP\\ssMR_ZEM" + std::to_string(set) + ".BMP"; }

TPictureFile TerrainSheetFile(int set) {
    if (set < FirstTerrainSet || set > LastTerrainSet)
        throw std::out_of_range("no terrain sheet for set " + std::to_string(set));
    return kTerrainFiles[set - FirstTerrainSet];
}

const TPictureFile* FindPictureFile(const std::string& path) {
    for (std::size_t i = 0; i < PictureFileCount; ++i)
        if (SamePath(path, PictureFiles[i].Path)) return &PictureFiles[i];
    for (const auto& terrain : kTerrainFiles)
        if (SamePath(path, terrain.Path)) return &terrain;
    return nullptr;
}
