// The game's window on a real X server (run under xvfb-run): it opens, a
// frame reaches it, the pixels read back are the ones drawn, and a click
// the window system delivers reaches a button.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/os/backend.h"
#include "platform/os/screen.h"
#include "platform/os/sdl_backend.h"
#include "platform/ui/application.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "sdl_test_support.h"

namespace {

using sdl_test::PushButtonEvent;
using sdl_test::WaitUntil;

TEST(SdlSmoke, WindowOpensShowsTheFrameAndTakesAClick) {
    SdlBackend* sdl = nullptr;
    try {
        sdl = &UseSdlBackend("Orvanta test");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    ASSERT_NE(sdl->Window(), nullptr);
    EXPECT_EQ(Screen.Width, 800);
    EXPECT_EQ(Screen.Height, 600);
    EXPECT_GT(Screen.BitsPerPixel, 0);
    Application.Initialize();
    // The frame goes straight into the window's own pixels: no renderer
    // (a GL one brings its libraries and threads), and no window on the
    // desktop before the game's first frame.
    EXPECT_EQ(SDL_GetRenderer(sdl->Window()), nullptr);
    EXPECT_NE(SDL_GetWindowFlags(sdl->Window()) & SDL_WINDOW_HIDDEN, 0u);

    Form form;
    form.Color = RGB(0, 0, 128);
    Button btEND(&form, {636, 476, 150, 33}, "EXIT TO MENU");
    btEND.Color = RGB(192, 192, 192);
    int clicks = 0;
    btEND.OnClick = [&] { ++clicks; };
    form.OnPaint = [&] {
        form.Canvas->Brush.Color = RGB(255, 0, 0);
        form.Canvas->FillRect({10, 10, 60, 60});
    };
    form.Show();
    const auto pump = [] { Application.ProcessMessages(); };
    for (int i = 0; i < 20; ++i) pump();
    PresentScreenNow();
    EXPECT_EQ(SDL_GetWindowFlags(sdl->Window()) & SDL_WINDOW_HIDDEN, 0u);

    EXPECT_EQ(sdl->ReadBackPixel(30, 30), RGB(255, 0, 0));
    EXPECT_EQ(sdl->ReadBackPixel(300, 300), RGB(0, 0, 128));
    EXPECT_EQ(sdl->ReadBackPixel(650, 500), RGB(192, 192, 192));  // the button face

    PushButtonEvent(SDL_MOUSEBUTTONDOWN, 700, 490);
    PushButtonEvent(SDL_MOUSEBUTTONUP, 700, 490);
    WaitUntil([&] { return clicks != 0; }, pump);
    EXPECT_EQ(clicks, 1);

    // A wider window: the screen keeps its shape, centred between bars, and
    // a click lands where the player sees the button.
    SDL_SetWindowSize(sdl->Window(), 1000, 600);
    WaitUntil([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl->Window(), &w, &h);
        return w == 1000 && h == 600;
    }, pump);
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(sdl->ReadBackPixel(30, 30), RGB(255, 0, 0));
    EXPECT_EQ(sdl->ReadBackPixel(650, 500), RGB(192, 192, 192));
    PushButtonEvent(SDL_MOUSEBUTTONDOWN, 100 + 700, 490);
    PushButtonEvent(SDL_MOUSEBUTTONUP, 100 + 700, 490);
    WaitUntil([&] { return clicks != 1; }, pump);
    EXPECT_EQ(clicks, 2);
    PushButtonEvent(SDL_MOUSEBUTTONDOWN, 100 + 600, 490);  // off the button in the screen's pixels
    PushButtonEvent(SDL_MOUSEBUTTONUP, 100 + 600, 490);
    for (int i = 0; i < 20; ++i) pump();
    EXPECT_EQ(clicks, 2);

    // The pointer going off the window reaches the layer, which takes a
    // shown hint away on it.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    leave.window.windowID = SDL_GetWindowID(sdl->Window());
    SDL_PushEvent(&leave);
    bool left = false;
    InputEvent ev;
    WaitUntil([&] { return left; }, [&] {
        while (!left && sdl->PollEvent(ev)) left = ev.kind == InputEvent::Kind::PointerLeft;
    });
    EXPECT_TRUE(left);

    form.Hide();
    Application.ProcessMessages();
    CloseSdlBackend();
    SetScreenComposer(nullptr);
}

}  // namespace
