// The battle window on a real X server (run under xvfb-run) through the SDL
// backend: a shipped mission's first turn reaches the window, the frame read
// back is the one composed, and a click the window system delivers selects
// a unit.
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

namespace {

using sdl_test::PushClick;
using sdl_test::WaitUntil;

TEST(BattleWindowSdl, AShippedMissionShowsAndTakesAClick) {
    SdlBackend* sdl = nullptr;
    try {
        sdl = &UseSdlBackend("Orvanta battle window test");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    Application.Initialize();
    ScopedRecordingDialogs dialogs;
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
    const auto pump = [] { Application.ProcessMessages(); };
    WaitUntil([] { return !F70_PORUKA->Visible && Form1->Active(); }, pump);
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

}  // namespace
