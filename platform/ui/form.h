#pragma once
// A top-level window. Borderless: full screen (the 800 x 600 screen) or
// centred. Shown modelessly with Show or modally with ShowModal, which runs
// a nested message loop until the form is closed.
#include <functional>
#include <string>

#include "platform/ui/control.h"

enum class FormPlacement {
    FullScreen,  // maximized over the whole screen
    Centred,     // centred on the screen, at its own size
    AsPlaced,    // at Left, Top
};

namespace ModalResults {
inline constexpr int None = 0;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace ModalResults

class Form : public WinControl {
public:
    explicit Form(Bounds bounds = {0, 0, 800, 600}, FormPlacement placement = FormPlacement::FullScreen);
    ~Form() override;

    FormPlacement Placement;
    bool KeyPreview = false;
    // A close request that reaches this window in the main loop is its
    // Alt+F4 key (the battle window's); elsewhere it ends the program.
    bool CloseRequestIsAltF4 = false;
    // Set to end a modal loop with that result.
    int ModalResult = ModalResults::None;
    Control* ActiveControl = nullptr;

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnActivate;
    std::function<void()> OnPaint;
    std::function<void()> OnClose;
    std::function<void(int&, ShiftState)> OnKeyDown;
    std::function<void(char&)> OnKeyPress;
    // The pointer went off the game's window from over this one.
    std::function<void()> OnMouseLeave;

    void Show();
    int ShowModal();
    void Hide();
    // Runs OnClose; a modal form's loop then ends once the current handler
    // returns, a modeless form is hidden at once, and closing the main form
    // ends the program.
    void Close();
    bool Active() const;
    bool Modal() const { return modalDepth_ > 0; }
    // Takes mouse and keys: enabled and not behind a modal window.
    bool AcceptsInput() const { return Enabled && blockedByModal_ == 0; }

    void FocusControl(Control* c);
    void PaintBackground(::Canvas& canvas) override;
    void PaintContents(::Canvas& canvas) override;

protected:
    void BoundsChanged(const Rect& old) override;
    void VisibleChanged() override;

private:
    friend class WindowApplication;
    void Place();
    void FocusFirst();
    int modalDepth_ = 0;
    int blockedByModal_ = 0;
    bool hidingForModal_ = false;
    bool placing_ = false;
};
