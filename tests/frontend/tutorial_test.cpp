// The tutorial: its pages, BACK/NEXT/CLOSE with the click sound only at the
// two ends, the picture of each page, tabs that take no clicks, and every
// page composed into <build>/screens/.
#include <filesystem>
#include <string>

#include "frontend/tutorial.h"
#include "platform/gfx/fonts.h"
#include "platform/rtl/paths.h"
#include "tests/scratch_dir.h"
#include "tests/window_fixture.h"

namespace {

class Tutorial : public WindowTest {
protected:
    void ClickOn(Control& c) {
        Point p = c.ScreenOrigin();
        backend.Click(p.X + c.Width / 2, p.Y + c.Height / 2);
    }
    // Runs the window modally with what is queued; the last step closes it.
    void RunModal() {
        backend.Then([] {
            if (FTUTOR->Visible) FTUTOR->Close();
        });
        FTUTOR->ShowModal();
        Drain();
    }
    int Clicks() const {
        int n = 0;
        for (const auto& s : sound.played)
            if (s.find("1CLICK") != std::string::npos) ++n;
        return n;
    }
    int Page() const {
        for (int i = 0; i < FTUTOR->PC.PageCount(); ++i)
            if (FTUTOR->PC.ActivePage() == FTUTOR->PC.Pages(i)) return i;
        return -1;
    }
    static bool Shows(const Image& image, const std::string& relative) {
        Bitmap expected;
        expected.LoadFromFile(ResolveDataPath(GamePath, relative));
        if (image.Picture.Width() != expected.Width() || image.Picture.Height() != expected.Height()) return false;
        for (int y = 0; y < expected.Height(); y += 37)
            for (int x = 0; x < expected.Width(); x += 41)
                if (image.Picture.Pixel(x, y) != expected.Pixel(x, y)) return false;
        return true;
    }
};

TEST_F(Tutorial, OpensOnTheFirstPageAndBackReturnsThereWithTheOtherPicture) {
    int pageAtOpen = -1;
    bool backAtOpen = true, nextAtOpen = false, corner = false;
    backend.Then([&] {
        pageAtOpen = Page();
        backAtOpen = FTUTOR->btBACK.Enabled;
        nextAtOpen = FTUTOR->btNEXT.Enabled;
        corner = Shows(FTUTOR->Image0, "\\BMP\\MENI\\SSCORNER.JPG");
    });
    ClickOn(FTUTOR->btNEXT);
    int clicksAfterNext = -1;
    backend.Then([&] { clicksAfterNext = Clicks(); });
    ClickOn(FTUTOR->btBACK);
    int pageAfterBack = -1;
    bool backAfterBack = true, station = false;
    backend.Then([&] {
        pageAfterBack = Page();
        backAfterBack = FTUTOR->btBACK.Enabled;
        station = Shows(FTUTOR->Image0, "\\BMP\\MENI\\ssStation.JPG");
    });
    RunModal();
    EXPECT_EQ(pageAtOpen, 0);
    EXPECT_FALSE(backAtOpen);
    EXPECT_TRUE(nextAtOpen);
    EXPECT_TRUE(corner);
    EXPECT_EQ(clicksAfterNext, 0);
    EXPECT_EQ(pageAfterBack, 0);
    EXPECT_FALSE(backAfterBack);
    EXPECT_TRUE(station);
    EXPECT_EQ(Clicks(), 1);  // BACK onto the first page
}

// Six NEXT reach "victory" with NEXT off, and only the sixth clicks; each
// page is written out for people to look at.
TEST_F(Tutorial, NextWalksThePagesAndClicksOnlyAtTheLastOne) {
    const char* pictures[] = {"\\BMP\\MENI\\SSCORNER.JPG", "\\BMP\\MENI\\SSMENI.JPG", "\\BMP\\MENI\\SKUP.JPG",
                              "\\BMP\\MENI\\ORDER.JPG",    "\\BMP\\MENI\\ssmen1.jpg", "\\BMP\\MENI\\ssMoon.jpg",
                              "\\BMP\\MENI\\galaxy.jpg"};
    Image* images[] = {&FTUTOR->Image0, &FTUTOR->Image1, &FTUTOR->Image2, &FTUTOR->Image3,
                       &FTUTOR->Image4, &FTUTOR->Image5, &FTUTOR->Image6};
    for (int page = 0; page <= 6; ++page) {
        if (page > 0) ClickOn(FTUTOR->btNEXT);
        backend.Then([&, page] {
            EXPECT_EQ(Page(), page);
            EXPECT_EQ(Clicks(), page == 6 ? 1 : 0) << page;
            EXPECT_EQ(FTUTOR->btNEXT.Enabled(), page < 6) << page;
            EXPECT_EQ(FTUTOR->btBACK.Enabled(), page > 0) << page;
            EXPECT_TRUE(Shows(*images[page], pictures[page])) << page;
            SaveScreen("tutorial-page" + std::to_string(page));
        });
    }
    // On the last page NEXT is off: its handler alone only clicks.
    backend.Then([&] {
        FTUTOR->btNEXTClick();
        EXPECT_EQ(Page(), 6);
        EXPECT_EQ(Clicks(), 2);
    });
    // BACK from the last page turns NEXT on again, silently.
    ClickOn(FTUTOR->btBACK);
    backend.Then([&] {
        EXPECT_EQ(Page(), 5);
        EXPECT_TRUE(FTUTOR->btNEXT.Enabled);
        EXPECT_EQ(Clicks(), 2);
    });
    RunModal();
}

TEST_F(Tutorial, CloseOnAnyPageAndReopeningStartsAgainOnTheFirstPage) {
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btCLOSE);
    FTUTOR->ShowModal();
    Drain();
    EXPECT_FALSE(FTUTOR->Visible);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(FTUTOR->btBACK.Enabled);  // CLOSE turns both on
    EXPECT_TRUE(FTUTOR->btNEXT.Enabled);
    int page = -1;
    bool back = true;
    backend.Then([&] {
        page = Page();
        back = FTUTOR->btBACK.Enabled;
    });
    RunModal();
    EXPECT_EQ(page, 0);
    EXPECT_FALSE(back);
}

// The window centred on the screen, grey, its buttons where its table puts
// them, the seven numbered pages' tabs 107 pixels wide with their captions
// centred, and the green line between the two games on pages 1 to 3.
TEST_F(Tutorial, TheWindowItsButtonsAndItsTabsLieWhereTheyShould) {
    backend.Then([&] {
        TFTUTOR& t = *FTUTOR;
        EXPECT_EQ(t.BoundsRect(), (Rect{17, 55, 17 + 765, 55 + 489}));
        Application.PaintAll();
        const Bitmap& screen = Application.ComposeScreen();
        EXPECT_EQ(screen.Pixel(17 + 300, 55 + 20), Colors::Gray);
        const struct {
            Button TFTUTOR::*button;
            Rect bounds;
        } buttons[] = {{&TFTUTOR::btBACK, {429, 6, 429 + 108, 6 + 27}},
                       {&TFTUTOR::btNEXT, {539, 6, 539 + 102, 6 + 27}},
                       {&TFTUTOR::btCLOSE, {700, 4, 700 + 61, 4 + 27}}};
        for (const auto& b : buttons) EXPECT_EQ((t.*b.button).BoundsRect(), b.bounds) << (t.*b.button).Caption();
        ::Font font;
        font.Name = "Arial";
        font.Bold = true;
        font.SetPixelHeight(15);
        const Point pc = t.PC.ScreenOrigin();
        const char* tabs[] = {"main", "map", "move", "find enemy", "radar", "game turn", "victory"};
        for (int i = 1; i < 7; ++i) {  // the first is the current one, drawn larger
            const TextMask mask = RenderText(font, tabs[i]);
            const int left = 2 + 107 * i, textLeft = left + (107 - mask.Width) / 2, textTop = 2 + (20 - mask.Height) / 2;
            int wrong = 0;
            for (int y = 4; y < 20; ++y)
                for (int x = left + 3; x < left + 104; ++x) {
                    const int mx = x - textLeft, my = y - textTop;
                    const bool inked = mx >= 0 && my >= 0 && mx < mask.Width && my < mask.Height &&
                                       mask.Bits[static_cast<std::size_t>(my) * mask.Width + mx] != 0;
                    wrong += (screen.Pixel(pc.X + x, pc.Y + y) == Colors::Black) != inked;
                }
            EXPECT_EQ(wrong, 0) << tabs[i];
        }
        for (int p = 0; p < 7; ++p) {
            const Label* badge = nullptr;
            for (const Control* c : t.PC.Pages(p)->Controls())
                if (const auto* l = dynamic_cast<const Label*>(c); l && l->Left == 2 && l->Top == 2) badge = l;
            ASSERT_NE(badge, nullptr) << p;
            EXPECT_EQ(badge->Caption(), " " + std::to_string(p) + " ");
        }
    });
    ClickOn(FTUTOR->btNEXT);
    backend.Then([&] {
        ASSERT_EQ(Page(), 1);
        const Point page = FTUTOR->papir1.ScreenOrigin();
        for (const int y : {60, 200, 400}) {
            EXPECT_EQ(Application.ScreenPixel(page.X + 374, page.Y + y), Colors::Lime) << y;
            EXPECT_EQ(Application.ScreenPixel(page.X + 375, page.Y + y), Colors::Lime) << y;
            EXPECT_NE(Application.ScreenPixel(page.X + 373, page.Y + y), Colors::Lime) << y;
            EXPECT_NE(Application.ScreenPixel(page.X + 376, page.Y + y), Colors::Lime) << y;
        }
    });
    RunModal();
}

TEST_F(Tutorial, ClickingATabDoesNothing) {
    Point pc = FTUTOR->PC.ScreenOrigin();
    backend.Click(pc.X + 107 * 3 + 50, pc.Y + 10);  // the "find enemy" tab
    int page = -1;
    backend.Then([&] { page = Page(); });
    RunModal();
    EXPECT_EQ(page, 0);
    EXPECT_EQ(Clicks(), 0);
}

// Every text of every page shows whole: inside its page, and neither under
// another text nor under a drawing made after it.
TEST_F(Tutorial, EveryTextShowsWholeOnItsPage) {
    auto overlap = [](const Control& a, const Control& b) {
        return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
               b.Top < a.Top + a.Height;
    };
    for (int p = 0; p < 7; ++p) {
        const TabSheet& page = *FTUTOR->PC.Pages(p);
        const std::vector<Control*>& on = page.Controls();
        for (std::size_t i = 0; i < on.size(); ++i) {
            const auto* text = dynamic_cast<const Label*>(on[i]);
            if (!text) continue;
            const std::string what = "page " + std::to_string(p) + " \"" + text->Caption() + "\"";
            EXPECT_TRUE(text->Left >= 0 && text->Top >= 0 && text->Left + text->Width <= page.Width &&
                        text->Top + text->Height <= page.Height)
                << what << " at " << text->Left << "," << text->Top << " size " << text->Width << "x" << text->Height
                << " on a page of " << page.Width << "x" << page.Height;
            for (std::size_t j = i + 1; j < on.size(); ++j) {
                if (dynamic_cast<const Label*>(on[j]) || dynamic_cast<const Shape*>(on[j])) {
                    EXPECT_FALSE(overlap(*text, *on[j])) << what << " lies under control " << j;
                }
            }
        }
    }
}

// A picture that cannot be read: the page still changes, the error is
// shown, the page keeps the picture of its last visit, and a window closing
// over the tutorial does not send the player back to page one.
TEST_F(Tutorial, AMissingPictureIsReportedAndThePageStillChanges) {
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btBACK);
    backend.Then([&] { GamePath = TestScratchDir("empty").string(); });
    ClickOn(FTUTOR->btNEXT);
    int page = -1, pageAfterBox = -1;
    bool kept = false, lastVisit = false;
    backend.Then([&] {
        page = Page();
        GamePath = ORVANTA_GAME_DIR;
        kept = Shows(FTUTOR->Image1, "\\BMP\\MENI\\SSMENI.JPG");
        lastVisit = Shows(FTUTOR->Image2, "\\BMP\\MENI\\SKUP.JPG");
        Form box({0, 0, 300, 200}, FormPlacement::Centred);
        backend.Then([&] { box.Close(); });
        box.ShowModal();
        pageAfterBox = Page();
    });
    RunModal();
    GamePath = ORVANTA_GAME_DIR;
    EXPECT_EQ(page, 2);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(lastVisit);
    EXPECT_EQ(pageAfterBox, 2);
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.dialogs.shown[0].text.find("SKUP.JPG"), std::string::npos) << dialogs.dialogs.shown[0].text;
}

}  // namespace
