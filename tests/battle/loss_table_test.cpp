// The destroyed-units table shared by the end-of-game screen and the forces view.
#include "battle/loss_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/unit_types.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

namespace {

const Color kSlot = RGB(52, 55, 80);
const Color kBackground = RGB(0, 90, 0);

// Every unit picture is one flat colour naming its list and index.
Color PictureColour(int side, int index) { return RGB(side == 1 ? 10 : 20, index >> 8, index & 255); }

class LossTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedOwn = UnitImagesOwn;
        savedEnemy = UnitImagesEnemy;
        savedFlags = FlagImages;
        InitUnitTypes();
        ResetGameState();
        int pictures = 0;
        for (int t = FirstTypeCode; t <= LastTypeCode; ++t) pictures = std::max<int>(pictures, UnitTypes[t].Picture);
        for (int side = 1; side <= 2; ++side) {
            ImageList& list = side == 1 ? UnitImagesOwn : UnitImagesEnemy;
            list = ImageList(42, 42, true);
            for (int i = 0; i < (pictures + 2) * 8; ++i) {
                Bitmap cell(42, 42);
                cell.Fill(PictureColour(side, i));
                list.Add(cell);
            }
        }
        FlagImages = ImageList(20, 12, false);
        for (int n = 0; n < 11; ++n) {
            Bitmap flag(20, 12);
            flag.Fill(RGB(200, n, 0));
            FlagImages.Add(flag);
        }
        screen.Fill(kBackground);
    }
    void TearDown() override {
        UnitImagesOwn = savedOwn;
        UnitImagesEnemy = savedEnemy;
        FlagImages = savedFlags;
        ResetGameState();
    }
    static void Destroy(std::uint8_t type, std::uint8_t side) {
        auto& count = DestroyedUnits[0].Type;
        ++count;
        DestroyedUnits[count] = {type, side};
    }
    // The colour in the middle of picture slot n (1-based) of a row.
    Color Slot(int x0, int row, int n, int dy = 0) const {
        return screen.Pixel(x0 + 100 + 21 * (n - 1) + 10, 270 + 22 * (row - 1) + 10 + dy);
    }
    static int Front(std::uint8_t type) { return UnitTypes[type].Picture * 8 + 6; }
    static int Rear(std::uint8_t type) { return (UnitTypes[type].Picture + 1) * 8 + 6; }

    ImageList savedOwn, savedEnemy, savedFlags;
    Bitmap screen{800, 600};
};

TEST_F(LossTableTest, PictureRowsCoverTheCountedRangesOnly) {
    struct Case {
        int type, row;
    } cases[] = {{0, 0},   {1, 0},   {2, 15},  {9, 15},  {10, 10}, {19, 10}, {20, 0},  {24, 0},
                 {25, 12}, {29, 12}, {30, 11}, {34, 11}, {35, 1},  {39, 1},  {40, 9},  {42, 9},
                 {43, 8},  {49, 8},  {50, 6},  {59, 6},  {60, 4},  {69, 4},  {70, 2},  {79, 2},
                 {80, 14}, {83, 14}, {84, 13}, {89, 13}, {90, 0},  {99, 0},  {107, 0}, {255, 0}};
    for (const Case& c : cases) EXPECT_EQ(LossPictureRow(static_cast<std::uint8_t>(c.type)), c.row) << c.type;
}

TEST_F(LossTableTest, CountsGoToTheFirstEntryOfTheTypeAndSidesStayApart) {
    Destroy(72, 1);  // drawn in row 2, counted by "MA" of row 3
    Destroy(72, 1);
    Destroy(38, 1);
    Destroy(20, 1);  // explorer: neither drawn nor counted
    Destroy(90, 1);  // auxiliary: likewise
    Destroy(45, 1);  // drawn in row 8, but no label names it
    Destroy(88, 2);
    const LossCounts own = CountLosses(1);
    EXPECT_EQ(own.Count[2][0], 2);  // MA
    EXPECT_EQ(own.Pictures[1], 2);
    EXPECT_EQ(own.Pictures[2], 0);
    EXPECT_EQ(own.Count[0][0], 1);  // wG
    EXPECT_EQ(own.Pictures[7], 1);
    int total = 0;
    for (const auto& row : own.Count)
        for (int c : row) total += c;
    EXPECT_EQ(total, 3);
    EXPECT_EQ(own.Count[12][0], 0);
    const LossCounts enemy = CountLosses(2);
    EXPECT_EQ(enemy.Count[12][0], 1);  // "BS": 88, not "BS": 66 of row 4
    EXPECT_EQ(enemy.Count[3][1], 0);
}

TEST_F(LossTableTest, PicturesGoSideBySideWithTwoCellRearsBelow) {
    Destroy(72, 1);
    Destroy(43, 1);
    Destroy(44, 1);
    Destroy(37, 2);
    Destroy(20, 1);
    PlayerNation = 3;
    EnemyNation = 5;
    DrawLossTables(*screen.Canvas());
    EXPECT_EQ(Slot(1, 2, 1), PictureColour(1, Front(72)));
    // Row 8's picture fills its band from its top to its 21st line.
    EXPECT_EQ(screen.Pixel(1 + 100 + 10, 270 + 22 * 7), PictureColour(1, Front(43)));
    EXPECT_EQ(screen.Pixel(1 + 100 + 10, 270 + 22 * 7 + 20), PictureColour(1, Front(43)));
    // Each side's flag over its column.
    EXPECT_EQ(screen.Pixel(100 + 5, 214 + 5), RGB(200, 2, 0));
    EXPECT_EQ(screen.Pixel(499 + 5, 214 + 5), RGB(200, 4, 0));
    EXPECT_EQ(Slot(1, 2, 1, 21), PictureColour(1, Rear(72)));  // in row 3's band
    EXPECT_EQ(Slot(1, 8, 1), PictureColour(1, Front(43)));
    EXPECT_EQ(Slot(1, 8, 2), PictureColour(1, Front(44)));
    EXPECT_EQ(Slot(1, 8, 3), kBackground);
    // War stars take the picture of their own type's column.
    EXPECT_EQ(Slot(400, 1, 1), PictureColour(2, UnitTypes[37].Picture * 8 + SpriteColumnForType(37)));
    EXPECT_EQ(Slot(1, 1, 1), kBackground);
    // The explorer has no row anywhere: row 15 (transporters) stays empty.
    EXPECT_EQ(Slot(1, 15, 1), kBackground);
    // The label columns are black, the row lines red, the flags drawn.
    EXPECT_EQ(screen.Pixel(98, 600), Colors::Black);
    EXPECT_EQ(screen.Pixel(797 - 1, 269), Colors::Red);
    EXPECT_EQ(screen.Pixel(300, 533), Colors::Red);
    // No line above rows 3, 5 and 7.
    for (int row : {3, 5, 7}) EXPECT_EQ(screen.Pixel(300, 269 + 22 * (row - 1)), kBackground) << row;
}

TEST_F(LossTableTest, ARowDrawsFourteenPicturesAndCountsTheRest) {
    // Fourteen pictures fill a side's half exactly; a fifteenth would
    // reach the other side's column (or run off the window).
    for (int i = 0; i < 17; ++i) Destroy(43, 1);
    for (int i = 0; i < 17; ++i) Destroy(43, 2);
    DrawLossTables(*screen.Canvas());
    for (int x0 : {1, 400}) {
        const int side = x0 == 1 ? 1 : 2;
        EXPECT_EQ(Slot(x0, 8, 14), PictureColour(side, Front(43))) << side;
        EXPECT_EQ(screen.Pixel(x0 + 100 + 21 * 14 - 1, 270 + 22 * 7 + 10), PictureColour(side, Front(43)));
    }
    EXPECT_EQ(screen.Pixel(1 + 100 + 21 * 14 + 2, 270 + 22 * 7 + 10), kBackground);
    // The computer's column starts at 400 and is not covered.
    EXPECT_EQ(screen.Pixel(450, 270 + 22 * 7 + 18), Colors::Black);
    EXPECT_EQ(CountLosses(1).Count[7][2], 17);
}

TEST_F(LossTableTest, NoLossesShowEveryLabelWithNoPicture) {
    DrawLossTables(*screen.Canvas());
    int aqua = 0, red = 0;
    for (int y = 270; y < 533; ++y)
        for (int x = 0; x < 100; ++x) {
            if (screen.Pixel(1 + x, y) == Colors::Aqua) ++aqua;
            if (screen.Pixel(400 + x, y) == Colors::Red) ++red;
        }
    EXPECT_GT(aqua, 200);
    EXPECT_GT(red, 200);
    for (int row = 1; row <= 15; ++row) EXPECT_EQ(Slot(1, row, 1), kBackground) << row;
}

}  // namespace
