#include "battle/help_pictures.h"

TFhelp* Fhelp = nullptr;

// Stand-in until the window is built: any click or key closes it.
TFhelp::TFhelp() : Form({200, 150, 400, 300}, FormPlacement::Centred) {
    OnClick = [this] { Close(); };
    OnKeyDown = [this](int&, ShiftState) { Close(); };
}
