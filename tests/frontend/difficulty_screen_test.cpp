// The difficulty screen: the level chosen, the panels drawn from LEVEL.TXT
// and the badges, and OK opening the scenario selection.
#include <algorithm>
#include <cstdint>

#include "battle/picture_loading.h"
#include "engine/unit_types.h"
#include "frontend/difficulty_screen.h"
#include "frontend/scenario_selection.h"
#include "platform/gfx/fonts.h"
#include "platform/rtl/paths.h"
#include "tests/window_fixture.h"

namespace {

using DifficultyScreen = WindowTest;

// Each pixel is mixed in by an xor and a multiplication, row by row, so moved pixels change the
// result as well as recoloured ones. The unsigned product simply wraps. Width and height are not
// mixed in.
std::uint64_t Checksum(const Bitmap& b) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) h = (h ^ b.Pixel(x, y).Value) * 1099511628211ull;
    return h;
}

Point Centre(const Control& c) {
    Point p = c.ScreenOrigin();
    return {p.X + c.Width / 2, p.Y + c.Height / 2};
}

TEST_F(DifficultyScreen, OpensWithCaptainChosenAndTheLevelButtonsSetTheDifficulty) {
    TF130_TEKST& f = *F130_TEKST;
    // The last game was played at admiral, chosen on an earlier showing.
    f.SBtADMClick();
    sound.played.clear();
    ASSERT_EQ(Difficulty, 3);
    LevelPanelTop = 0;
    f.Show();
    Drain();
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(LevelPanelTop, 78);
    EXPECT_EQ(f.SBtCAP.Font.Color(), Colors::Yellow);
    EXPECT_EQ(f.SBtCAP.Font.Size(), 14);
    EXPECT_EQ(f.SBtADM.Font.Color(), Colors::Red);
    EXPECT_EQ(f.SBtADM.Font.Size(), 10);
    EXPECT_TRUE(f.LbTEZINA.Visible);  // shown by the first paint
    // The buttons where the screen's table puts them, the prompt in yellow
    // Arial 16 px bold at (286, 450).
    const struct {
        const Control* control;
        Rect bounds;
    } placed[] = {{&f.SBtCAD, {37, 311, 37 + 217, 311 + 33}},
                  {&f.SBtCAP, {291, 311, 291 + 217, 311 + 33}},
                  {&f.SBtADM, {545, 311, 545 + 217, 311 + 33}},
                  {&f.Button1, {328, 546, 328 + 145, 546 + 31}}};
    for (const auto& p : placed) EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Caption();
    {
        ::Font font;
        font.Name = "Arial";
        font.Bold = true;
        font.SetPixelHeight(16);
        const TextMask mask = RenderText(font, "SELECT DIFFICULTY LEVEL");
        const Bitmap& shown = Application.ComposeScreen();
        int wrong = 0;
        for (int y = 0; y < mask.Height; ++y)
            for (int x = 0; x < mask.Width + 4; ++x) {
                const bool inked = x < mask.Width && mask.Bits[static_cast<std::size_t>(y) * mask.Width + x] != 0;
                wrong += (shown.Pixel(286 + x, 450 + y) == Colors::Yellow) != inked;
            }
        EXPECT_EQ(wrong, 0);
    }
    // The three panels in their colour, the prompt and the picture.
    EXPECT_EQ(Application.ScreenPixel(40, 76), RGB(52, 55, 80));
    EXPECT_EQ(Application.ScreenPixel(758, 290), RGB(52, 55, 80));
    EXPECT_EQ(Application.ScreenPixel(30, 76), Colors::Black);
    // Each panel's corners, (L - 3, 75) to (L + 212, 290), and nothing of
    // it beside them.
    const ::Color panel = RGB(52, 55, 80);
    for (const int left : {42, 294, 546}) {
        for (const auto& [x, y] : {std::pair{left - 3, 75}, std::pair{left + 212, 75}, std::pair{left - 3, 290},
                                   std::pair{left + 212, 290}})
            EXPECT_EQ(Application.ScreenPixel(x, y), panel) << x << "," << y;
        for (const auto& [x, y] : {std::pair{left - 4, 80}, std::pair{left + 213, 80}, std::pair{left, 74},
                                   std::pair{left, 291}})
            EXPECT_NE(Application.ScreenPixel(x, y), panel) << x << "," << y;
    }
    // The level picture from (420, 280), seen in the band between the
    // panels and the buttons.
    Bitmap level;
    level.LoadFromFile(ResolveDataPath(GamePath, "\\BMP\\MENI\\SSlevel.JPG"));
    const Bitmap& screen = Application.ComposeScreen();
    int differ = 0;
    for (int y = 292; y < 311; ++y)
        for (int x = 420; x < std::min(800, 420 + level.Width()); ++x)
            differ += screen.Pixel(x, y) != level.Pixel(x - 420, y - 280);
    EXPECT_EQ(differ, 0);
    SaveScreen("difficulty-captain");

    struct Case {
        SpeedButton* button;
        int level;
    } cases[] = {{&f.SBtADM, 3}, {&f.SBtCAD, 1}, {&f.SBtCAP, 2}};
    for (const Case& c : cases) {
        const Point p = Centre(*c.button);
        backend.Click(p.X, p.Y);
        Drain();
        EXPECT_EQ(Difficulty, c.level);
        for (SpeedButton* b : {&f.SBtCAD, &f.SBtCAP, &f.SBtADM}) {
            EXPECT_EQ(b->Font.Color(), b == c.button ? Colors::Yellow : Colors::Red);
            EXPECT_EQ(b->Font.Size(), b == c.button ? 14 : 10);
        }
        if (c.level == 3) SaveScreen("difficulty-admiral");
    }
    EXPECT_EQ(sound.played.size(), 3u);
}

// The badges are on the screen's paint path, so a second paint could add a second set and make 16.
// Both ways are tried: Invalidate, whose paint comes with Drain, and Repaint, which paints at
// once.
TEST_F(DifficultyScreen, RepaintingKeepsEightBadges) {
    TF130_TEKST& f = *F130_TEKST;
    f.Show();
    Drain();
    EXPECT_EQ(RankImages.Count(), 8);
    f.Invalidate();
    Drain();
    f.Repaint();
    EXPECT_EQ(RankImages.Count(), 8);
    // A badge is drawn in the first panel's frame.
    EXPECT_NE(Application.ScreenPixel(42 + 80 + 25, 78 - 74 + 40 + 7), Colors::Black);
}

TEST_F(DifficultyScreen, PanelItemsLandWhereTheirNumbersSay) {
    TF130_TEKST& f = *F130_TEKST;
    f.Show();
    Drain();
    ::Canvas& c = *f.Canvas;
    auto clear = [&] { f.Surface().Fill(Colors::Black); };
    const ::Color grey = RGB(128, 128, 128);

    // Frames: the top edge's middle and the inside left as it was.
    for (auto [a, left] : {std::pair{22, 299}, std::pair{12, 47}}) {
        clear();
        f.DrawLevelPanelItem(static_cast<std::uint8_t>(a), 5, 80, 10);
        EXPECT_EQ(c.Pixel(left + 25, 84), grey) << a;
        EXPECT_EQ(c.Pixel(left, 84 + 7), grey) << a;
        EXPECT_EQ(c.Pixel(left + 25, 84 + 7), Colors::Black) << a;
        // The whole frame: 51 x 15 with its top-left corner there, drawn
        // with the 3-pixel pen inside that box, nothing else.
        int wrong = 0;
        for (int y = 84 - 4; y < 84 + 15 + 4; ++y)
            for (int x = left - 4; x < left + 51 + 4; ++x) {
                const bool inBox = x >= left && x < left + 51 && y >= 84 && y < 84 + 15;
                const bool inside = x >= left + 3 && x < left + 48 && y >= 87 && y < 84 + 12;
                wrong += (c.Pixel(x, y) == grey) != (inBox && !inside);
            }
        EXPECT_EQ(wrong, 0) << a;
    }

    // A two-cell type: its front picture at (126, 120) and its rear below.
    const int type = 50;
    clear();
    f.DrawLevelPanelItem(1, 3, 2, type);
    Bitmap front(42, 42), rear(42, 42);
    front.Fill(Colors::Black);
    rear.Fill(Colors::Black);
    UnitImagesOwn.Draw(*front.Canvas(), 0, 0, UnitTypes[type].Picture * 8 + 6);
    UnitImagesOwn.Draw(*rear.Canvas(), 0, 0, (UnitTypes[type].Picture + 1) * 8 + 6);
    int differing = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) {
            differing += c.Pixel(126 + x, 120 + y) != front.Pixel(x, y);
            differing += c.Pixel(126 + x, 162 + y) != rear.Pixel(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(Checksum(front), Checksum(Bitmap(42, 42)));
    // A one-cell type leaves the cell below as it was.
    const int frigate = 32;
    ASSERT_FALSE(IsTwoCellType(frigate));
    clear();
    f.DrawLevelPanelItem(1, 3, 2, frigate);
    int below = 0, own = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) {
            below += c.Pixel(126 + x, 162 + y) != Colors::Black;
            own += c.Pixel(126 + x, 120 + y) != Colors::Black;
        }
    EXPECT_EQ(below, 0);
    EXPECT_GT(own, 0);

    // A type outside the unit table and codes that name no badge are left out.
    struct Skipped {
        int a, b, c, d;
    } skipped[] = {{1, 2, 2, 151}, {1, 2, 2, 255}, {12, 5, 80, 8}, {22, 5, 80, 11}, {32, 5, 80, 200}};
    for (const Skipped& s : skipped) {
        clear();
        const std::uint64_t before = Checksum(f.Surface());
        f.DrawLevelPanelItem(static_cast<std::uint8_t>(s.a), static_cast<std::uint8_t>(s.b),
                             static_cast<std::uint8_t>(s.c), static_cast<std::uint8_t>(s.d));
        EXPECT_EQ(Checksum(f.Surface()), before) << s.a << " " << s.d;
    }
    // Badge 7 is drawn.
    clear();
    const std::uint64_t before = Checksum(f.Surface());
    f.DrawLevelPanelItem(12, 5, 80, 7);
    EXPECT_NE(Checksum(f.Surface()), before);
    // Badge k is the sheet's 51 x 15 from (0, 16 k), copied as it is, and
    // only that.
    Bitmap sheet;
    sheet.LoadFromFile(ResolveDataPath(GamePath, "\\BMP\\MR_CIN.BMP"));
    // Badges lie on the panels: drawn over the panel colour here.
    const ::Color panel = RGB(52, 55, 80);
    for (const int k : {0, 3, 7}) {
        f.Surface().Fill(panel);
        f.DrawLevelPanelItem(12, 5, 80, static_cast<std::uint8_t>(k));
        int wrong = 0, lit = 0;
        for (int y = -1; y <= 15; ++y)
            for (int x = -1; x <= 51; ++x) {
                const bool inBadge = x >= 0 && x < 51 && y >= 0 && y < 15;
                const ::Color expected = inBadge ? sheet.Pixel(x, 16 * k + y) : panel;
                wrong += c.Pixel(47 + x, 84 + y) != expected;
                lit += inBadge && expected != Colors::Black;
            }
        EXPECT_EQ(wrong, 0) << k;
        EXPECT_GT(lit, 0) << k;
    }
}

TEST_F(DifficultyScreen, OkReleasesTheBadgesAndOpensTheScenarioSelectionWithTheList) {
    TF130_TEKST& f = *F130_TEKST;
    GameMode = 2;
    bool selectionShown = false;
    backend.Then([&] {
        const Point p = Centre(f.SBtADM);
        backend.Click(p.X, p.Y);
        const Point ok = Centre(f.Button1);
        backend.Click(ok.X, ok.Y);
        backend.Then([&] {
            selectionShown = F04_SIDE->Visible && F04_SIDE->Modal();
            EXPECT_EQ(RankImages.Count(), 0);
            EXPECT_GT(ScenarioListCount, 0);
            EXPECT_EQ(ScenarioList[0].Name, "Name");
            EXPECT_EQ(Difficulty, 3);
            F04_SIDE->Close();
        });
    });
    f.ShowModal();
    Drain();
    EXPECT_TRUE(selectionShown);
    EXPECT_FALSE(f.Visible);
    // The next showing makes them again and draws them.
    f.Show();
    Drain();
    EXPECT_EQ(RankImages.Count(), 8);
    EXPECT_NE(Application.ScreenPixel(42 + 80 + 25, 78 - 74 + 40 + 7), Colors::Black);
}

}  // namespace
