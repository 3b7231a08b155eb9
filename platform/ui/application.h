#pragma once
// The application object: the forms, the message loop and the timers.
// Input is handled one event at a time; when none is waiting the loop paints
// what is invalid, puts the frame on the screen and lets due timers tick.
// Modal windows run nested loops over the same queue. An exception that
// escapes a handler is shown in the error box and the loop goes on.
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/os/input.h"
#include "platform/ui/tooltip.h"

class Control;
class Form;
class Timer;

class WindowApplication {
public:
    // The longest the idle loop sleeps between looks at its timers.
    static constexpr std::uint32_t MaxWaitMs = 100;
    WindowApplication();
    ~WindowApplication();

    std::string Title = "Orvanta";

    // Installs the window layer's message boxes and file dialog as the
    // dialog service and hooks the screen composer into PresentScreen.
    void Initialize();
    // Creates a form, hidden, and runs its OnCreate; the first form created
    // this way is the main form.
    template <class T>
    void CreateForm(T*& ref) {
        auto form = std::make_unique<T>();
        ref = form.get();
        Adopt(std::move(form));
    }
    // Shows the main form and handles messages until the program ends.
    void Run();
    // Handles every waiting message, paints and lets due timers tick;
    // returns without waiting.
    void ProcessMessages();
    // Handles one message, or idles until there may be one.
    void HandleMessage();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // The program's way out when the desktop asks it to end (a close
    // request, Alt+F4 that no window took, a signal). Without one the main
    // window is closed, as its system close does.
    std::function<void()> OnQuit;
    // Ends the program that way, once, and ends the loops.
    void Quit();

    // Whether a key is held down now, as the key handlers see it (a close
    // request taken as Alt+F4 counts as F4 held while it is handled).
    bool KeyIsDown(int key) const { return key >= 0 && key < 256 && held_[static_cast<std::size_t>(key)]; }

    Form* MainForm = nullptr;
    Form* ActiveForm() const { return active_; }
    // Forms from back to front.
    const std::vector<Form*>& Forms() const { return forms_; }

    // The default error box. It never lets an exception out: a failure
    // inside it is written to the error stream instead.
    void ShowException(const std::exception& e);
    // Runs f; an exception escaping it is shown in the error box.
    template <class F>
    void Guard(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ShowException(e);
        } catch (...) {
            ShowException(std::runtime_error("Unknown error"));
        }
    }

    // Paints every invalid control of the visible forms.
    void PaintAll();
    // The visible forms composed in z-order. A surface not painted yet (a
    // window just shown) leaves what the screen showed there before.
    const Bitmap& ComposeScreen();
    // The composed screen when anything on it changed since the last frame
    // this returned (a surface drawn into; a window shown, hidden, moved or
    // raised; the hint box), else nullptr. Nothing goes out until the first
    // screen whose windows have all been painted.
    const Bitmap* ChangedFrame();
    Color ScreenPixel(int x, int y) { return ComposeScreen().Pixel(x, y); }

    // Between tests: destroys the forms CreateForm made (their pointers
    // dangle afterwards), forgets activation, modal state and the ended
    // state.
    void Reset();

    // The layer's side.
    void ScreenChanged() { activity_ = true; }
    void ControlGone(Control* c);
    void RegisterForm(Form* f);
    void UnregisterForm(Form* f);
    void Activate(Form* f);
    void FormShown(Form* f);
    void FormHidden(Form* f, bool activateNext);
    void RaiseForm(Form* f);
    void LowerForm(Form* f);
    void RegisterTimer(Timer* t);
    void UnregisterTimer(Timer* t);
    void RunTimers();
    Control* MouseCapture() const { return capture_; }
    // The hint box drawn over the composed screen, if one is up.
    const Tooltip& ShownTooltip() const { return tooltip_; }

private:
    void Adopt(std::unique_ptr<Form> form);
    void Dispatch(const InputEvent& e);
    void DispatchMouse(const InputEvent& e);
    void DispatchKey(const InputEvent& e);
    void DispatchKeyEvent(const InputEvent& e);
    void DispatchCloseRequest();
    void PaintForm(Form* f);
    void Idle(bool wait);
    Form* FormAt(int x, int y) const;
    std::uint32_t MsToNextTimer(std::uint32_t now) const;
    // One windowed control as it stands on the screen: which surface, how
    // often drawn into, where, and how much of it shows.
    struct ShownSurface {
        std::uint64_t id = 0;
        std::uint64_t changes = 0;
        Point at{};
        Rect area{};
        bool painted = false;
        const Bitmap* surface = nullptr;
        bool operator==(const ShownSurface&) const = default;
    };
    void ListShown(std::vector<ShownSurface>& out) const;
    // Whether a window higher up (a modal one, if asked) hides the whole of
    // this one's part of the screen.
    bool WhollyCovered(const Form* f, bool byModalOnly = false) const;
    // A window not painted yet that a modal window hides whole.
    bool WaitsBeneathModal(const Form* f) const;

    std::vector<std::unique_ptr<Form>> owned_;
    std::vector<Form*> forms_;
    std::vector<Timer*> timers_;
    Form* active_ = nullptr;
    Control* capture_ = nullptr;
    MouseButton captureButton_ = MouseButton::Left;
    Control* hover_ = nullptr;
    Tooltip tooltip_;
    std::array<bool, 256> held_{};
    bool terminated_ = false;
    bool quitting_ = false;
    // Loops running now: the main one, and one more for each modal window,
    // message box or wait that handles messages inside a handler.
    int loopDepth_ = 0;
    // The error text last met in a form's paint; the same error is not shown
    // again until the form paints without one.
    std::map<Form*, std::string> paintErrors_;
    int errorBoxesUp_ = 0;
    // The text of the box up now, and of the last box shown until the
    // player next clicks or presses a key.
    std::string errorUp_;
    std::string lastError_;
    bool activity_ = true;
    Bitmap screen_{800, 600};
    // What the last frame handed out showed.
    std::vector<ShownSurface> shown_;
    std::string shownHint_;
    Rect shownHintBox_{};
    bool framePresented_ = false;
    std::unique_ptr<class WindowDialogs> dialogs_;
};

extern WindowApplication Application;
