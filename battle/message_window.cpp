#include "battle/message_window.h"

TF70_PORUKA* F70_PORUKA = nullptr;

// Stand-in until the window is built: any click or key closes it.
TF70_PORUKA::TF70_PORUKA() : Form({200, 150, 400, 300}, FormPlacement::Centred) {
    OnClick = [this] { Close(); };
    OnKeyDown = [this](int&, ShiftState) { Close(); };
}
