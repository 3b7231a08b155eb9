#include "battle/hq_window.h"

TF95_HQ* F95_HQ = nullptr;

// Stand-in until the window is built: any click or key closes it.
TF95_HQ::TF95_HQ() : Form({200, 150, 400, 300}, FormPlacement::Centred) {
    OnClick = [this] { Close(); };
    OnKeyDown = [this](int&, ShiftState) { Close(); };
}
