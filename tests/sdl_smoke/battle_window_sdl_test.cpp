// The battle window on a real X server (run under xvfb-run) through the SDL
// backend: a shipped mission's first turn reaches the window, the frame read
// back is the one composed, and a click the window system delivers selects
// a unit; the pointer leaving the window over an edge strip stops the
// scrolling there.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../shipped_missions.h"
#include "battle/battle_window.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/unit_types.h"
#include "frontend/startup.h"
#include "platform/os/backend.h"
#include "platform/os/dialogs.h"
#include "platform/os/sdl_backend.h"
#include "platform/ui/application.h"
#include "sdl_test_support.h"
#include "x_pointer.h"

namespace {

using sdl_test::PushClick;
using sdl_test::WaitUntil;

void PumpOnce() { Application.ProcessMessages(); }

// The game's start-up values and pictures, the first shipped mission built
// and its battle window up, with the first turn's message clicked away.
void OpenTheFirstShippedBattle() {
    GamePath = ORVANTA_GAME_DIR;
    InitUnitTypes();
    ResetGameState();
    ResetCampaignState();
    LoadGraphics();
    ASSERT_EQ(GraphicsLoaded, 1);
    CreateGameWindows();
    BuildShippedMission(ShippedPlayableRecords().at(0), 1);
    StartShippedBattle();
    // The turn message opens inside the briefing's Show; a click closes it.
    PushClick(400, 300);
    Form1->Show();
    WaitUntil([] { return !F70_PORUKA->Visible && Form1->Active(); }, PumpOnce);
}

TEST(BattleWindowSdl, AShippedMissionShowsAndTakesAClick) {
    SdlBackend* sdl = nullptr;
    try {
        sdl = &UseSdlBackend("Orvanta battle window test");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    Application.Initialize();
    ScopedRecordingDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstShippedBattle());
    const auto pump = PumpOnce;
    for (int i = 0; i < 30; ++i) pump();
    EXPECT_FALSE(F70_PORUKA->Visible);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(TurnNumber, 1);
    Form1->Tblink.Enabled = false;
    Application.PaintAll();
    PresentScreenNow();
    const Bitmap& screen = Application.ComposeScreen();
    for (Point p : {Point{100, 100}, Point{300, 420}, Point{700, 250}, Point{650, 520}})
        EXPECT_EQ(sdl->ReadBackPixel(p.X, p.Y), screen.Pixel(p.X, p.Y)) << p.X << "," << p.Y;

    // A click on another unit of the player's selects it.
    std::uint16_t other = 0;
    for (int k = 1; k <= Side1Count && other == 0; ++k) {
        const std::uint16_t id = static_cast<std::uint16_t>(Side1Base + k);
        const TUnit& u = Units[id];
        if (id != SelectedUnit && u.Active != 0 && u.X > ViewX && u.X <= ViewX + 14 && u.Y > ViewY &&
            u.Y <= ViewY + 14)
            other = id;
    }
    ASSERT_NE(other, 0);
    PushClick(1 + (Units[other].X - ViewX - 1) * 42 + 21, 1 + (Units[other].Y - ViewY - 1) * 42 + 21);
    WaitUntil([&] { return SelectedUnit == other; }, pump);
    EXPECT_EQ(SelectedUnit, other);

    Form1->Hide();
    Application.ProcessMessages();
    Application.Reset();
    CloseSdlBackend();
    SetScreenComposer(nullptr);
}

// The real pointer, moved by the X server's test extension: onto the right
// strip, which scrolls, then off the window beside it, where nothing may
// scroll any more; back on the map and onto the strip it scrolls again.
TEST(BattleWindowSdl, ThePointerLeavingTheWindowOverAStripStopsTheScroll) {
    SdlBackend* sdl = nullptr;
    try {
        sdl = &UseSdlBackend("Orvanta edge scrolling test");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(x_pointer::Open());
    Application.Initialize();
    ScopedRecordingDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstShippedBattle());
    const auto pump = PumpOnce;
    Form1->Tblink.Enabled = false;
    ViewX = 0;
    Form1->DrawMapView();
    ASSERT_LT(ViewX, MapWidth - ViewCols);

    // The window's place on the X screen, in its own pixels (not scaled).
    int left = 0, top = 0, width = 0, height = 0;
    SDL_GetWindowPosition(sdl->Window(), &left, &top);
    SDL_GetWindowSize(sdl->Window(), &width, &height);
    const auto moveTo = x_pointer::MoveTo;
    const int stripX = left + width * 798 / 800, rowY = top + height / 2;
    moveTo(left + width / 2, rowY);
    moveTo(stripX, rowY);
    ASSERT_TRUE(WaitUntil([]() -> bool { return Form1->T1SKROL.Enabled; }, pump)) << "the strip did not start scrolling";
    ASSERT_TRUE(WaitUntil([] { return ViewX > 0; }, pump)) << "the view did not scroll";
    moveTo(left + width + 40, rowY);
    EXPECT_TRUE(WaitUntil([]() -> bool { return !Form1->T1SKROL.Enabled; }, pump, 5000)) << "still scrolling off the window";
    const int stoppedAt = ViewX;
    WaitUntil([] { return false; }, pump, 500);
    EXPECT_EQ(ViewX, stoppedAt);
    EXPECT_FALSE(Form1->T1SKROL.Enabled);
    moveTo(left + width / 2, rowY);
    WaitUntil([] { return false; }, pump, 300);
    EXPECT_FALSE(Form1->T1SKROL.Enabled) << "back over the map";
    moveTo(stripX, rowY);
    EXPECT_TRUE(WaitUntil([]() -> bool { return Form1->T1SKROL.Enabled; }, pump)) << "back on the strip";

    moveTo(left + width / 2, rowY);
    WaitUntil([]() -> bool { return !Form1->T1SKROL.Enabled; }, pump, 2000);
    x_pointer::Close();
    Form1->Hide();
    Application.ProcessMessages();
    Application.Reset();
    CloseSdlBackend();
    SetScreenComposer(nullptr);
}

}  // namespace
