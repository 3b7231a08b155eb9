#pragma once
// TForm1: the battle window: the map view, the minimap, the info panel, the message list and the player phase's buttons.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TForm1 : public Form {
public:
    TForm1();
    // The view switch: "STR" while the tactical view is shown, "TAC" in the strategic one.
    SpeedButton sbtSTR{this, {116, 4, 39, 17}, "STR"};
    // The deployment list's click and timer (battle/deployment.cpp).
    void PBAVIONMouseDown(int y);
    void TMavionTimer();
};

extern TForm1* Form1;
