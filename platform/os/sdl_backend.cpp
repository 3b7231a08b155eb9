#include "platform/os/sdl_backend.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/gfx/bitmap.h"
#include "platform/os/quit_request.h"
#include "platform/os/screen.h"
#include "platform/os/x11_connection.h"

// Letters, digits and function keys are runs in both numberings, so an offset is enough: SDLK_c
// gives 'A' + 2 = 67, and SDLK_F4 gives 112 + 3 = 115. Left and right modifier keys share one
// code. 0 means the key has no code here, and Translate then sends no key event.
static int KeyCodeFor(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return Key::F1 + (sym - SDLK_F1);
    switch (sym) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_END: return Key::End;
        case SDLK_HOME: return Key::Home;
        case SDLK_LEFT: return Key::Left;
        case SDLK_UP: return Key::Up;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_DOWN: return Key::Down;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Control;
        case SDLK_LALT:
        case SDLK_RALT: return Key::Alt;
        default: return 0;
    }
}

// The KMOD masks cover the left and right keys alike. The flags combine as bits: Shift with Ctrl
// gives 1 | 4 = 5.
static ShiftState ShiftFor(Uint16 mod) {
    ShiftState s = ShiftNone;
    if (mod & KMOD_SHIFT) s |= ShiftShift;
    if (mod & KMOD_ALT) s |= ShiftAlt;
    if (mod & KMOD_CTRL) s |= ShiftCtrl;
    return s;
}

static MouseButton ButtonFor(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}

SdlBackend::SdlBackend(const std::string& title) {
    // The window's close button comes as a window event; a quit request is
    // then left for the desktop's own (a logout). Signals are the program's
    // own: SDL would turn them into that quit request, which a battle would
    // take for the window's close.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game draws every pixel itself and hands over one finished frame,
    // copied straight into the window's own pixels: no renderer, no texture
    // (a GL renderer without a GPU brings tens of megabytes and a pool of
    // threads). The environment (SDL_FRAMEBUFFER_ACCELERATION) can still
    // ask for another framebuffer.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start the display: ") + SDL_GetError());
    // Hidden until the first frame: the desktop never shows an empty window.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot open the game window: " + err);
    }
    if (!SDL_GetWindowSurface(window_)) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot draw into the game window: " + err);
    }
    display_ = DisplayOf(window_);
    if (display_) displayConnection_ = ConnectionOf(display_);
    SDL_StartTextInput();
    cursors_[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors_[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors_[2] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    cursors_[3] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE);
    cursors_[4] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
    cursors_[5] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
    cursors_[6] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    // The game always draws 800 x 600, whatever the desktop's size; the
    // depth is the desktop's.
    Screen.Width = 800;
    Screen.Height = 600;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && SDL_BITSPERPIXEL(mode.format) > 0)
        Screen.BitsPerPixel = SDL_BITSPERPIXEL(mode.format) == 24 && SDL_BYTESPERPIXEL(mode.format) == 4
                                  ? 32
                                  : static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    // Logical pixels: the window is scaled as a whole, so text sizes stay
    // those of a 96 pixels-per-inch screen.
    Screen.PixelsPerInch = 96;
}

SdlBackend::~SdlBackend() {
    SDL_StopTextInput();
    for (auto* c : cursors_)
        if (c) SDL_FreeCursor(c);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::Translate(const void* raw) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
    pendingCount_ = 0;
    InputEvent e;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
            e.button = ButtonFor(ev.button.button);
            ToScreen(ev.button.x, ev.button.y, e.x, e.y);
            e.shift = ShiftFor(SDL_GetModState());
            pending_[pendingCount_++] = e;
            break;
        case SDL_MOUSEMOTION:
            e.kind = InputEvent::Kind::MouseMove;
            ToScreen(ev.motion.x, ev.motion.y, e.x, e.y);
            pending_[pendingCount_++] = e;
            break;
        case SDL_MOUSEWHEEL: {
            e.kind = InputEvent::Kind::MouseWheel;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            ToScreen(x, y, e.x, e.y);
            e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
            pending_[pendingCount_++] = e;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int key = KeyCodeFor(ev.key.keysym.sym);
            if (key == 0) break;
            e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.key = key;
            e.shift = ShiftFor(ev.key.keysym.mod);
            pending_[pendingCount_++] = e;
            // Text input brings the printable characters; these keys type a
            // control character of their own.
            if (ev.type == SDL_KEYDOWN && (key == Key::Return || key == Key::Escape || key == Key::Backspace ||
                                           key == Key::Tab)) {
                InputEvent c;
                c.kind = InputEvent::Kind::Char;
                c.ch = static_cast<char>(key);
                pending_[pendingCount_++] = c;
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // UTF-8 to Latin-1; characters beyond it are dropped.
            const unsigned char* s = reinterpret_cast<const unsigned char*>(ev.text.text);
            while (*s && pendingCount_ < 4) {
                unsigned code = 0;
                if (*s < 0x80) {
                    code = *s++;
                } else if ((*s & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
                    code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
                    s += 2;
                } else {
                    ++s;
                    while ((*s & 0xC0) == 0x80) ++s;
                    continue;
                }
                if (code < 32 || code > 255) continue;
                InputEvent c;
                c.kind = InputEvent::Kind::Char;
                c.ch = static_cast<char>(code);
                pending_[pendingCount_++] = c;
            }
            break;
        }
        case SDL_QUIT:
            // The desktop ends the whole program (a logout), as a signal does.
            RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                e.kind = InputEvent::Kind::CloseRequest;
                pending_[pendingCount_++] = e;
            } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
                e.kind = InputEvent::Kind::PointerLeft;
                pending_[pendingCount_++] = e;
            }
            break;
        default: break;
    }
}

bool SdlBackend::PollEvent(InputEvent& event) {
    for (;;) {
        if (pendingValid_ && pendingCount_ > 0) {
            event = pending_[0];
            for (int i = 1; i < pendingCount_; ++i) pending_[i - 1] = pending_[i];
            --pendingCount_;
            return true;
        }
        pendingValid_ = false;
        // The desktop's messages are fetched at most once per wake: the wait
        // has done it when there could be any, and the loop drains the queue
        // before it waits again.
        if (!queueFresh_) {
            PumpNow();
            queueFresh_ = true;
        }
        SDL_Event ev;
        if (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
            queueFresh_ = false;
            return false;
        }
        // The frame is put on the screen again when the desktop lost it
        // (uncovered, resized): the game presents only what changed.
        if (ev.type == SDL_WINDOWEVENT && shown_ && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            ShowFrame();
        else if (ev.type == SDL_WINDOWEVENT && shown_ && ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window_);
            talked_ = true;
        }
        Translate(&ev);
        pendingValid_ = true;
    }
}

void SdlBackend::WaitForEvent(std::uint32_t ms) {
    if (pendingValid_ && pendingCount_ > 0) return;
    // A signal only sets a flag: wake often enough to see it within a
    // fraction of a second, however long the wait.
    constexpr std::uint32_t Slice = 100;
    const Uint32 start = SDL_GetTicks();
    if (displayConnection_ < 0) {
        while (!QuitRequested()) {
            const std::uint32_t gone = SDL_GetTicks() - start;
            if (gone >= ms) return;
            const bool any = SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(Slice, ms - gone)));
            queueFresh_ = true;
            if (any) return;
        }
        return;
    }
    // On X the game sleeps on the display's connection itself. The timers
    // can wake it often (every 30 ms while scrolling, every 10 ms while
    // bought units wait to be placed), and SDL's own wait would fetch the
    // desktop's messages three times on each, most of a wake's cost. They
    // are fetched when there can be any: the game talked to the display
    // since (waiting for a reply reads messages off the connection), or Xlib
    // holds some already; and at least every tenth of a second for whatever
    // else SDL looks after on a fetch. News on the connection itself ends
    // the wait below, and the queue is fetched as it is read.
    if (talked_ || HoldsReadMessages(display_) || SDL_GetTicks() - lastPump_ >= 100) PumpNow();
    queueFresh_ = true;
    while (!QuitRequested()) {
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        const std::uint32_t gone = SDL_GetTicks() - start;
        if (gone >= ms) return;
        pollfd connection{displayConnection_, POLLIN, 0};
        if (poll(&connection, 1, static_cast<int>(std::min(Slice, ms - gone))) > 0) {
            queueFresh_ = false;
            return;
        }
    }
}

SDL_Rect SdlBackend::FrameRect() const {
    // The screen keeps its shape: scaled to fit the window, centred, with
    // black bars beside it.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return SDL_Rect{0, 0, 800, 600};
    if (w == 800 && h == 600) return SDL_Rect{0, 0, 800, 600};
    const double scale = std::min(w / 800.0, h / 600.0);
    const int fw = std::max(1, static_cast<int>(800 * scale));
    const int fh = std::max(1, static_cast<int>(600 * scale));
    return SDL_Rect{(w - fw) / 2, (h - fh) / 2, fw, fh};
}

void SdlBackend::ToScreen(int wx, int wy, int& x, int& y) const {
    const SDL_Rect r = FrameRect();
    if (r.w == 800 && r.h == 600) {
        x = wx - r.x;
        y = wy - r.y;
        return;
    }
    x = static_cast<int>((wx - r.x) * 800.0 / r.w);
    y = static_cast<int>((wy - r.y) * 600.0 / r.h);
}

void SdlBackend::Pump() { PumpNow(); }

void SdlBackend::PumpNow() {
    SDL_PumpEvents();
    talked_ = false;
    lastPump_ = SDL_GetTicks();
}

void SdlBackend::Present(const Bitmap& screen) {
    // The frame is kept in the game's screen buffer; it is copied once,
    // into the window's pixels, and handed to the desktop.
    frame_ = &screen;
    if (!shown_) {
        shown_ = true;
        SDL_ShowWindow(window_);
    }
    ShowFrame();
}

void SdlBackend::ShowFrame() {
    if (!frame_) return;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const Bitmap& screen = *frame_;
    const int width = std::clamp(screen.Width(), 0, 800);
    const int height = std::clamp(screen.Height(), 0, 600);
    const SDL_Rect r = FrameRect();
    const bool whole = r.x == 0 && r.y == 0 && r.w == 800 && r.h == 600 && target->w == 800 && target->h == 600;
    if (whole && target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target)) {
        // The screen's own pixel layout (0x00RRGGBB): rows are copied as
        // they are. A smaller screen leaves black around it.
        const auto rowBytes = static_cast<std::size_t>(width) * sizeof(Uint32);
        for (int y = 0; y < 600; ++y) {
            auto* dst = static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
            if (y < height) std::memcpy(dst, screen.Row(y), rowBytes);
            const std::size_t rest = 800 * sizeof(Uint32) - (y < height ? rowBytes : 0);
            if (rest > 0) std::memset(dst + (y < height ? rowBytes : 0), 0, rest);
        }
    } else {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        if (width > 0 && height > 0) {
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint32_t*>(screen.Row(0)), width, height, 32,
                static_cast<int>(width * sizeof(Uint32)), SDL_PIXELFORMAT_RGB888);
            if (source) {
                SDL_Rect to{r.x, r.y, r.w * width / 800, r.h * height / 600};
                if (to.w == width && to.h == height)
                    SDL_BlitSurface(source, nullptr, target, &to);
                else
                    SDL_BlitScaled(source, nullptr, target, &to);
                SDL_FreeSurface(source);
            }
        }
    }
    SDL_UpdateWindowSurface(window_);
    talked_ = true;
}

Color SdlBackend::ReadBackPixel(int x, int y) {
    // The window's pixels hold the last frame; the window may be scaled.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return Color(0);
    const SDL_Rect r = FrameRect();
    const int px = std::clamp(r.x + x * r.w / 800, 0, target->w - 1);
    const int py = std::clamp(r.y + y * r.h / 600, 0, target->h - 1);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const auto* row = static_cast<const Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(py) * target->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + px * target->format->BytesPerPixel,
                std::min<int>(sizeof value, target->format->BytesPerPixel));
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    Uint8 red = 0, green = 0, blue = 0;
    SDL_GetRGB(value, target->format, &red, &green, &blue);
    return RGB(red, green, blue);
}

void SdlBackend::SetCursor(CursorShape shape) {
    if (shape == cursor_) return;
    cursor_ = shape;
    auto* c = cursors_[static_cast<int>(shape)];
    if (c) SDL_SetCursor(c);
    talked_ = true;
}

static std::unique_ptr<SdlBackend> sdlBackend;

SdlBackend& UseSdlBackend(const std::string& title) {
    // A second call keeps the open window and its title. If the constructor throws, SetBackend is
    // not reached and the backend in use stays as it was.
    if (!sdlBackend) sdlBackend = std::make_unique<SdlBackend>(title);
    SetBackend(sdlBackend.get());
    return *sdlBackend;
}

void CloseSdlBackend() {
    // Uninstalled before it is destroyed, so the layer is not left with a pointer to a dead
    // backend.
    SetBackend(nullptr);
    sdlBackend.reset();
}
