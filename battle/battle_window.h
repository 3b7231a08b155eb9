#pragma once
// TForm1: the battle window: the map view, the minimap, the info panel, the message list and the player phase's buttons.
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class TForm1 : public Form {
public:
    TForm1();
    PaintBox EKR{this, {1, 1, 588, 588}};
    PaintBox ISPIS{this, {590, 200, 205, 257}};
    PaintBox PBAVION{this, {590, 208, 195, 255}};
    Panel Panel1{this, {590, 466, 207, 131}};
    SpeedButton btHQ{&Panel1, {158, 4, 44, 17}, "HQ"};
    Timer TMavion{this, 10, true};

    void FormPaint();
    void EKRMouseDown(MouseButton button, int x, int y);
    // The deployment list's click and timer (battle/deployment.cpp).
    void PBAVIONMouseDown(int y);
    void TMavionTimer();
};

extern TForm1* Form1;
