// The real program on a real X server (run under xvfb-run), started the way
// scripts/play starts it: the generated data installed into a game folder,
// the program started in that folder. It must reach its main menu (the
// screen is written to <build>/screens/menu-xvfb.bmp) and EXIT GAME must end
// it with status 0; so must SIGTERM, at the menu and in a battle.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp.h"

namespace fs = std::filesystem;

namespace {

pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder) {
    pid_t pid = fork();
    if (pid == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Waits up to ms for the child; its exit status, or -1 (still running or killed).
int WaitFor(pid_t pid, int ms) {
    for (int waited = 0; waited <= ms; waited += 20) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -2;
}

Window FindWindowNamed(Display* d, Window w, const std::string& name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        bool match = name == title;
        XFree(title);
        if (match) return w;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = FindWindowNamed(d, children[i], name);
    if (children) XFree(children);
    return found;
}

// The window's picture scaled back to the game's 800 x 600.
bool Grab(Display* d, Window w, Bitmap& out) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width <= 0) return false;
    XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return false;
    out = Bitmap(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            unsigned long p = XGetPixel(img, x * a.width / 800, y * a.height / 600);
            out.SetPixel(x, y, RGB((p >> 16) & 255, (p >> 8) & 255, p & 255));
        }
    XDestroyImage(img);
    return true;
}

// A real click through the X server's test extension, as a mouse gives it.
void SendClick(Display* d, Window w, int lx, int ly) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    Window child = 0;
    int rx = 0, ry = 0;
    XTranslateCoordinates(d, w, a.root, lx * a.width / 800, ly * a.height / 600, &rx, &ry, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), rx, ry, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XTestFakeButtonEvent(d, Button1, True, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(d, Button1, False, CurrentTime);
    XSync(d, False);
}

// A window that goes away between a look-up and a request must not end the
// test through Xlib's default handler, which exits the process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool Near(Color a, Color b) {
    return std::abs(a.R() - b.R()) <= 8 && std::abs(a.G() - b.G()) <= 8 && std::abs(a.B() - b.B()) <= 8;
}

bool Same(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// The program started in a fresh copy of the game folder and shown at its
// main menu; the test fails (and the program is killed) otherwise.
struct RunningGame {
    Display* d = nullptr;
    pid_t pid = 0;
    Window w = 0;
    Bitmap screen;  // the settled menu
    ~RunningGame() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (d) XCloseDisplay(d);
    }
    // The program has ended with this status (-1 if killed); it is not
    // killed again.
    int Ended(int status) {
        pid = 0;
        return status;
    }
    Bitmap Screen() {
        Bitmap b;
        Grab(d, w, b);
        return b;
    }
};

void StartAtMenu(RunningGame& game, const std::string& name) {
    const fs::path build = ORVANTA_BUILD_DIR;
    const fs::path folder = build / "xvfb-play" / name / "orvanta";
    fs::remove_all(folder.parent_path());
    fs::create_directories(folder.parent_path());
    pid_t install = Spawn({"/bin/sh", std::string(ORVANTA_SOURCE_DIR) + "/scripts/install-data", ORVANTA_GAME_DIR,
                           folder.string()},
                          "");
    ASSERT_EQ(WaitFor(install, 60000), 0) << "install-data failed";

    game.d = XOpenDisplay(nullptr);
    ASSERT_NE(game.d, nullptr) << "no X display (run under xvfb-run)";
    XSetErrorHandler(IgnoreXError);
    game.pid = Spawn({ORVANTA_BINARY}, folder.string());
    ASSERT_GT(game.pid, 0);

    // The loading screen's own pauses take over three seconds; allow for a
    // slow sanitizer build.
    Display* d = game.d;
    Window& w = game.w;
    Bitmap& screen = game.screen;
    bool atMenu = false;
    for (int waited = 0; waited < 90000 && !atMenu; waited += 100) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int status = 0;
        if (waitpid(game.pid, &status, WNOHANG) == game.pid) {
            game.pid = 0;
            FAIL() << "the program ended before its menu, status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        if (!w) w = FindWindowNamed(d, DefaultRootWindow(d), "Orvanta");
        // The menu's lime mark beside the version, and the red EXIT GAME
        // caption's button row (the loading screen has neither).
        if (w && Grab(d, w, screen)) atMenu = Near(screen.Pixel(26, 16), RGB(0, 255, 0));
    }
    if (!atMenu) {
        if (!screen.Empty()) SaveBmp(screen, (build / "screens" / "menu-xvfb-timeout.bmp").string());
        FAIL() << "the main menu did not appear";
    }
    // Keep the picture once the menu has stopped changing (two grabs half a
    // second apart alike), bounded for a slow machine.
    for (int waited = 0; waited < 30000; waited += 500) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Bitmap again;
        if (!Grab(d, w, again)) continue;
        const bool settled = Same(again, screen);
        screen = again;
        if (settled) break;
    }
}

TEST(PlayUnderX, TheProgramReachesItsMenuAndExitGameEndsItWithStatusZero) {
    RunningGame game;
    StartAtMenu(game, "exit-game");
    if (HasFatalFailure()) return;
    const fs::path build = ORVANTA_BUILD_DIR;
    Display* d = game.d;
    Window w = game.w;
    fs::create_directories(build / "screens");
    SaveBmp(game.screen, (build / "screens" / "menu-xvfb.bmp").string());

    // EXIT GAME; on a loaded machine the first click may come before the menu
    // takes input, so click again until the program ends.
    int status = -2;
    for (int waited = 0; waited < 60000 && status == -2; waited += 5000) {
        SendClick(d, w, 89, 557);
        status = WaitFor(game.pid, 5000);
    }
    ASSERT_NE(status, -2) << "EXIT GAME did not end the program";
    EXPECT_EQ(game.Ended(status), 0);
}

// A signal ends the program as a whole, without a word: at once, with
// status 0. Generous for a slow sanitizer build; the point is that it ends.
constexpr int SignalExitBoundMs = 5000;

TEST(PlayUnderX, SigtermAtTheMenuEndsTheProgramWithStatusZero) {
    RunningGame game;
    StartAtMenu(game, "sigterm-menu");
    if (HasFatalFailure()) return;
    kill(game.pid, SIGTERM);
    const int status = WaitFor(game.pid, SignalExitBoundMs);
    ASSERT_NE(status, -2) << "SIGTERM did not end the program";
    EXPECT_EQ(game.Ended(status), 0);
}

// Waits until the screen has changed from `from` and then stopped changing.
Bitmap NextSettledScreen(RunningGame& game, const Bitmap& from) {
    Bitmap now = from;
    for (int waited = 0; waited < 30000 && Same(now, from); waited += 200) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        now = game.Screen();
    }
    for (int waited = 0; waited < 10000; waited += 400) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Bitmap again = game.Screen();
        if (Same(again, now)) break;
        now = again;
    }
    return now;
}

void SendKey(Display* d, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

// The battle window: the grey frame at the right edge and the silver panel
// in its lower corner.
bool InBattle(const Bitmap& b) {
    return !b.Empty() && Near(b.Pixel(797, 300), RGB(128, 128, 128)) && Near(b.Pixel(795, 590), RGB(192, 192, 192));
}

// In a battle SIGTERM once put up the Alt+F4 game-over message and the
// program went on running.
TEST(PlayUnderX, SigtermInABattleEndsTheProgramWithStatusZero) {
    RunningGame game;
    StartAtMenu(game, "sigterm-battle");
    if (HasFatalFailure()) return;
    // NEW MISSION, the level's OK, START GAME (the first scenario is
    // chosen), the briefing's OK.
    Bitmap screen = game.screen;
    for (Point p : {Point{87, 65}, Point{400, 561}, Point{680, 576}, Point{732, 562}}) {
        SendClick(game.d, game.w, p.X, p.Y);
        screen = NextSettledScreen(game, screen);
    }
    for (int waited = 0; waited < 60000 && !InBattle(screen); waited += 500) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        screen = game.Screen();
    }
    if (!InBattle(screen)) SaveBmp(screen, (fs::path(ORVANTA_BUILD_DIR) / "screens" / "battle-xvfb-timeout.bmp").string());
    ASSERT_TRUE(InBattle(screen)) << "the battle did not start";
    // Any key closes the turn message; the battle window takes no key but
    // Alt+F4.
    SendKey(game.d, XK_Escape);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    kill(game.pid, SIGTERM);
    const int status = WaitFor(game.pid, SignalExitBoundMs);
    ASSERT_NE(status, -2) << "SIGTERM did not end the program";
    EXPECT_EQ(game.Ended(status), 0);
}

}  // namespace
