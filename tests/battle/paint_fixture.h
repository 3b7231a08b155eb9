#pragma once
#include "tests/scratch_dir.h"
// Small generated picture sheets for the painter tests: every cell is one
// flat colour that encodes its list and index, so a pixel read back tells
// which picture was drawn there. Each masked 42-pixel list colours only its
// own band of the cell (the rest is white, hence transparent), so the layers
// of one cell can be read apart:
//   background  the whole cell but a white 3 x 3 corner   probe (5, 40)
//   symbols     rows 3..8 (sight overlays 19, 20: rows 25..28)  probe (5, 5) / (5, 26)
//   terrain     rows 9..14                                  probe (5, 11)
//   patterns    rows 15..18                                 probe (5, 16)
//   corners     rows 19..24                                 probe (5, 21)
//   units       x 30..41, y 10..28                          probe (35, 20)
// The small unmasked lists fill their whole cell, except a white pixel at
// (0, 0) that an opaque draw must copy. Cell separators are magenta, so a
// wrong cut shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/cell_painters.h"
#include "battle/map_views.h"
#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "battle/unit_info_panel.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "engine/technology.h"
#include "engine/unit_types.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/canvas.h"

namespace paint_test {

enum ListId {
    LBackground = 1,
    LSymbol,
    LCorner,
    LUnitOwn,
    LUnitEnemy,
    LPattern,
    LExplosion,
    LTerrain,
    LFlag,
    LIconOwn,
    LIconActed,
    LIconEnemy,
    LSmallFlag,
    LDamage,
    LTech,
    LRadarBrush,
    LRadarBrushAnti,
    LAntiMark,
    LTerrain2,
    LTerrain12,
};

inline Color ListColour(int list, int index) { return RGB(list * 4, index & 0xFF, 0x40 + (index >> 8)); }
constexpr Color Separator = RGB(255, 0, 255);

// The backgrounds of the info panel: gradients, so that a copy from the
// wrong place shows.
inline Color OwnBackPixel(int x, int y) { return RGB(x, y, 0x99); }
inline Color EnemyBackPixel(int x, int y) { return RGB(x, y, 0x77); }

enum class Band { Whole, Rows, UnitBox, SmallCell };

struct SheetSpec {
    const char* file;
    int list;
    int firstIndex;
    int cellW, cellH, columns, rows;
    Band band;
    int top = 0, bottom = 0;  // rows of a Rows band
};

inline bool InBand(const SheetSpec& s, int index, int x, int y) {
    switch (s.band) {
        case Band::Whole: return !(x < 3 && y < 3) || s.list != LBackground;
        case Band::Rows:
            if (s.list == LSymbol && (index == 19 || index == 20)) return y >= 25 && y <= 28;
            return y >= s.top && y <= s.bottom;
        case Band::UnitBox: return x >= 30 && x <= 41 && y >= 10 && y <= 28;
        case Band::SmallCell: return !(x == 0 && y == 0);
    }
    return false;
}

inline Bitmap MakeSheet(const SheetSpec& s) {
    Bitmap sheet(s.columns * (s.cellW + 1), s.rows * (s.cellH + 1));
    sheet.Fill(Separator);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            const int index = s.firstIndex + r * s.columns + c;
            for (int y = 0; y < s.cellH; ++y)
                for (int x = 0; x < s.cellW; ++x)
                    sheet.SetPixel((s.cellW + 1) * c + x, (s.cellH + 1) * r + y,
                                   InBand(s, index, x, y) ? ListColour(s.list, index) : Colors::White);
        }
    return sheet;
}

inline const SheetSpec* Sheets(int& count) {
    static const SheetSpec sheets[] = {
        {"ssMR_POZ.BMP", LBackground, 0, 42, 42, 16, 1, Band::Whole},
        {"MR_SIM.BMP", LSymbol, 0, 42, 42, 21, 1, Band::Rows, 3, 8},
        {"MR_COSAK.BMP", LCorner, 0, 42, 42, 4, 4, Band::Rows, 19, 24},
        {"ZASTAVE.BMP", LFlag, 0, 50, 35, 11, 1, Band::SmallCell},
        {"ssMR_OZN.BMP", LIconOwn, 0, 14, 8, 3, 22, Band::SmallCell},
        {"ssMR_OZN2.BMP", LIconActed, 0, 14, 8, 3, 22, Band::SmallCell},
        {"ssMR_OZNpc.BMP", LIconEnemy, 0, 14, 8, 3, 22, Band::SmallCell},
        {"ssMR_OBJ.BMP", LUnitOwn, 0, 42, 42, 8, 16, Band::UnitBox},
        {"ssMR_OBJ2.BMP", LUnitOwn, 128, 42, 42, 8, 17, Band::UnitBox},
        {"ssMR_OBJ3.BMP", LUnitOwn, 264, 42, 42, 8, 22, Band::UnitBox},
        {"ssMR_OBJpc.BMP", LUnitEnemy, 0, 42, 42, 8, 16, Band::UnitBox},
        {"ssMR_OBJ2pc.BMP", LUnitEnemy, 128, 42, 42, 8, 17, Band::UnitBox},
        {"ssMR_OBJ3pc.BMP", LUnitEnemy, 264, 42, 42, 8, 22, Band::UnitBox},
        {"MR_SARA.BMP", LPattern, 0, 42, 42, 3, 1, Band::Rows, 15, 18},
        {"MR_BUM.BMP", LExplosion, 0, 42, 42, 5, 3, Band::Whole},
        {"MR_MZAS.BMP", LSmallFlag, 0, 17, 12, 12, 1, Band::SmallCell},
        {"MR_STETA.BMP", LDamage, 0, 17, 17, 4, 1, Band::SmallCell},
        {"ssMR_TECH.BMP", LTech, 0, 13, 15, 5, 1, Band::SmallCell},
        {"ssMR_ZEM1.BMP", LTerrain, 0, 42, 42, 10, 25, Band::Rows, 9, 14},
        {"ssMR_ZEM2.BMP", LTerrain2, 0, 42, 42, 10, 25, Band::Rows, 9, 14},
        {"ssMR_ZEM12.BMP", LTerrain12, 0, 42, 42, 10, 25, Band::Rows, 9, 14},
    };
    count = static_cast<int>(std::size(sheets));
    return sheets;
}

inline Bitmap Flat(int w, int h, Color c) {
    Bitmap b(w, h);
    b.Fill(c);
    return b;
}

// Writes the whole test picture set into dir/BMP (and dir/BMP/MENI).
inline void WritePictureSet(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "BMP" / "MENI");
    int count = 0;
    const SheetSpec* sheets = Sheets(count);
    for (int i = 0; i < count; ++i) SaveBmp(MakeSheet(sheets[i]), (dir / "BMP" / sheets[i].file).string());
    SaveBmp(Flat(42, 42, RGB(1, 2, 3)), (dir / "BMP" / "ss0.BMP").string());
    SaveBmp(Flat(7, 7, ListColour(LRadarBrush, 0)), (dir / "BMP" / "ssBRUSH1.BMP").string());
    SaveBmp(Flat(7, 7, ListColour(LRadarBrushAnti, 0)), (dir / "BMP" / "ssBRUSH2.BMP").string());
    SaveBmp(Flat(10, 10, ListColour(LAntiMark, 0)), (dir / "BMP" / "AntiStealth.BMP").string());
    Bitmap own(205, 285), enemy(205, 156);
    for (int y = 0; y < own.Height(); ++y)
        for (int x = 0; x < own.Width(); ++x) own.SetPixel(x, y, OwnBackPixel(x, y));
    for (int y = 0; y < enemy.Height(); ++y)
        for (int x = 0; x < enemy.Width(); ++x) enemy.SetPixel(x, y, EnemyBackPixel(x, y));
    SaveBmp(own, (dir / "BMP" / "MENI" / "maska.BMP").string());
    SaveBmp(enemy, (dir / "BMP" / "MENI" / "maska2.BMP").string());
}

inline std::filesystem::path TestGameDir() {
    static const std::filesystem::path dir = [] {
        auto d = TestScratchDir("paint-pictures");
        WritePictureSet(d);
        return d;
    }();
    return dir;
}

// Loads the test pictures and sets up an empty 96 x 96 battle in the
// tactical view, as the battle window's start does.
inline void LoadTestPictures() {
    const std::string dir = TestGameDir().string();
    // The lists are loaded once; a test that breaks a load leaves
    // GraphicsLoaded at 0 or another GamePath, and the next one reloads.
    const bool reload = GraphicsLoaded == 0 || GamePath != dir;
    GamePath = dir;
    InitUnitTypes();
    BuildRadarPatterns();
    ResetGameState();
    ClearTechBonuses();
    SetStrategicViewSource(nullptr);
    SetPaintSurfaces({});
    if (reload) LoadGraphics();
    LoadTerrainTiles(1);
    CreateMapBitmaps();
    RebuildBackgroundImages();
    MakeInfoBitmaps();
    PlayerNation = 3;
    EnemyNation = 5;
    MapWidth = 96;
    MapHeight = 96;
    FontScale = 1.0;
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override { LoadTestPictures(); }
    void TearDown() override {
        SetStrategicViewSource(nullptr);
        ResetGameState();
    }
};

// Places a unit record on the map (main records only; no companion).
inline TUnit& PlaceUnit(std::uint16_t id, int type, int x, int y, int facing = 0) {
    TUnit& u = Units[id];
    u = TUnit{};
    u.Type = static_cast<std::uint8_t>(type);
    u.Picture = UnitTypes[type].Picture;
    u.X = static_cast<std::uint8_t>(x);
    u.Y = static_cast<std::uint8_t>(y);
    u.Facing = static_cast<std::uint8_t>(facing);
    u.Visible = 1;
    u.Active = 1;
    u.Background = Map[x][y];
    Map[x][y] = id;
    return u;
}

inline bool SameBlock(const Bitmap& a, int ax, int ay, const Bitmap& b, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a.Pixel(ax + x, ay + y) != b.Pixel(x, y)) return false;
    return true;
}

}  // namespace paint_test
