#pragma once
// The game's windows headless: the window layer on the test clock with
// recorded dialogs and sounds, the shipped game folder as GamePath, the
// shipped pictures loaded once per test program, and every window of the
// program created as start-up creates them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/picture_loading.h"
#include "engine/battle_view.h"
#include "engine/game_state.h"
#include "engine/unit_types.h"
#include "frontend/startup.h"
#include "platform/gfx/bmp.h"
#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/os/headless_backend.h"
#include "platform/os/sound.h"
#include "platform/ui/application.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetBackend(&backend);
        SetSound(&sound);
        Application.Reset();
        backend.StallLimitMs = 20000;
        backend.OnStall = [] { Application.Terminate(); };
        SetScreenComposer([](bool) { return Application.ChangedFrame(); });
        GamePath = ORVANTA_GAME_DIR;
        InitUnitTypes();
        ResetGameState();
        ResetCampaignState();
        if (!GraphicsLoaded) LoadGraphics();
        ASSERT_EQ(GraphicsLoaded, 1) << "the shipped pictures did not load";
        // The program as it is once started: the loading screen has been
        // and gone, the quick help is on and no game has been loaded. A test
        // of the start itself sets these back.
        LoadScreenShown = 1;
        LoadStarted = 1;
        QuickHelp = 1;
        GameLoaded = 0;
        CreateGameWindows();
    }
    void TearDown() override {
        EXPECT_FALSE(backend.stalled) << "the message loop waited for input that never came";
        SetBattleView(nullptr);
        SetScreenComposer(nullptr);
        Application.Reset();
        SetSound(nullptr);
        SetBackend(nullptr);
    }
    // Handles messages until every queued event and step is done.
    void Drain() {
        for (int guard = 0; guard < 100000 && !backend.Idle() && !Application.Terminated(); ++guard)
            Application.HandleMessage();
        Application.ProcessMessages();
    }
    // Writes the whole composed 800 x 600 screen to <build>/screens/<name>.bmp
    // for people to look at ("battle-strategic", "message-turn", ...).
    static void SaveScreen(const std::string& name) {
        Application.PaintAll();
        const std::filesystem::path dir = std::filesystem::path(ORVANTA_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        SaveBmp(Application.ComposeScreen(), (dir / (name + ".bmp")).string());
    }
    ScopedTestClock clock;
    ScopedRecordingDialogs dialogs;
    RecordingSound sound;
    HeadlessBackend backend;
};
