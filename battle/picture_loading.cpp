#include "battle/picture_loading.h"

#include <utility>

#include "engine/game_state.h"
#include "platform/rtl/paths.h"

ImageList BackgroundSource;
ImageList BackgroundImages;
ImageList SymbolImages;
ImageList CornerImages;
ImageList FlagImages;
ImageList ClassIconsOwn;
ImageList ClassIconsActed;
ImageList ClassIconsEnemy;
ImageList UnitImagesOwn;
ImageList UnitImagesEnemy;
ImageList PatternImages;
ImageList ExplosionImages;
ImageList SmallFlagImages;
ImageList DamageIcons;
ImageList TechIcons;
ImageList TerrainImages;

Bitmap RadarBrushAntiStealth;
Bitmap RadarBrush;
Bitmap AntiStealthMark;

Bitmap ViewBuffer;
Bitmap CellBitmap;

int GraphicsLoaded = 0;

namespace {

std::function<void()> progressStep;

void Step() {
    // Calling an empty std::function throws std::bad_function_call, so a load that nobody watches
    // skips the call.
    if (progressStep) progressStep();
}

// The errors of the picture layer already name the file.
Bitmap LoadPicture(const std::string& relative) {
    Bitmap picture;
    picture.LoadFromFile(PicturePath(relative));
    return picture;
}

void LoadInto(Bitmap& target, const std::string& relative) { target = LoadPicture(relative); }

// Only the column and row counts are passed on; the list must have its cell size and masking set
// beforehand.
void CutSheet(ImageList& list, const std::string& relative, int columns, int rows) {
    const Bitmap sheet = LoadPicture(relative);
    AddSheetCells(list, sheet, columns, rows);
}

// The three unit sheets of one side: 16, 17 and 22 rows of eight facings.
// Each sheet is loaded before the step that follows it, so the progress
// moves while the big sheets are read.
void CutUnitSheets(ImageList& list, const char* first, const char* second, const char* third, bool own) {
    // One sheet at a time in memory: each goes once it is cut.
    CutSheet(list, first, 8, 16);
    if (!own) Step();  // step 11
    {
        const Bitmap two = LoadPicture(second);
        if (own) Step();  // step 8
        AddSheetCells(list, two, 8, 17);
    }
    {
        const Bitmap three = LoadPicture(third);
        Step();  // step 9 (own) or 12 (enemy)
        AddSheetCells(list, three, 8, 22);
    }
    if (own) Step();  // step 10
}

}  // namespace

std::string PicturePath(const std::string& relative) { return ResolveDataPath(GamePath, relative); }

void SetLoadProgressStep(std::function<void()> step) { progressStep = std::move(step); }

void LoadGraphics() {
    // Cleared first, so that a repeated load that throws midway does not leave the 1 of an earlier
    // success.
    GraphicsLoaded = 0;

    LoadInto(RadarBrushAntiStealth, "\\BMP\\ssBRUSH2.BMP");
    LoadInto(RadarBrush, "\\BMP\\ssBRUSH1.BMP");
    LoadInto(AntiStealthMark, "\\BMP\\AntiStealth.BMP");

    struct ListSetting {
        ImageList& list;
        int width;
        int height;
        bool masked;
    };
    // BackgroundImages and TerrainImages get only their size and masking here and stay empty until
    // RebuildBackgroundImages and LoadTerrainTiles fill them.
    const ListSetting settings[] = {
        {BackgroundSource, CellSize, CellSize, true}, {BackgroundImages, CellSize, CellSize, true},
        {SymbolImages, CellSize, CellSize, true},     {CornerImages, CellSize, CellSize, true},
        {FlagImages, 50, 35, false},                  {ClassIconsOwn, 14, 8, false},
        {ClassIconsActed, 14, 8, false},              {ClassIconsEnemy, 14, 8, false},
        {UnitImagesOwn, CellSize, CellSize, true},    {UnitImagesEnemy, CellSize, CellSize, true},
        {PatternImages, CellSize, CellSize, true},    {ExplosionImages, CellSize, CellSize, true},
        {SmallFlagImages, 17, 12, false},             {DamageIcons, 17, 17, false},
        {TechIcons, 13, 15, false},                   {TerrainImages, CellSize, CellSize, true},
    };
    for (const ListSetting& s : settings) {
        s.list.SetSize(s.width, s.height);  // also empties the list
        s.list.SetMasked(s.masked);
    }

    // The one-cell picture that gives the cutting scratch its size: a load
    // without it is as broken as one without a sheet.
    LoadPicture("\\BMP\\ss0.BMP");
    Step();  // 1
    CutSheet(BackgroundSource, "\\BMP\\ssMR_POZ.BMP", 16, 1);
    Step();  // 2
    CutSheet(SymbolImages, "\\BMP\\MR_SIM.BMP", 21, 1);
    Step();  // 3
    CutSheet(CornerImages, "\\BMP\\MR_COSAK.BMP", 4, 4);
    CutSheet(FlagImages, "\\BMP\\ZASTAVE.BMP", 11, 1);
    Step();  // 4
    CutSheet(ClassIconsOwn, "\\BMP\\ssMR_OZN.BMP", 3, 22);
    Step();  // 5
    CutSheet(ClassIconsActed, "\\BMP\\ssMR_OZN2.BMP", 3, 22);
    Step();  // 6
    CutSheet(ClassIconsEnemy, "\\BMP\\ssMR_OZNpc.BMP", 3, 22);
    Step();  // 7
    // The own side steps three times (8 to 10) and the enemy side twice (11 and 12); together with
    // the eleven direct calls here that makes 16.
    CutUnitSheets(UnitImagesOwn, "\\BMP\\ssMR_OBJ.BMP", "\\BMP\\ssMR_OBJ2.BMP", "\\BMP\\ssMR_OBJ3.BMP", true);
    CutUnitSheets(UnitImagesEnemy, "\\BMP\\ssMR_OBJpc.BMP", "\\BMP\\ssMR_OBJ2pc.BMP", "\\BMP\\ssMR_OBJ3pc.BMP",
                  false);
    CutSheet(PatternImages, "\\BMP\\MR_SARA.BMP", 3, 1);
    Step();  // 13
    // No picture is read between these two steps; both are needed to reach the full count.
    Step();  // 14
    CutSheet(ExplosionImages, "\\BMP\\MR_BUM.BMP", 5, 3);
    Step();  // 15
    CutSheet(SmallFlagImages, "\\BMP\\MR_MZAS.BMP", 12, 1);
    Step();  // 16
    CutSheet(DamageIcons, "\\BMP\\MR_STETA.BMP", 4, 1);
    CutSheet(TechIcons, "\\BMP\\ssMR_TECH.BMP", 5, 1);

    GraphicsLoaded = 1;
}

void LoadTerrainTiles(int set) {
    // Empties the list, so the tiles of the previous set do not stay in front of the new ones. If
    // a picture then fails to load, the list is left empty.
    TerrainImages.SetSize(CellSize, CellSize);
    TerrainImages.SetMasked(true);
    LoadPicture("\\BMP\\ss0.BMP");
    CutSheet(TerrainImages, "\\BMP\\ssMR_ZEM" + std::to_string(set) + ".BMP", 10, 25);
}

void CreateMapBitmaps() {
    // 42 * 14 = 588 pixels each way, the size of EKRBitmap.
    ViewBuffer = Bitmap(CellSize * ViewCols, CellSize * ViewRows);
    ViewBuffer.Transparent = false;
    CellBitmap = Bitmap(CellSize, CellSize);
}

void RebuildBackgroundImages() {
    BackgroundImages.SetSize(CellSize, CellSize);
    // Overrides the masking that LoadGraphics set for this list; the source list keeps its own.
    BackgroundImages.SetMasked(false);
    // Copies in order, so a background has the same index in both lists.
    for (int i = 0; i < BackgroundSource.Count(); ++i) BackgroundImages.Add(BackgroundSource.Picture(i));
}
