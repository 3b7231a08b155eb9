// The start-up, the main menu and the loading screen, headless on the test
// clock: the start-up values, the windows and their order, each menu button
// with the window it opens and how, the display-mode check with its switch
// and failure paths, the restore at every exit, and the one picture load.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/forces_view.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/message_window.h"
#include "battle/technology_centre.h"
#include "battle/unit_production.h"
#include "engine/saved_games.h"
#include "engine/scenario_builder.h"
#include "frontend/briefing.h"
#include "frontend/difficulty_screen.h"
#include "frontend/end_of_game.h"
#include "frontend/hall_of_fame.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/scenario_selection.h"
#include "frontend/score_mail.h"
#include "frontend/startup.h"
#include "frontend/tutorial.h"
#include "platform/os/process.h"
#include "platform/gfx/fonts.h"
#include "platform/os/screen.h"
#include "platform/rtl/paths.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/timer.h"
#include "tests/scratch_dir.h"
#include "tests/shipped_missions.h"
#include "tests/window_fixture.h"

namespace fs = std::filesystem;

namespace {

class StartupWindows : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetLauncher(&launcher);
        Screen = ScreenMetrics{};
        ResolutionChanged = 0;
        FontScale = 1.0;
        VersionText = "Ver 1.42";
        VersionSuffix = ".0.";
        BuildNumber = 3;
    }
    void TearDown() override {
        SetLauncher(nullptr);
        Screen = ScreenMetrics{};
        ResolutionChanged = 0;
        FontScale = 1.0;
        WindowTest::TearDown();
    }
    // Shows the menu as the message loop does at start.
    void ShowMenu() {
        F2_MENI->Show();
        Drain();
    }
    void ClickOn(Control& c) {
        Point p = c.ScreenOrigin();
        backend.Click(p.X + c.Width / 2, p.Y + c.Height / 2);
    }
    std::string Script() const { return ResolveDataPath(GamePath, "\\BIN\\AUT\\tavrelin.bat"); }
    std::vector<std::string> ScriptCall(int w, int h, int bpp) const {
        return {Script(), "/w" + std::to_string(w), "/h" + std::to_string(h), "/b" + std::to_string(bpp)};
    }
    // A copy of the shipped game folder, made of links, with one file left out.
    static fs::path GameFolderWithout(const fs::path& missing) {
        const fs::path game = TestScratchDir("game");
        fs::path from = ORVANTA_GAME_DIR, to = game;
        for (auto part = missing.begin(); part != missing.end(); ++part) {
            const bool last = std::next(part) == missing.end();
            for (const auto& entry : fs::directory_iterator(from)) {
                if (entry.path().filename() == *part) continue;
                if (entry.is_directory())
                    fs::create_directory_symlink(entry.path(), to / entry.path().filename());
                else
                    fs::create_symlink(entry.path(), to / entry.path().filename());
            }
            if (last) break;
            from /= *part;
            to /= *part;
            fs::create_directories(to);
        }
        return game;
    }
    bool ClickSoundPlayed() const {
        for (const auto& s : sound.played)
            if (s.find("1CLICK") != std::string::npos) return true;
        return false;
    }
    RecordingLauncher launcher;
};

TEST_F(StartupWindows, EveryWindowIsCreatedHiddenInOrderWithTheMenuAsTheMainWindow) {
    EXPECT_EQ(Application.MainForm, F2_MENI);
    const std::vector<Form*> order{F2_MENI, F0_KARA, F6_KUPI, Form1,      F04_SIDE, F08_UVOD, F85_KRAJ, F90_FLOTA,
                                   F70_PORUKA, F95_HQ, F88_SKOR, F130_TEKST, FTUTOR,   FSUBMIT,  F_TECH,   Fhelp};
    EXPECT_EQ(Application.Forms(), order);
    for (Form* f : Application.Forms()) EXPECT_FALSE(f->Visible);
}

TEST_F(StartupWindows, TheStartUpValuesAreSetInFullAndGamePathIsTheWholeStartFolder) {
    // A start folder of 60 characters, well past the 40 the game once kept.
    char pattern[] = "/tmp/orvanta-start-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path base = fs::canonical(pattern);
    std::string name = "f";
    while ((base / name).string().size() < 60) name += "x";
    fs::path folder = base / name;
    ASSERT_EQ(folder.string().size(), 60u);
    fs::create_directories(folder);
    const fs::path before = fs::current_path();
    LargeScreen = 5;
    ThemeVariant = 0;
    LoadScreenShown = 1;
    LoadStarted = 1;
    MiniMapFog = 0;
    OrderMode = 2;
    QuickHelp = 0;
    GFINALE = 1;
    TurnNumber = 9;
    Difficulty = 3;
    UnitTypes[10].Speed = 99;
    fs::current_path(folder);
    InitStartupValues();
    fs::current_path(before);
    EXPECT_EQ(GamePath, folder.string());
    EXPECT_EQ(LargeScreen, 0);
    EXPECT_EQ(ThemeVariant, 1);
    EXPECT_EQ(LoadScreenShown, 0);
    EXPECT_EQ(LoadStarted, 0);
    EXPECT_EQ(MiniMapFog, 1);
    EXPECT_EQ(VersionText, "Ver 1.42");
    EXPECT_EQ(VersionSuffix, ".0.");
    EXPECT_EQ(BuildNumber, 3);
    EXPECT_EQ(GFINALE, 1);
    EXPECT_EQ(QuickHelp, 1);
    EXPECT_NE(UnitTypes[10].Speed, 99);  // the unit-type table filled again
    // The reset comes last: it leaves OrderMode at 0 and Difficulty at 2.
    EXPECT_EQ(OrderMode, 0);
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(TurnNumber, 0);
    GamePath = ORVANTA_GAME_DIR;
    fs::remove_all(base);
}

// The first activation at 800 x 600: no script, one load in 16 steps, the
// loading screen closed, the menu up; later activations do nothing.
TEST_F(StartupWindows, TheFirstActivationShowsTheLoadingScreenWhichLoadsThePicturesOnce) {
    LoadScreenShown = 0;
    LoadStarted = 0;
    Screen.PixelsPerInch = 120;
    bool sawLoadingModal = false, barBeforeLoading = true;
    backend.Then([&] {
        sawLoadingModal = F0_KARA->Visible && F0_KARA->Modal();
        barBeforeLoading = F0_KARA->ProgressBar1.Visible;
    });
    const std::uint64_t start = clock.clock.ElapsedMs();
    ShowMenu();
    // The two waits of 350 ms, the timer's first tick and the 2.5 seconds
    // the screen stays up after the load, each wait within its 15 ms grain.
    const std::uint64_t elapsed = clock.clock.ElapsedMs() - start;
    EXPECT_GE(elapsed, 350u + 350u + 2500u - 3 * 15);
    EXPECT_LE(elapsed, 350u + 350u + 100u + 2500u + 100u);
    EXPECT_TRUE(sawLoadingModal);
    EXPECT_FALSE(barBeforeLoading) << "the bar shows only once the loading starts";
    EXPECT_EQ(LoadScreenShown, 1);
    EXPECT_EQ(LoadStarted, 1);
    EXPECT_EQ(GraphicsLoaded, 1);
    EXPECT_TRUE(launcher.launched.empty());
    EXPECT_EQ(ResolutionChanged, 0);
    EXPECT_EQ(OrigWidth, 800);
    EXPECT_EQ(OrigHeight, 600);
    EXPECT_DOUBLE_EQ(FontScale, 0.8);
    EXPECT_EQ(F0_KARA->ProgressBar1.Position, 1 + 16);
    EXPECT_TRUE(F0_KARA->ProgressBar1.Visible);
    EXPECT_FALSE(F0_KARA->Visible);
    EXPECT_TRUE(F2_MENI->Active());
    // The timer keeps ticking without effect, and the menu's later
    // activations neither show the loading screen nor load again.
    clock.clock.Advance(500);
    F0_KARA->Timer1Timer();
    F2_MENI->FormActivate();
    Drain();
    EXPECT_EQ(F0_KARA->ProgressBar1.Position, 17);
    EXPECT_FALSE(F0_KARA->Visible);
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    // No picture is read again: with a sheet gone from the folder, a later
    // activation still says nothing and the game goes on.
    GamePath = GameFolderWithout(fs::path("BMP") / "MR_BUM.BMP").string();
    F2_MENI->FormActivate();
    Drain();
    GamePath = ORVANTA_GAME_DIR;
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    EXPECT_FALSE(Application.Terminated());
    EXPECT_EQ(GraphicsLoaded, 1);
}

// Every step of the bar reaches the screen at once, though the load handles
// no messages: the frames presented while loading show 16 fill widths.
TEST_F(StartupWindows, EachProgressStepIsShownAtOnce) {
    struct Watcher : HeadlessBackend {
        void Present(const Bitmap& screen) override {
            HeadlessBackend::Present(screen);
            int fill = 0;
            while (fill < 277 && screen.Pixel(250 + fill, 538) == Colors::Navy) ++fill;
            if (fill > 0 && (widths.empty() || widths.back() != fill)) widths.push_back(fill);
        }
        std::vector<int> widths;
    } watcher;
    watcher.OnStall = [] { Application.Terminate(); };
    SetBackend(&watcher);
    LoadScreenShown = 0;
    LoadStarted = 0;
    F2_MENI->Show();
    for (int guard = 0; guard < 100000 && F0_KARA->Visible && !Application.Terminated(); ++guard)
        Application.HandleMessage();
    SetBackend(&backend);
    EXPECT_FALSE(F0_KARA->Visible);
    ASSERT_EQ(watcher.widths.size(), 16u);
    for (std::size_t i = 1; i < watcher.widths.size(); ++i) EXPECT_GT(watcher.widths[i], watcher.widths[i - 1]);
    // Steps of one from 1 to 18: after k steps, k seventeenths of the 277
    // pixels inside the bar are filled.
    for (std::size_t i = 0; i < watcher.widths.size(); ++i)
        EXPECT_EQ(watcher.widths[i], 277 * static_cast<int>(i + 1) / 17) << i;
}

// A window manager that gives the focus elsewhere must not leave the start
// waiting for ever, nor load twice.
TEST_F(StartupWindows, ThePicturesAreLoadedOnceEvenWhenTheLoadingScreenHasNoFocus) {
    LoadScreenShown = 0;
    LoadStarted = 0;
    backend.Then([&] { Application.Activate(nullptr); });
    ShowMenu();
    EXPECT_EQ(LoadStarted, 1);
    EXPECT_EQ(GraphicsLoaded, 1);
    EXPECT_EQ(F0_KARA->ProgressBar1.Position, 17);
    EXPECT_FALSE(F0_KARA->Visible);
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(StartupWindows, FontScaleFollowsThePixelsPerInchOnlyForLargeFonts) {
    const struct {
        int ppi;
        double scale;
    } cases[] = {{96, 1.0}, {97, 96.0 / 97}, {110, 96.0 / 110}, {120, 0.8}, {121, 1.0}, {144, 1.0}};
    for (const auto& c : cases) {
        LoadScreenShown = 0;
        FontScale = 0.5;
        Screen.PixelsPerInch = c.ppi;
        F0_KARA->FormActivate();
        EXPECT_DOUBLE_EQ(FontScale, c.scale) << c.ppi;
    }
    // A nominal 10 is drawn in size 8 at 120 ppi.
    Screen.PixelsPerInch = 120;
    LoadScreenShown = 0;
    const std::uint64_t start = clock.clock.ElapsedMs();
    F0_KARA->FormActivate();
    EXPECT_EQ(ScaledFontSize(10), 8);
    // The two busy waits of 350 ms around bringing the window to the front,
    // each within the wait's 15 ms grain (an 800 x 600 screen needs no
    // switch, so no other wait).
    const std::uint64_t waited = clock.clock.ElapsedMs() - start;
    EXPECT_GE(waited, 2u * (350 - 15));
    EXPECT_LE(waited, 2u * 350 + 10);
}

// Another screen size: the script switches to 800 x 600 keeping the bits
// per pixel, and EXIT GAME switches back to the mode found at start.
TEST_F(StartupWindows, AnotherScreenSizeRunsTheDisplayScriptAndExitGameRestoresTheMode) {
    Screen.Width = 1024;
    Screen.Height = 768;
    Screen.BitsPerPixel = 32;
    LoadScreenShown = 0;
    LoadStarted = 0;
    ShowMenu();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], ScriptCall(800, 600, 32));
    EXPECT_EQ(ResolutionChanged, 1);
    EXPECT_EQ(OrigColors, 0);  // 2^32 does not fit in 32 bits; passed on, never used
    EXPECT_EQ(GraphicsLoaded, 1);
    EXPECT_TRUE(F2_MENI->Active());
    // A later activation of the loading screen (a box closing over it)
    // checks the display no second time.
    F0_KARA->FormActivate();
    EXPECT_EQ(launcher.launched.size(), 1u);
    ClickOn(F2_MENI->SBtEXIT);
    Drain();
    ASSERT_EQ(launcher.launched.size(), 2u);
    EXPECT_EQ(launcher.launched[1], ScriptCall(1024, 768, 32));
    EXPECT_TRUE(Application.Terminated());
    EXPECT_TRUE(ClickSoundPlayed());
}

// Only a screen of exactly 800 x 600 is left as it is. Any other size shows
// the notice while it waits a second, asks the script for 800 x 600 at the
// bits per pixel found, and gives the switch four seconds more.
TEST_F(StartupWindows, EveryScreenSizeButExactly800x600IsSwitched) {
    struct Watcher : HeadlessBackend {
        void Present(const Bitmap& screen) override {
            HeadlessBackend::Present(screen);
            bool whole = true;
            for (const auto& [x, y] : ink) whole = whole && screen.Pixel(x, y) == Colors::Black;
            noticeShown = noticeShown || (!ink.empty() && whole);
        }
        std::vector<std::pair<int, int>> ink;
        bool noticeShown = false;
    } watcher;
    ::Font font;
    font.Name = "CURIER NEW";
    font.Size = 8;
    font.Bold = true;
    const TextMask mask = RenderText(font, "CHANGING SCREEN RESOLUTION TO 800x600....");
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x)
            if (mask.Bits[static_cast<std::size_t>(y) * mask.Width + x]) watcher.ink.emplace_back(10 + x, 15 + y);
    F0_KARA->Show();
    Drain();
    const struct {
        int width, height, bpp;
        bool switched;
    } cases[] = {{800, 600, 16, false}, {800, 768, 16, true}, {1024, 600, 24, true}, {640, 480, 8, true},
                 {1024, 768, 32, true}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Screen.Width = c.width;
        Screen.Height = c.height;
        Screen.BitsPerPixel = c.bpp;
        launcher.launched.clear();
        ResolutionChanged = 7;
        watcher.noticeShown = false;
        SetBackend(&watcher);
        const std::uint64_t start = clock.clock.ElapsedMs();
        F0_KARA->CheckScreenResolution();
        const std::uint64_t waited = clock.clock.ElapsedMs() - start;
        SetBackend(&backend);
        EXPECT_EQ(OrigWidth, c.width) << what;
        EXPECT_EQ(OrigHeight, c.height) << what;
        EXPECT_EQ(OrigBpp, c.bpp) << what;
        EXPECT_TRUE(F0_KARA->Timer1.Enabled) << what;
        if (!c.switched) {
            EXPECT_TRUE(launcher.launched.empty()) << what;
            EXPECT_EQ(ResolutionChanged, 0) << what;
            EXPECT_EQ(waited, 0u) << what;
            EXPECT_FALSE(watcher.noticeShown) << what;
            continue;
        }
        ASSERT_EQ(launcher.launched.size(), 1u) << what;
        EXPECT_EQ(launcher.launched[0], ScriptCall(800, 600, c.bpp)) << what;
        EXPECT_EQ(ResolutionChanged, 1) << what;
        EXPECT_TRUE(watcher.noticeShown) << what;
        // The two busy waits, each within the wait's 15 ms grain.
        EXPECT_GE(waited, 1000u + 4000u - 2 * 15) << what;
        EXPECT_LE(waited, 1000u + 4000u + 20) << what;
    }
    F0_KARA->Hide();
    Drain();
}

TEST_F(StartupWindows, AFailedDisplaySwitchSaysSoAndEndsTheProgramAfterOneLoad) {
    Screen.Width = 640;
    Screen.Height = 480;
    Screen.BitsPerPixel = 16;
    LoadScreenShown = 0;
    LoadStarted = 0;
    launcher.results.push_back(LaunchResult{false, ENOENT, -1});
    ShowMenu();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], ScriptCall(800, 600, 16));
    const auto& shown = dialogs.dialogs.shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Couldnt execute the application");
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].icon, DialogIcon::Warning);
    EXPECT_EQ(shown[1].text,
              " AUTOMATIC CHANGE FAILED!\rYOU MUST MANUALLY CHANGE\r    SCREEN RESOLUTION TO\r"
              "  800x600 WITH 256 COLORS\r AND START PROGRAM AGAIN");
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(ResolutionChanged, 0);
    // The menu's activation still loads the pictures, once.
    EXPECT_EQ(LoadStarted, 1);
    EXPECT_EQ(GraphicsLoaded, 1);
    EXPECT_FALSE(F0_KARA->Visible);
}

// A missing sheet stops the start with a box naming the file and a clean
// end, never a menu painting from empty lists.
TEST_F(StartupWindows, AMissingPictureStopsTheStartWithAMessageNamingTheFile) {
    const fs::path game = GameFolderWithout(fs::path("BMP") / "MR_BUM.BMP");
    GamePath = game.string();
    LoadScreenShown = 0;
    LoadStarted = 0;
    ShowMenu();
    EXPECT_EQ(GraphicsLoaded, 0);
    const auto& shown = dialogs.dialogs.shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("MR_BUM.BMP"), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(F0_KARA->Visible);
    GamePath = ORVANTA_GAME_DIR;
}

// A menu picture missing on a paint: the box names the file and the rest of
// that paint is skipped (the emblems after the background are not drawn).
TEST_F(StartupWindows, AMissingMenuPictureIsReportedAndTheRestOfThePaintSkipped) {
    GamePath = GameFolderWithout(fs::path("BMP") / "MENI" / "SSmeni.bmp").string();
    ShowMenu();
    ASSERT_FALSE(dialogs.dialogs.shown.empty());
    EXPECT_NE(dialogs.dialogs.shown[0].text.find("SSmeni.bmp"), std::string::npos) << dialogs.dialogs.shown[0].text;
    GamePath = ORVANTA_GAME_DIR;
    Bitmap logo;
    logo.LoadFromFile(ResolveDataPath(GamePath, "\\BMP\\MENI\\LOGO.BMP"));
    const Bitmap& screen = Application.ComposeScreen();
    int drawn = 0;
    for (int y = 0; y < logo.Height(); ++y)
        for (int x = 0; x < logo.Width(); ++x) drawn += screen.Pixel(611 + x, 257 + y) != Colors::Black;
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(StartupWindows, TheMenuAndTheLoadingScreenAreComposed) {
    ShowMenu();
    SaveScreen("menu-main");
    EXPECT_EQ(Application.ScreenPixel(26, 16), Colors::Lime);
    EXPECT_EQ(F2_MENI->lbVERZIJA.Caption(), "Ver 1.42");
    // The opaque pictures lie where the menu puts them: the background 15
    // pixels in (read in a band no button, label or emblem covers) and the
    // four numbered pictures down the right, each with its own offset.
    const Bitmap& menu = Application.ComposeScreen();
    const auto differing = [&menu](const std::string& relative, int x, int y, int fromX, int toX) {
        Bitmap picture;
        picture.LoadFromFile(ResolveDataPath(GamePath, relative));
        int differ = 0;
        for (int py = 0; py < picture.Height(); ++py)
            for (int px = fromX; px < std::min(toX, picture.Width()); ++px)
                differ += menu.Pixel(x + px, y + py) != picture.Pixel(px, py);
        return differ;
    };
    EXPECT_EQ(differing("\\BMP\\MENI\\SSmeni.bmp", 15, 0, 200, 480), 0);
    const struct {
        int n, x, y;
    } numbered[] = {{0, 600, 330}, {1, 591, 368}, {2, 602, 421}, {3, 600, 474}};
    for (const auto& p : numbered)
        EXPECT_EQ(differing("\\BMP\\MENI\\" + std::to_string(p.n) + ".BMP", p.x, p.y, 0, 9999), 0) << p.n;
    // The buttons where the menu's table puts them (170 x 33), their
    // captions in its colours: the new games yellow, the rest aqua, EXIT
    // GAME red.
    const struct {
        SpeedButton TF2_MENI::*button;
        int x, y;
        const char* caption;
        ::Color colour;
    } buttons[] = {{&TF2_MENI::BTsSCEN, 2, 49, "NEW MISSION", Colors::Yellow},
                   {&TF2_MENI::SBtCAMP, 2, 106, "NEW CAMPAIGN", Colors::Yellow},
                   {&TF2_MENI::SBtDEATH, 1, 164, "DEATH MATCH", Colors::Yellow},
                   {&TF2_MENI::SBtLOAD, 2, 272, "LOAD GAME", Colors::Aqua},
                   {&TF2_MENI::sbtTUTOR, 2, 327, "TUTORIAL", Colors::Aqua},
                   {&TF2_MENI::SBtHELP, 2, 381, "HELP", Colors::Aqua},
                   {&TF2_MENI::sbSKOR, 2, 434, "HALL OF FAME", Colors::Aqua},
                   {&TF2_MENI::SBtABOUT, 3, 486, "ABOUT", Colors::Aqua},
                   {&TF2_MENI::SBtEXIT, 4, 541, "EXIT GAME", Colors::Red}};
    for (const auto& c : buttons) {
        const SpeedButton& b = F2_MENI->*c.button;
        EXPECT_EQ(b.Caption(), c.caption);
        EXPECT_EQ(b.BoundsRect(), (Rect{c.x, c.y, c.x + 170, c.y + 33})) << c.caption;
        int lit = 0;
        for (int y = c.y + 8; y < c.y + 25; ++y)
            for (int x = c.x + 20; x < c.x + 150; ++x) lit += menu.Pixel(x, y) == c.colour;
        EXPECT_GT(lit, 20) << c.caption;
        // In Arial 15 px bold, centred: inside the button the caption's
        // colour lies exactly where the text inks.
        ::Font font;
        font.Name = "Arial";
        font.Bold = true;
        font.SetPixelHeight(15);
        const TextMask mask = RenderText(font, c.caption);
        const int left = c.x + (170 - mask.Width) / 2, top = c.y + (33 - mask.Height) / 2;
        int wrong = 0;
        for (int y = c.y + 2; y < c.y + 31; ++y)
            for (int x = c.x + 2; x < c.x + 168; ++x) {
                const int mx = x - left, my = y - top;
                const bool inked = mx >= 0 && my >= 0 && mx < mask.Width && my < mask.Height &&
                                   mask.Bits[static_cast<std::size_t>(my) * mask.Width + mx] != 0;
                wrong += (menu.Pixel(x, y) == c.colour) != inked;
            }
        EXPECT_EQ(wrong, 0) << c.caption;
    }
    F2_MENI->Hide();
    // The loading screen as the player sees it half way through the load.
    F0_KARA->ProgressBar1.Min = 1;
    F0_KARA->ProgressBar1.Max = 18;
    F0_KARA->ProgressBar1.Position = 9;
    F0_KARA->ProgressBar1.Visible = true;
    F0_KARA->Show();
    Drain();
    SaveScreen("loading-progress");
    EXPECT_EQ(Application.ScreenPixel(14, 16), Colors::Yellow);
    EXPECT_EQ(F0_KARA->LBverzija.Caption(), "Ver 1.42");
    F0_KARA->Hide();
}

// Both screens' title, version and emblems, pixel for pixel: each text in
// its face and size where its label puts it (the title centred in its 275
// pixels, its blue shadow 3 pixels lower right showing only where the
// yellow does not cover it), the loading screen's notice and hint, the red
// rule under the title, and each emblem over the screen's background with
// its key colour left out.
TEST_F(StartupWindows, TheTitleAndTheEmblemsAreDrawnOverEachScreensBackground) {
    struct Text {
        const char* text;
        int pixels, x, y, centredIn;
        ::Color colour;
        const char* face = "Arial";
        bool bold = true;
    };
    const struct {
        Form* window;
        const char* background;
        int backgroundX;
        int versionX;
    } screens[] = {{F2_MENI, "\\BMP\\MENI\\SSmeni.bmp", 15, 34}, {F0_KARA, "\\BMP\\MENI\\SSintro.JPG", 0, 21}};
    for (const auto& s : screens) {
        // Later texts are drawn over earlier ones.
        std::vector<Text> texts{{"Ver 1.42", 15, s.versionX, 7, 0, Colors::Red},
                                {"Orvanta", 40, 510, 3, 275, Colors::Blue},
                                {"Orvanta", 40, 507, 0, 275, Colors::Yellow},
                                {"T E S S A L I N E", 13, 571, 43, 0, Colors::Blue},
                                {"T E S S A L I N E", 13, 570, 42, 0, Colors::Red}};
        if (s.window == F0_KARA) {
            texts.push_back({"LOADING...", 13, 358, 514, 0, Colors::Yellow, "Courier New", true});
            texts.push_back({"BEST PERFORMANCE WITH RESOLUTION 800x600", 11, 263, 552, 0, Colors::Yellow, "Arial", false});
        }
        s.window->Show();
        Drain();
        const Bitmap& screen = Application.ComposeScreen();
        const std::string where = s.background;
        std::map<std::pair<int, int>, ::Color> ink;
        for (const Text& t : texts) {
            ::Font font;
            font.Name = t.face;
            font.Bold = t.bold;
            font.SetPixelHeight(t.pixels);
            const TextMask mask = RenderText(font, t.text);
            const int left = t.x + (t.centredIn > 0 ? (t.centredIn - mask.Width) / 2 : 0);
            for (int y = 0; y < mask.Height; ++y)
                for (int x = 0; x < mask.Width; ++x)
                    if (mask.Bits[static_cast<std::size_t>(y) * mask.Width + x]) ink[{left + x, t.y + y}] = t.colour;
        }
        int wrong = 0;
        for (const auto& [at, colour] : ink) wrong += screen.Pixel(at.first, at.second) != colour;
        EXPECT_EQ(wrong, 0) << where << ": of " << ink.size() << " text pixels";
        // The rule, 268 x 1 from (510, 60), and nothing of it beside.
        for (int x = 510; x < 778; ++x) EXPECT_EQ(screen.Pixel(x, 60), Colors::Red) << where << " " << x;
        for (const auto& [x, y] : {std::pair{509, 60}, std::pair{778, 60}, std::pair{600, 61}, std::pair{600, 59}})
            EXPECT_NE(screen.Pixel(x, y), Colors::Red) << where << " " << x << "," << y;

        Bitmap background;
        background.LoadFromFile(ResolveDataPath(GamePath, s.background));
        const struct {
            const char* file;
            int x, y;
            bool magenta;
        } emblems[] = {{"\\BMP\\MENI\\SSZNAK.BMP", 561, 109, false},
                       {"\\BMP\\MENI\\LOGO.BMP", 611, 257, false},
                       {"\\BMP\\MENI\\MENUFLAGS.BMP", 533, 87, true}};
        for (const auto& e : emblems) {
            Bitmap picture;
            picture.LoadFromFile(ResolveDataPath(GamePath, e.file));
            const ::Color key = e.magenta ? RGB(255, 0, 255) : picture.Pixel(0, picture.Height() - 1);
            int drawn = 0, left = 0, keyed = 0;
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x) {
                    const ::Color shown = screen.Pixel(e.x + x, e.y + y);
                    if (picture.Pixel(x, y) == key) {
                        ++keyed;
                        left += shown != background.Pixel(e.x + x - s.backgroundX, e.y + y);
                    } else {
                        ++drawn;
                        left += shown != picture.Pixel(x, y);
                    }
                }
            EXPECT_EQ(left, 0) << where << " " << e.file;
            EXPECT_GT(drawn, 0) << e.file;
            EXPECT_GT(keyed, 0) << e.file;
        }
        s.window->Hide();
        Drain();
    }
}

// DEATH MATCH and NEW MISSION: mission components shown, START GAME off,
// record 1, and the difficulty screen modal inside the click.
TEST_F(StartupWindows, DeathMatchAndNewMissionOpenTheDifficultyScreenModally) {
    const struct {
        SpeedButton TF2_MENI::*button;
        int mode;
    } cases[] = {{&TF2_MENI::SBtDEATH, 1}, {&TF2_MENI::BTsSCEN, 2}};
    ShowMenu();
    for (const auto& c : cases) {
        GameOver = 1;
        CurrentRecNo = 7;
        Form1->sbtSTR.Caption = "TAC";
        F04_SIDE->lbOBJ1.Visible = false;
        F04_SIDE->IM2zastava.Visible = false;
        F04_SIDE->SBtNEXT.Enabled = true;
        sound.played.clear();
        bool modal = false;
        ClickOn(F2_MENI->*c.button);
        backend.Then([&] {
            modal = F130_TEKST->Visible && F130_TEKST->Modal();
            F130_TEKST->Close();
        });
        Drain();
        EXPECT_TRUE(modal) << c.mode;
        EXPECT_EQ(GameMode, c.mode);
        EXPECT_EQ(GameOver, 0);
        EXPECT_EQ(CurrentRecNo, 1);
        EXPECT_EQ(Form1->sbtSTR.Caption(), "STR");
        EXPECT_TRUE(F04_SIDE->lbOBJ1.Visible);
        EXPECT_TRUE(F04_SIDE->IM2zastava.Visible);
        EXPECT_FALSE(F04_SIDE->SBtNEXT.Enabled);
        EXPECT_TRUE(ClickSoundPlayed());
        EXPECT_FALSE(F130_TEKST->Visible);
        EXPECT_TRUE(F2_MENI->Active());
    }
}

// NEW CAMPAIGN: the difficulty screen modeless (the click returns at once),
// the mission components hidden, the record number left alone.
TEST_F(StartupWindows, NewCampaignOpensTheDifficultyScreenModeless) {
    ShowMenu();
    CurrentRecNo = 7;  // left by a game that did not end through its end screen
    GameOver = 1;
    Form1->sbtSTR.Caption = "TAC";
    F04_SIDE->SBtNEXT.Enabled = true;
    ClickOn(F2_MENI->SBtCAMP);
    Drain();
    EXPECT_EQ(Form1->sbtSTR.Caption(), "STR");
    EXPECT_TRUE(F130_TEKST->Visible);
    EXPECT_FALSE(F130_TEKST->Modal());
    EXPECT_TRUE(F130_TEKST->Active());
    EXPECT_EQ(GameMode, 3);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(CurrentRecNo, 0) << "as the reset leaves it: only the single games set 1";
    EXPECT_FALSE(F04_SIDE->SBtNEXT.Enabled);
    for (Control* c : std::vector<Control*>{&F04_SIDE->lbOBJ1, &F04_SIDE->lbOBJ2, &F04_SIDE->lbCILJ1,
                                            &F04_SIDE->lbCILJ2, &F04_SIDE->lbTIME, &F04_SIDE->Label1,
                                            &F04_SIDE->lbVREME, &F04_SIDE->lbPARE, &F04_SIDE->LbVS,
                                            &F04_SIDE->lbPC, &F04_SIDE->IM2zastava, &F04_SIDE->lbHUMAN})
        EXPECT_FALSE(c->Visible);
    EXPECT_TRUE(ClickSoundPlayed());
}

// The unit-type table is filled again even when no file is chosen, so a
// table an earlier game changed never reaches the loaded one.
TEST_F(StartupWindows, LoadGameCancelledChangesNothingButTheViewSwitch) {
    ShowMenu();
    Form1->sbtSTR.Caption = "TAC";
    GameLoaded = 0;
    const TUnitType fresh = UnitTypes[30];
    UnitTypes[30].Picture = static_cast<std::uint8_t>(fresh.Picture + 1);
    ClickOn(F2_MENI->SBtLOAD);
    Drain();
    ASSERT_EQ(dialogs.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.fileRequests[0].title, "1939  load game");
    EXPECT_EQ(Form1->sbtSTR.Caption(), "STR");
    EXPECT_EQ(GameLoaded, 0);
    EXPECT_FALSE(F08_UVOD->Visible);
    EXPECT_EQ(UnitTypes[30].Picture, fresh.Picture);
    EXPECT_TRUE(ClickSoundPlayed());
}

// A saved game read back restores the game and opens the briefing modally
// (the briefing's own loaded-game steps are its window's).
TEST_F(StartupWindows, LoadGameRestoresTheSavedStateAndOpensTheBriefingModally) {
    const auto records = ShippedPlayableRecords();
    ASSERT_FALSE(records.empty());
    BuildShippedMission(records[0], 2);
    StartShippedBattle();
    TurnNumber = 4;
    PlayerPP = 1234;
    const std::uint16_t first = FirstUnitId + 1;
    const TUnit saved = Units[first];
    const fs::path file = TestScratchDir("save") / "game.sav";
    WriteSaveFile(file.string());
    const std::uint8_t savedRecNo = CurrentRecNo;
    ResetGameState();
    PlayerPP = 0;
    GameOver = 1;
    ShowMenu();
    dialogs.dialogs.fileAnswers.push_back(file.string());
    bool modal = false;
    ClickOn(F2_MENI->SBtLOAD);
    backend.Then([&] {
        modal = F08_UVOD->Visible && F08_UVOD->Modal();
        F08_UVOD->Close();
    });
    Drain();
    EXPECT_TRUE(modal);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(GameLoaded, 1);
    EXPECT_EQ(RestoreAfterLoad, 1);
    EXPECT_EQ(TurnNumber, 4);
    EXPECT_EQ(PlayerPP, 1234);
    EXPECT_EQ(CurrentRecNo, savedRecNo);
    EXPECT_EQ(Units[first].X, saved.X);
    EXPECT_EQ(Units[first].Y, saved.Y);
    EXPECT_EQ(Units[first].Type, saved.Type);
    EXPECT_GT(EnemyGroupCount, 0);
    // The computer's groups are not in the file: they are built again from
    // the loaded units' group numbers.
    int members = 0;
    for (int g = 1; g <= MaxGroups; ++g)
        for (int m = 1; m <= 4; ++m)
            if (const std::uint16_t id = Groups[g].Members[m]; id != 0) {
                ++members;
                EXPECT_EQ(Units[id].Group, g) << id;
            }
    EXPECT_GT(members, 0);
    for (const auto& shown : dialogs.dialogs.shown)
        if (shown.kind != "file") ADD_FAILURE() << shown.text;
}

// TUTORIAL, HALL OF FAME and ABOUT open the real windows modally inside the
// click, set up as their callers must, and each closes back to the menu
// with its own control: the tutorial on its first page with NEXT on, the
// death-match table first, the about message with the version and build.
TEST_F(StartupWindows, TutorialHallOfFameAndAboutOpenTheirWindowsModally) {
    ShowMenu();
    FTUTOR->PC.SetActivePage(&FTUTOR->papir3);
    FTUTOR->btNEXT.Enabled = false;
    ScoreTableKind = 3;
    MessageCode = 0;
    const struct {
        SpeedButton TF2_MENI::*button;
        Form* window;
        Control* closer;
    } cases[] = {{&TF2_MENI::sbtTUTOR, FTUTOR, &FTUTOR->btCLOSE},
                 {&TF2_MENI::sbSKOR, F88_SKOR, &F88_SKOR->btOK},
                 {&TF2_MENI::SBtABOUT, F70_PORUKA, &F70_PORUKA->LB3}};
    for (const auto& c : cases) {
        bool modal = false;
        TabSheet* page = nullptr;
        bool next = false;
        std::string table, title;
        bool clicked = false;
        sound.played.clear();
        ClickOn(F2_MENI->*c.button);
        backend.Then([&] {
            clicked = ClickSoundPlayed();  // the menu button's own, before the window's closer
            modal = c.window->Visible && c.window->Modal();
            page = FTUTOR->PC.ActivePage();
            next = FTUTOR->btNEXT.Enabled;
            table = F88_SKOR->lbIME.Caption();
            title = F70_PORUKA->LB1.Caption();
            ClickOn(*c.closer);
        });
        Drain();
        EXPECT_TRUE(modal) << c.window->Caption();
        EXPECT_TRUE(clicked) << c.window->Caption();
        if (c.window == FTUTOR) {
            EXPECT_EQ(page, &FTUTOR->papir0);
            EXPECT_TRUE(next);
        }
        if (c.window == F88_SKOR) {
            EXPECT_EQ(table, "DEATH MATCH");
        }
        if (c.window == F70_PORUKA) {
            EXPECT_EQ(title, "Orvanta Ver 1.42.0.3");
        }
        EXPECT_FALSE(c.window->Visible) << c.window->Caption();
        EXPECT_TRUE(F2_MENI->Active());
    }
    EXPECT_EQ(ScoreTableKind, 1);
    EXPECT_EQ(MessageCode, 53);
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
}

// The three new games through the real set-up screens: the difficulty
// screen (modal for a death match or mission, modeless for a campaign)
// opens the scenario selection of that mode modally from its OK, with the
// chosen level; the selection's BACK unwinds to the menu, its START GAME
// opens the briefing modally; when the chain unwinds every set-up window is
// closed and the menu is active again.
TEST_F(StartupWindows, NewGamesRunThroughTheDifficultyScreenAndSelectionToTheBriefing) {
    const struct {
        SpeedButton TF2_MENI::*button;
        std::uint8_t mode;
        const char* kind;
    } cases[] = {{&TF2_MENI::SBtDEATH, 1, "DEATH MATCH:"},
                 {&TF2_MENI::BTsSCEN, 2, "MISSION:"},
                 {&TF2_MENI::SBtCAMP, 3, "CAMPAIGN:"}};
    ShowMenu();
    for (const auto& c : cases)
        for (const bool start : {false, true}) {
            bool difficultyModal = false, selectionModal = false, briefingModal = false, nextOn = false;
            int levelAtSelection = 0, levelAtBriefing = 0;
            std::string kind;
            ClickOn(F2_MENI->*c.button);
            backend.Then([&] {
                difficultyModal = F130_TEKST->Visible && F130_TEKST->Modal();
                ClickOn(F130_TEKST->SBtADM);
                ClickOn(F130_TEKST->Button1);
                backend.Then([&] {
                    selectionModal = F04_SIDE->Visible && F04_SIDE->Modal();
                    levelAtSelection = Difficulty;
                    kind = F04_SIDE->LBtipIGRE.Caption();
                    nextOn = F04_SIDE->SBtNEXT.Enabled;
                    ClickOn(start ? static_cast<Control&>(F04_SIDE->SBtNEXT) : F04_SIDE->SBtBACK);
                    if (!start) return;
                    backend.Then([&] {
                        briefingModal = F08_UVOD->Visible && F08_UVOD->Modal();
                        levelAtBriefing = Difficulty;
                        F08_UVOD->Close();
                    });
                });
            });
            Drain();
            const std::string what = std::string(c.kind) + (start ? " START" : " BACK");
            EXPECT_EQ(difficultyModal, c.mode != 3) << what;
            EXPECT_TRUE(selectionModal) << what;
            EXPECT_EQ(levelAtSelection, 3) << what;
            EXPECT_EQ(kind, c.kind) << what;
            EXPECT_TRUE(nextOn) << what;
            if (start) {
                EXPECT_TRUE(briefingModal) << what;
                EXPECT_EQ(levelAtBriefing, 3) << what;
            }
            EXPECT_EQ(GameMode, c.mode) << what;
            for (Form* f : {static_cast<Form*>(F130_TEKST), static_cast<Form*>(F04_SIDE),
                            static_cast<Form*>(F08_UVOD)})
                EXPECT_FALSE(f->Visible) << what << " " << f->Caption();
            EXPECT_TRUE(F2_MENI->Active()) << what;
        }
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
}

TEST_F(StartupWindows, HelpOpensTheHelpPageWithTheDesktopOpenerAndReportsAFailure) {
    ShowMenu();
    ClickOn(F2_MENI->SBtHELP);
    Drain();
    ASSERT_EQ(launcher.launched.size(), 1u);
    const std::vector<std::string> expected{"xdg-open", ResolveDataPath(GamePath, "\\help\\help.htm")};
    EXPECT_EQ(launcher.launched[0], expected);
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    EXPECT_TRUE(ClickSoundPlayed());
    // No opener installed.
    launcher.results.push_back(LaunchResult{false, ENOENT, -1});
    ClickOn(F2_MENI->SBtHELP);
    Drain();
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.dialogs.shown[0].text.find("help.htm"), std::string::npos);
    EXPECT_EQ(dialogs.dialogs.shown[0].caption, "Error");
    // The page itself missing: nothing is started, and it is said.
    GamePath = TestScratchDir("nohelp").string();
    OpenHelpPage();
    EXPECT_EQ(launcher.launched.size(), 2u);
    ASSERT_EQ(dialogs.dialogs.shown.size(), 2u);
    EXPECT_NE(dialogs.dialogs.shown[1].text.find("missing"), std::string::npos);
    GamePath = ORVANTA_GAME_DIR;
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(StartupWindows, ExitGameWithoutADisplaySwitchRunsNoScriptAndEndsTheProgram) {
    ShowMenu();
    BattleSetUpPending = 0;  // the window only, no battle set up behind it
    Form1->Show();
    F2_MENI->Show();
    Drain();
    ClickOn(F2_MENI->SBtEXIT);
    Drain();
    EXPECT_TRUE(launcher.launched.empty());
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(Form1->Visible);
    EXPECT_FALSE(F2_MENI->Visible);
}

// Every way out puts a switched display back, once: the menu's system
// close too, and the helper the battle and HQ windows' exits call.
TEST_F(StartupWindows, EveryExitRestoresASwitchedDisplayModeOnce) {
    OrigWidth = 1280;
    OrigHeight = 1024;
    OrigBpp = 24;
    ShowMenu();
    ResolutionChanged = 1;
    backend.RequestClose();  // Alt+F4 or the close button on the menu
    Drain();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], ScriptCall(1280, 1024, 24));
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(ResolutionChanged, 0);
    RestoreDisplayMode();
    EXPECT_EQ(launcher.launched.size(), 1u);

    // The shared helper: restore, then close the main window.
    Application.Reset();
    CreateGameWindows();
    launcher.launched.clear();
    ShowMenu();
    ResolutionChanged = 1;
    RestoreDisplayAndQuit();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], ScriptCall(1280, 1024, 24));
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(F2_MENI->Visible);

    // Nothing was switched: no script.
    Application.Reset();
    CreateGameWindows();
    launcher.launched.clear();
    ShowMenu();
    RestoreDisplayAndQuit();
    EXPECT_TRUE(launcher.launched.empty());
    EXPECT_TRUE(Application.Terminated());
}

// However the message loop ends (here the desktop ends it while the
// loading screen is up, with no window closed), the program puts a switched
// display back before it returns, and returns 0 with its pictures loaded.
TEST_F(StartupWindows, TheProgramRestoresASwitchedDisplayHoweverItsLoopEnds) {
    Screen.Width = 1024;
    Screen.Height = 768;
    Screen.BitsPerPixel = 32;
    Application.Reset();
    const fs::path before = fs::current_path();
    fs::current_path(ORVANTA_GAME_DIR);
    backend.Then([] { Application.Terminate(); });
    const int status = ProgramMain();
    fs::current_path(before);
    ASSERT_EQ(launcher.launched.size(), 2u);
    EXPECT_EQ(launcher.launched[0], ScriptCall(800, 600, 32));
    EXPECT_EQ(launcher.launched[1], ScriptCall(1024, 768, 32));
    EXPECT_EQ(ResolutionChanged, 0);
    EXPECT_EQ(GraphicsLoaded, 1);
    EXPECT_EQ(status, 0);
}

// Alt+F4 on the battle window ends the game through the shared helper, so a
// switched display is put back there too.
TEST_F(StartupWindows, AltF4OnTheBattleWindowRestoresASwitchedDisplayMode) {
    OrigWidth = 1024;
    OrigHeight = 768;
    OrigBpp = 32;
    ShowMenu();
    BattleSetUpPending = 0;  // the window only, no battle set up behind it
    Form1->Show();
    Drain();
    ResolutionChanged = 1;
    backend.RequestClose();
    Drain();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], ScriptCall(1024, 768, 32));
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(Form1->Visible);
}

// The real error box, counted: its loop runs while it is up, so a paint
// that fails again beneath it is met there too.
class CountedBoxes : public WindowDialogs {
public:
    void MessageBox(const std::string& text, const std::string& caption, DialogIcon icon) override {
        texts.push_back(text);
        WindowDialogs::MessageBox(text, caption, icon);
    }
    std::vector<std::string> texts;
};

// A paint that fails every time, also when the menu repaints on being
// activated again as the box closes and whenever a timer asks it to: one
// box, the menu goes on taking clicks, and EXIT GAME ends the program as it
// always does.
TEST_F(StartupWindows, APaintThatAlwaysFailsShowsOneBoxAndTheGameGoesOn) {
    CountedBoxes boxes;
    SetDialogs(&boxes);
    F2_MENI->OnPaint = [] { throw std::runtime_error("Range check error"); };
    F2_MENI->OnActivate = [] { F2_MENI->Repaint(); };
    Timer again(F2_MENI, 100);
    again.OnTimer = [] { F2_MENI->Invalidate(); };
    int boxesUpWhenAnswered = 0;
    backend.Then([&] {
        for (Form* f : Application.Forms())
            if (f->Visible && dynamic_cast<MessageBoxForm*>(f)) ++boxesUpWhenAnswered;
        backend.PressKey(Key::Return);
        // A second of the menu failing to paint, a click on its picture,
        // another second, then EXIT GAME.
        const auto aSecond = [this] {
            for (int i = 0; i < 10; ++i) {
                clock.clock.Advance(100);
                Application.ProcessMessages();
            }
        };
        backend.Then([&, aSecond] {
            aSecond();
            backend.Click(400, 300);
            backend.Then([&, aSecond] {
                aSecond();
                ClickOn(F2_MENI->SBtEXIT);
            });
        });
    });
    Application.Run();
    SetDialogs(&dialogs.dialogs);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Range check error"});
    EXPECT_EQ(boxesUpWhenAnswered, 1);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(backend.stalled) << "EXIT GAME did not end the program";
    EXPECT_FALSE(F2_MENI->Visible);
    // The exit status the program then returns.
    EXPECT_EQ(GraphicsLoaded, 1);
}

}  // namespace
