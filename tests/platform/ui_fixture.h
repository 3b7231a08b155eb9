#pragma once
// A headless window layer on the test clock, with recorded dialogs.
#include <gtest/gtest.h>

#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/os/headless_backend.h"
#include "platform/ui/application.h"
#include "platform/ui/components.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetBackend(&backend);
        Application.Reset();
        backend.StallLimitMs = 20000;
        backend.OnStall = [] { Application.Terminate(); };
        SetScreenComposer([](bool) { return Application.ChangedFrame(); });
    }
    void TearDown() override {
        EXPECT_FALSE(backend.stalled) << "the message loop waited for input that never came";
        SetScreenComposer(nullptr);
        SetBackend(nullptr);
        Application.Reset();
    }
    // Handles messages until every queued event and step is done.
    void Drain() {
        for (int guard = 0; guard < 100000 && !backend.Idle() && !Application.Terminated(); ++guard)
            Application.HandleMessage();
        Application.ProcessMessages();
    }
    ScopedTestClock clock;
    ScopedRecordingDialogs dialogs;
    HeadlessBackend backend;
};
