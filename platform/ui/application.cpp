#include "platform/ui/application.h"

#include <algorithm>
#include <cstdio>

#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/os/headless_backend.h"
#include "platform/os/quit_request.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/timer.h"

WindowApplication Application;

// Until the first frame is composed, "what the screen showed before" is black.
WindowApplication::WindowApplication() { screen_.Fill(Colors::Black); }

WindowApplication::~WindowApplication() {
    // The composer holds a pointer to this object, so it is withdrawn before the forms it draws
    // are destroyed.
    SetScreenComposer(nullptr);
    if (dialogs_) SetDialogs(nullptr);
    // Forms go while the application's own lists are still there.
    while (!owned_.empty()) owned_.pop_back();
    dialogs_.reset();
}

void WindowApplication::Initialize() {
    if (!dialogs_) dialogs_ = std::make_unique<WindowDialogs>();
    SetDialogs(dialogs_.get());
    SetScreenComposer([this](bool) { return ChangedFrame(); });
    // Headless, a loop waiting for input nobody will give ends the program
    // instead of hanging.
    if (auto* headless = dynamic_cast<HeadlessBackend*>(&CurrentBackend()); headless && !headless->OnStall)
        headless->OnStall = [this] { Terminate(); };
}

void WindowApplication::Adopt(std::unique_ptr<Form> form) {
    Form* f = form.get();
    owned_.push_back(std::move(form));
    // The first form adopted becomes the main one, and it is set before OnCreate so that the
    // handler already finds it.
    if (!MainForm) MainForm = f;
    Guard([&] {
        if (f->OnCreate) f->OnCreate();
    });
}

void WindowApplication::Run() {
    if (MainForm && !terminated_) Guard([&] { MainForm->Show(); });
    while (!terminated_) HandleMessage();
}

void WindowApplication::Reset() {
    while (!owned_.empty()) owned_.pop_back();
    MainForm = nullptr;
    for (Form* f : forms_) {
        f->blockedByModal_ = 0;
        f->modalDepth_ = 0;
    }
    active_ = nullptr;
    capture_ = nullptr;
    hover_ = nullptr;
    tooltip_.Clear();
    held_.fill(false);
    terminated_ = false;
    quitting_ = false;
    OnQuit = nullptr;
    loopDepth_ = 0;
    paintErrors_.clear();
    errorBoxesUp_ = 0;
    errorUp_.clear();
    lastError_.clear();
    ClearQuitRequest();
    activity_ = true;
    shown_.clear();
    shownHint_.clear();
    shownHintBox_ = {};
    framePresented_ = false;
}

void WindowApplication::ShowException(const std::exception& e) {
    const std::string text = e.what();
    // The box's own loop may meet the same error again (a timer, a paint):
    // one box for it is enough.
    if (errorBoxesUp_ > 0 && text == errorUp_) return;
    const std::string outer = errorUp_;
    ++errorBoxesUp_;
    errorUp_ = text;
    lastError_ = text;
    try {
        CurrentDialogs().MessageBox(text, Title, DialogIcon::Error);
    } catch (const std::exception& inner) {
        std::fprintf(stderr, "%s: %s\n%s\n", Title.c_str(), text.c_str(), inner.what());
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", Title.c_str(), text.c_str());
    }
    --errorBoxesUp_;
    errorUp_ = outer;
}

void WindowApplication::Quit() {
    // The game's busy waits end at once from now on.
    RequestQuit();
    if (!quitting_) {
        quitting_ = true;
        if (OnQuit)
            Guard([&] { OnQuit(); });
        else if (MainForm)
            Guard([&] { MainForm->Close(); });
    }
    Terminate();
}

void WindowApplication::RegisterForm(Form* f) { forms_.push_back(f); }

void WindowApplication::UnregisterForm(Form* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    if (active_ == f) active_ = nullptr;
    if (MainForm == f) MainForm = nullptr;
    paintErrors_.erase(f);
    activity_ = true;
}

// Drops the plain pointers to c, which a later mouse event or FormHidden would otherwise follow
// after the control is gone.
void WindowApplication::ControlGone(Control* c) {
    if (capture_ == c) capture_ = nullptr;
    if (hover_ == c) hover_ = nullptr;
    tooltip_.Forget(c);
}

// The end of forms_ is the top of the screen: ComposeScreen draws from the front of the list and
// FormAt searches from the back.
void WindowApplication::RaiseForm(Form* f) {
    auto it = std::find(forms_.begin(), forms_.end(), f);
    if (it == forms_.end()) return;
    forms_.erase(it);
    forms_.push_back(f);
    activity_ = true;
}

void WindowApplication::LowerForm(Form* f) {
    auto it = std::find(forms_.begin(), forms_.end(), f);
    if (it == forms_.end()) return;
    forms_.erase(it);
    forms_.insert(forms_.begin(), f);
    activity_ = true;
}

void WindowApplication::Activate(Form* f) {
    if (f == active_) return;
    // Set before the handler runs, so an OnActivate that activates the same form again returns at
    // the check above.
    active_ = f;
    activity_ = true;
    if (f && f->OnActivate) f->OnActivate();
}

void WindowApplication::FormShown(Form* f) {
    RaiseForm(f);
    f->InvalidateRect(f->ClientRect());
}

void WindowApplication::FormHidden(Form* f, bool activateNext) {
    activity_ = true;
    // A window is painted afresh, as a whole, whenever it is shown, so its
    // picture is not needed while it is hidden (the loading screen never
    // shows again). Its windowed controls keep theirs: they are not
    // repainted on showing, and code draws into some of them.
    f->ReleaseSurface();
    if (capture_ && capture_->OwnerForm() == f) capture_ = nullptr;
    if (hover_ && hover_->OwnerForm() == f) hover_ = nullptr;
    if (active_ != f && active_ != nullptr) return;
    if (active_ == f) active_ = nullptr;
    if (!activateNext) return;
    // The topmost window that can take input becomes the active one.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if (*it != f && (*it)->Visible && (*it)->AcceptsInput()) {
            Activate(*it);
            return;
        }
}

void WindowApplication::RegisterTimer(Timer* t) { timers_.push_back(t); }

void WindowApplication::UnregisterTimer(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

void WindowApplication::RunTimers() {
    std::uint32_t now = CurrentClock().TickCount();
    // A tick may add or remove timers. The copy keeps the loop valid, the lookup skips timers
    // already gone, and new ones wait for the next round.
    std::vector<Timer*> snapshot = timers_;
    for (Timer* t : snapshot) {
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
        Guard([&] {
            if (t->TickIfDue(now)) activity_ = true;
        });
        if (terminated_) return;
    }
}

std::uint32_t WindowApplication::MsToNextTimer(std::uint32_t now) const {
    std::uint32_t next = UINT32_MAX;
    for (Timer* t : timers_)
        if (t->CanAct()) next = std::min(next, t->DueIn(now));
    return next;
}

static bool NeedsPaintTree(WinControl* w) {
    if (!w->Visible) return false;
    if (w->NeedsPaint()) return true;
    for (Control* c : w->Controls())
        if (c->IsWindowed() && NeedsPaintTree(static_cast<WinControl*>(c))) return true;
    return false;
}

void WindowApplication::PaintForm(Form* f) {
    // Whether the form's own paint runs, not only a windowed control's on it.
    const bool ownPaint = f->NeedsPaint();
    std::string error;
    try {
        f->PaintTree();
        // It painted without an error: a later one is news again.
        if (ownPaint) paintErrors_.erase(f);
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error";
    }
    // A paint that fails every time would otherwise put up a box, fail again
    // beneath it and when it closes, and never let the player go on. The
    // error just shown (it may have come from the window's activation) or
    // the one this window's paint last gave is not shown again.
    auto known = paintErrors_.find(f);
    const bool repeated = error == lastError_ || (known != paintErrors_.end() && known->second == error);
    paintErrors_[f] = error;
    if (!repeated) ShowException(std::runtime_error(error));
}

static void CheckImages(WinControl& w) {
    for (Control* c : w.Controls()) {
        // A hidden control is skipped together with everything inside it.
        if (!c->Visible) continue;
        if (auto* image = dynamic_cast<Image*>(c)) image->CheckPicture();
        if (c->IsWindowed()) CheckImages(*static_cast<WinControl*>(c));
    }
}

void WindowApplication::PaintAll() {
    // Code draws into images without telling them; look for changed
    // pictures whenever something may have happened.
    if (activity_)
        for (Form* f : forms_)
            if (f->Visible) CheckImages(*f);
    // Painting may invalidate again (a handler setting a caption); a few
    // passes settle it, and what is left waits for the next idle time.
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        std::vector<Form*> snapshot = forms_;
        for (Form* f : snapshot) {
            if (std::find(forms_.begin(), forms_.end(), f) == forms_.end() || !f->Visible) continue;
            // A window not painted yet that a modal window hides whole (the
            // menu beneath the loading screen) waits until that one closes:
            // its picture would only take memory meanwhile.
            if (WaitsBeneathModal(f)) continue;
            PaintForm(f);
        }
        for (Form* f : forms_)
            if (f->Visible && NeedsPaintTree(f) && !WaitsBeneathModal(f)) any = true;
        if (!any) break;
    }
}

static void Blit(Bitmap& screen, const Bitmap& src, Point at, const Rect& clip) {
    Rect area = RectOf(at.X, at.Y, src.Width(), src.Height()).Intersect(clip).Intersect(screen.Bounds());
    if (area.IsEmpty()) return;
    for (int y = area.Top; y < area.Bottom; ++y) {
        // The source offset makes up for what was clipped: a bitmap placed at X = -5 and cut at 0
        // is read from its column 0 - (-5) = 5.
        const std::uint32_t* from = src.Row(y - at.Y) + (area.Left - at.X);
        std::copy(from, from + area.Width(), screen.Row(y) + area.Left);
    }
}

namespace {

// What the screen showed, before it is composed again, where a window not
// painted yet stands.
struct KeptScreen {
    Bitmap pixels;
    Point at{};
};

template <class Visit>
void WalkShown(const WinControl& w, Point at, const Rect& clip, Visit&& visit) {
    Rect mine = RectOf(at.X, at.Y, w.Width, w.Height).Intersect(clip);
    if (mine.IsEmpty()) return;
    visit(w, at, mine);
    // The controls of a window not painted yet wait for it.
    if (!w.Painted()) return;
    for (Control* c : w.Controls())
        if (c->IsWindowed() && c->Visible)
            WalkShown(*static_cast<const WinControl*>(c), {at.X + c->Left, at.Y + c->Top}, mine, visit);
}

}  // namespace

bool WindowApplication::WhollyCovered(const Form* f, bool byModalOnly) const {
    const Rect mine = f->BoundsRect().Intersect(screen_.Bounds());
    if (mine.IsEmpty()) return false;
    auto it = std::find(forms_.begin(), forms_.end(), f);
    if (it == forms_.end()) return false;
    for (++it; it != forms_.end(); ++it)
        if ((*it)->Visible && (!byModalOnly || (*it)->Modal()) && (*it)->BoundsRect().Intersect(mine) == mine)
            return true;
    return false;
}

bool WindowApplication::WaitsBeneathModal(const Form* f) const { return !f->Painted() && WhollyCovered(f, true); }

void WindowApplication::ListShown(std::vector<ShownSurface>& out) const {
    // A window hidden whole by another adds nothing to the screen.
    for (const Form* f : forms_)
        if (f->Visible && !WhollyCovered(f))
            WalkShown(*f, {f->Left, f->Top}, screen_.Bounds(), [&](const WinControl& w, Point at, const Rect& area) {
                out.push_back({w.Surface().Id(), w.Surface().Changes(), at, area, w.Painted(), &w.Surface()});
            });
}

const Bitmap& WindowApplication::ComposeScreen() {
    std::vector<ShownSurface> layers;
    ListShown(layers);
    Rect keep{};
    for (const ShownSurface& l : layers) {
        if (l.painted) continue;
        keep = keep.IsEmpty() ? l.area
                              : Rect{std::min(keep.Left, l.area.Left), std::min(keep.Top, l.area.Top),
                                     std::max(keep.Right, l.area.Right), std::max(keep.Bottom, l.area.Bottom)};
    }
    KeptScreen before;
    if (!keep.IsEmpty()) {
        before.pixels.SetSize(keep.Width(), keep.Height());
        before.at = {keep.Left, keep.Top};
        Blit(before.pixels, screen_, {-keep.Left, -keep.Top}, before.pixels.Bounds());
    }
    screen_.Fill(Colors::Black);
    for (const ShownSurface& l : layers)
        if (l.painted)
            Blit(screen_, *l.surface, l.at, l.area);
        else
            Blit(screen_, before.pixels, before.at, l.area);
    tooltip_.Draw(screen_);
    return screen_;
}

const Bitmap* WindowApplication::ChangedFrame() {
    std::vector<ShownSurface> now;
    ListShown(now);
    if (!framePresented_ &&
        std::any_of(now.begin(), now.end(), [](const ShownSurface& l) { return !l.painted; }))
        return nullptr;
    if (framePresented_ && now == shown_ && tooltip_.Text() == shownHint_ && tooltip_.Box() == shownHintBox_)
        return nullptr;
    ComposeScreen();
    shown_ = std::move(now);
    shownHint_ = tooltip_.Text();
    shownHintBox_ = tooltip_.Box();
    framePresented_ = true;
    return &screen_;
}

// Returns the topmost visible form even if it takes no input; DispatchMouse then drops the event,
// so a click never falls through to a form beneath.
Form* WindowApplication::FormAt(int x, int y) const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if ((*it)->Visible && (*it)->BoundsRect().Contains(x, y)) return *it;
    return nullptr;
}

void WindowApplication::Idle(bool wait) {
    PaintAll();
    RunTimers();
    if (tooltip_.Tick(CurrentClock().TickCount())) activity_ = true;
    PaintAll();
    activity_ = false;
    // Goes out only when something on the screen changed.
    PresentScreenNow();
    if (wait && !terminated_) {
        // Asleep until the next tick that can act or the hint's time, and
        // never longer than a tenth of a second.
        const std::uint32_t now = CurrentClock().TickCount();
        const std::uint32_t ms = std::min({MaxWaitMs, MsToNextTimer(now), tooltip_.DueIn(now)});
        CurrentBackend().WaitForEvent(ms);
    }
}

namespace {
struct LoopLevel {
    explicit LoopLevel(int& depth) : depth_(depth) { ++depth_; }
    ~LoopLevel() { --depth_; }
    int& depth_;
};
}  // namespace

void WindowApplication::ProcessMessages() {
    LoopLevel level(loopDepth_);
    if (QuitRequested() && !terminated_) Quit();
    InputEvent e;
    while (!terminated_ && CurrentBackend().PollEvent(e)) Dispatch(e);
    Idle(false);
}

void WindowApplication::HandleMessage() {
    LoopLevel level(loopDepth_);
    // A signal only sets a flag; every loop and wait comes through here.
    if (QuitRequested() && !terminated_) {
        Quit();
        return;
    }
    InputEvent e;
    if (CurrentBackend().PollEvent(e)) {
        Dispatch(e);
        return;
    }
    Idle(true);
}

void WindowApplication::Dispatch(const InputEvent& e) {
    activity_ = true;
    // The player does something: an error met again after this is news.
    if ((e.kind == InputEvent::Kind::MouseDown || e.kind == InputEvent::Kind::KeyDown) && errorBoxesUp_ == 0)
        lastError_.clear();
    Guard([&] {
        switch (e.kind) {
            case InputEvent::Kind::MouseDown:
            case InputEvent::Kind::MouseUp:
            case InputEvent::Kind::MouseMove:
            case InputEvent::Kind::MouseWheel: DispatchMouse(e); break;
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
            case InputEvent::Kind::Char: DispatchKey(e); break;
            case InputEvent::Kind::CloseRequest: DispatchCloseRequest(); break;
            // Off the window the pointer rests on nothing of ours.
            case InputEvent::Kind::PointerLeft: {
                tooltip_.PointerMoved(nullptr, e.x, e.y, CurrentClock().TickCount());
                Form* under = hover_ ? hover_->OwnerForm() : nullptr;
                hover_ = nullptr;
                if (under && under->OnMouseLeave) under->OnMouseLeave();
                break;
            }
        }
    });
}

static Point ClientPoint(Control* c, int x, int y) {
    Point o = c->ScreenOrigin();
    return {x - o.X, y - o.Y};
}

void WindowApplication::DispatchMouse(const InputEvent& e) {
    using K = InputEvent::Kind;
    if (e.kind == K::MouseDown || e.kind == K::MouseWheel) tooltip_.Dismiss();
    // From press to release the captured control gets the moves and the release, even when the
    // pointer has left it or its form.
    if (capture_ && (e.kind == K::MouseMove || e.kind == K::MouseUp)) {
        Control* c = capture_;
        Point p = ClientPoint(c, e.x, e.y);
        if (e.kind == K::MouseMove) {
            c->MouseMove(p.X, p.Y);
            return;
        }
        // Releasing a different button from the one that began the capture leaves the capture in
        // place.
        if (e.button != captureButton_) return;
        // Let go before the handler runs, so a window opened from MouseUp or Click gets its mouse
        // events normally.
        capture_ = nullptr;
        c->MouseUp(e.button, p.X, p.Y);
        // The handler may have hidden or removed the control.
        if (e.button == MouseButton::Left && c->ClientRect().Contains(p.X, p.Y) && c->Showing() &&
            c->EffectivelyEnabled())
            c->Click();
        return;
    }
    Form* form = FormAt(e.x, e.y);
    if (!form || !form->AcceptsInput()) {
        if (e.kind == K::MouseMove) tooltip_.PointerMoved(nullptr, e.x, e.y, CurrentClock().TickCount());
        return;
    }
    Control* target = form->ControlAt(e.x - form->Left, e.y - form->Top, true);
    Point p = ClientPoint(target, e.x, e.y);
    switch (e.kind) {
        case K::MouseMove:
            hover_ = target;
            // A disabled control shows its hint too, as the desktop's do.
            tooltip_.PointerMoved(form->ControlAt(e.x - form->Left, e.y - form->Top, false), e.x, e.y,
                                  CurrentClock().TickCount());
            CurrentBackend().SetCursor(target->Cursor);
            target->MouseMove(p.X, p.Y);
            break;
        case K::MouseDown:
            if (capture_) return;  // a second button while one is held
            if (form != active_) {
                RaiseForm(form);
                Activate(form);
            }
            if (target->CanFocus() && target->EffectivelyEnabled()) target->SetFocus();
            // Set before MouseDown, so if that handler hides the form, FormHidden can still clear
            // the capture.
            capture_ = target;
            captureButton_ = e.button;
            target->MouseDown(e.button, p.X, p.Y);
            break;
        case K::MouseWheel: {
            // The wheel goes to the form's active control wherever the pointer is, and to the
            // control under the pointer only when there is none.
            Control* c = form->ActiveControl ? form->ActiveControl : target;
            c->MouseWheel(e.wheel);
            break;
        }
        default: break;
    }
}

void WindowApplication::DispatchKey(const InputEvent& e) {
    using K = InputEvent::Kind;
    // Held keys are tracked whoever gets the key, so a handler can ask.
    if ((e.kind == K::KeyDown || e.kind == K::KeyUp) && e.key >= 0 && e.key < 256)
        held_[static_cast<std::size_t>(e.key)] = e.kind == K::KeyDown;
    if (e.kind == K::KeyDown) tooltip_.Dismiss();
    DispatchKeyEvent(e);
}

// One rule for the desktop's close request (the window's close button, the
// window manager's Alt+F4): it ends the program. Only the battle window, in
// the main loop, takes it as its own Alt+F4 key. Inside a modal window, a
// message box, a file dialog or the fire wait it ends the program too, and
// never closes one window alone, which would leave a half-closed game.
void WindowApplication::DispatchCloseRequest() {
    tooltip_.Dismiss();
    Form* form = active_;
    if (!form || !form->CloseRequestIsAltF4 || !form->Visible || !form->AcceptsInput() || loopDepth_ > 1) {
        Quit();
        return;
    }
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = Key::F4;
    key.shift = ShiftAlt;
    bool wasHeld = held_[Key::F4];
    held_[Key::F4] = true;
    try {
        DispatchKeyEvent(key);
    } catch (...) {
        held_[Key::F4] = wasHeld;
        throw;
    }
    held_[Key::F4] = wasHeld;
}

void WindowApplication::DispatchKeyEvent(const InputEvent& e) {
    using K = InputEvent::Kind;
    Form* form = active_;
    if (!form || !form->AcceptsInput()) return;
    Control* focus = form->ActiveControl;
    if (focus && (!focus->Showing() || !focus->EffectivelyEnabled())) focus = nullptr;
    if (e.kind == K::KeyUp) return;
    if (e.kind == K::Char) {
        char ch = e.ch;
        if (form->KeyPreview && form->OnKeyPress) form->OnKeyPress(ch);
        if (ch == 0) return;
        if (focus)
            focus->KeyPress(ch);
        else if (!form->KeyPreview && form->OnKeyPress)
            form->OnKeyPress(ch);
        return;
    }
    // The active window sees Alt+F4 first (the battle window ends the game
    // on it); if nothing took it, it is the desktop's close and ends the
    // program.
    int key = e.key;
    ShiftState shift = e.shift;
    if (form->KeyPreview && form->OnKeyDown) form->OnKeyDown(key, shift);
    if (key != 0) {
        if (focus)
            focus->KeyDown(key, shift);
        else if (!form->KeyPreview && form->OnKeyDown)
            form->OnKeyDown(key, shift);
    }
    if (key == Key::F4 && shift == ShiftAlt && !terminated_) Quit();
}
