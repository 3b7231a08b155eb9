#pragma once
// The set-up screens headless with the real menu and battle window: the
// loading is taken as done, and whenever the loop waits for input no test
// queued while the message window asks for a click, the player clicks it
// away (the turn message that opens every battle turn).
#include <functional>

#include "battle/message_window.h"
#include "engine/game_state.h"
#include "frontend/startup.h"
#include "tests/window_fixture.h"

class SetUpScreensTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        backend.StallLimitMs = 500;
        backend.OnStall = [this] {
            if (!Application.Terminated() && F70_PORUKA->Visible && F70_PORUKA->Active()) {
                ++messagesAnswered;
                backend.Then([] {});
                if (!OnMessage || !OnMessage()) ClickOn(*F70_PORUKA);
                backend.stalled = false;
                return;
            }
            Application.Terminate();
        };
    }
    static Point Centre(const Control& c) {
        const Point p = c.ScreenOrigin();
        return {p.X + c.Width / 2, p.Y + c.Height / 2};
    }
    void ClickOn(const Control& c) {
        const Point p = Centre(c);
        backend.Click(p.X, p.Y);
    }
    int messagesAnswered = 0;
    // Runs while a message is up; unless it answers the message itself
    // (and returns true), the message is then clicked away.
    std::function<bool()> OnMessage;
};
