#include "battle/battle_window.h"

#include "battle/deployment.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"

TForm1* Form1 = nullptr;

// Shell until the window is built: the deployment list and its placing click.
TForm1::TForm1() {
    Color = Colors::Black;
    EKR.Cursor = CursorShape::Cross;
    ISPIS.Color = Colors::Navy;
    PBAVION.Color = Colors::Navy;
    PBAVION.Visible = false;
    Panel1.Color = Colors::Silver;
    btHQ.Hint = "HQ Window";
    OnPaint = [this] { FormPaint(); };
    EKR.OnMouseDown = [this](MouseButton button, int x, int y) { EKRMouseDown(button, x, y); };
    PBAVION.OnMouseDown = [this](MouseButton, int, int y) { PBAVIONMouseDown(y); };
    TMavion.OnTimer = [this] { TMavionTimer(); };
}

void TForm1::FormPaint() {
    if (DeployMode != 0) ShowDeployList();
}

void TForm1::EKRMouseDown(MouseButton button, int x, int y) {
    if (button != MouseButton::Left || DeployMode != 1 || DeployUnit == 0) return;
    PlaceDeployUnitAt(ViewX + (x + CellSize - 1) / CellSize, ViewY + (y + CellSize - 1) / CellSize);
}
