#include "frontend/end_of_game.h"

TF85_KRAJ* F85_KRAJ = nullptr;

// Stand-in until the window is built: any click or key closes it.
TF85_KRAJ::TF85_KRAJ() : Form({200, 150, 400, 300}, FormPlacement::Centred) {
    OnClick = [this] { Close(); };
    OnKeyDown = [this](int&, ShiftState) { Close(); };
}
