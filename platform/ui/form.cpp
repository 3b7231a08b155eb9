#include "platform/ui/form.h"

#include <algorithm>

#include "platform/os/screen.h"
#include "platform/ui/application.h"

Form::Form(Bounds bounds, FormPlacement placement) : WinControl(nullptr, bounds), Placement(placement) {
    Visible.SetQuietly(false);
    Color.SetQuietly(Colors::Silver);
    ParentColor = false;
    ParentFont = false;
    Application.RegisterForm(this);
    Place();
}

Form::~Form() { Application.UnregisterForm(this); }

void Form::Place() {
    if (placing_) return;
    placing_ = true;
    if (Placement == FormPlacement::FullScreen)
        SetBounds(0, 0, 800, 600);
    else if (Placement == FormPlacement::Centred)
        SetBounds((800 - Width) / 2, (600 - Height) / 2, Width, Height);
    placing_ = false;
}

void Form::BoundsChanged(const Rect& old) {
    WinControl::BoundsChanged(old);
    // A centred window resized by its own handlers stays centred.
    if (Placement == FormPlacement::Centred && (old.Width() != Width || old.Height() != Height)) Place();
}

bool Form::Active() const { return Application.ActiveForm() == this; }

void Form::VisibleChanged() {
    WinControl::VisibleChanged();
    if (Visible) {
        Place();
        Application.FormShown(this);
        if (!ActiveControl) FocusFirst();
        if (OnShow) OnShow();
        // OnShow may have hidden the form again.
        if (Visible) Application.Activate(this);
    } else {
        Application.FormHidden(this, !hidingForModal_);
    }
}

void Form::Show() {
    if (Visible) {
        Application.RaiseForm(this);
        Application.Activate(this);
    } else {
        Visible = true;
    }
}

void Form::Hide() { Visible = false; }

int Form::ShowModal() {
    Form* previous = Application.ActiveForm();
    // Every window up now is out of reach until this one closes; windows
    // shown from inside the loop are not.
    std::vector<Form*> blocked;
    for (Form* f : Application.Forms())
        if (f != this && f->Visible) {
            ++f->blockedByModal_;
            blocked.push_back(f);
        }
    ModalResult = ModalResults::None;
    ++modalDepth_;
    auto unwind = [&] {
        --modalDepth_;
        hidingForModal_ = true;
        Hide();
        hidingForModal_ = false;
        for (Form* f : blocked) --f->blockedByModal_;
    };
    try {
        Show();
        while (ModalResult == ModalResults::None && !Application.Terminated() && Visible)
            Application.HandleMessage();
    } catch (...) {
        unwind();
        ModalResult = ModalResults::None;
        throw;
    }
    int result = ModalResult == ModalResults::None ? ModalResults::Cancel : ModalResult;
    // A window shown from inside the loop (the battle window opened by the
    // last set-up screen) may have taken the activation; it keeps it.
    bool stillActive = Application.ActiveForm() == this;
    unwind();
    ModalResult = ModalResults::None;
    if (!stillActive && Application.ActiveForm()) return result;
    // The window that was active before gets the focus back, and with it
    // its OnActivate. What that repaints runs under the guard as any handler
    // does: this may be the error box closing, and an error here must not
    // escape the box.
    Application.Guard([&] {
        if (previous && previous != this && previous->Visible && previous->AcceptsInput())
            Application.Activate(previous);
        else
            Application.FormHidden(this, true);
    });
    return result;
}

void Form::Close() {
    if (OnClose) OnClose();
    if (Modal()) {
        if (ModalResult == ModalResults::None) ModalResult = ModalResults::Cancel;
        return;
    }
    Hide();
    if (this == Application.MainForm) Application.Terminate();
}

void Form::FocusControl(Control* c) {
    if (ActiveControl == c) return;
    Control* old = ActiveControl;
    ActiveControl = c;
    if (old) old->FocusChanged(false);
    if (c) c->FocusChanged(true);
}

void Form::FocusFirst() {
    // Depth first in creation order: the first control that takes focus.
    std::function<Control*(WinControl*)> find = [&](WinControl* w) -> Control* {
        for (Control* c : w->Controls()) {
            if (!c->Visible || !c->Enabled) continue;
            if (c->CanFocus()) return c;
            if (c->IsWindowed())
                if (Control* inner = find(static_cast<WinControl*>(c))) return inner;
        }
        return nullptr;
    };
    if (Control* c = find(this)) FocusControl(c);
}

void Form::PaintBackground(::Canvas& canvas) { FillWithColor(canvas, ClientRect(), Color); }

void Form::PaintContents(::Canvas&) {
    if (OnPaint) OnPaint();
}
