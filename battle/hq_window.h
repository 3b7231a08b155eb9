#pragma once
// TF95_HQ: the headquarters window opened from the battle window: the
// player's force at a glance and the door to everything outside the map.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF95_HQ : public Form {
public:
    TF95_HQ();

    // The shadow first, so the yellow caption lies over it.
    Label Label1{this, {77, 7, 0, 0}, "HQ"};
    Label lbHQ{this, {75, 4, 0, 0}, "HQ"};
    Image IMzastava{this, {13, 11, 50, 35}};
    Label LBIMEZEMLJE{this, {144, 11, 0, 0}};
    Shape Shape1{this, {1, 49, 568, 0}};
    Shape Shape2{this, {0, 69, 801, 1}};

    SpeedButton btBUY{this, {636, 220, 150, 33}, "UNIT PRODUCTION"};
    SpeedButton sbtTECH{this, {636, 257, 150, 33}, "TECHNOLOGY CENTER"};
    SpeedButton BTobj{this, {636, 294, 150, 33}, "OBJECTIVE"};
    SpeedButton btORDER{this, {636, 331, 150, 33}, "ORDER OF BATTLE"};
    SpeedButton btLOSSES{this, {636, 367, 150, 33}, "DESTROYED UNITS"};
    SpeedButton sbtTUTOR{this, {636, 403, 150, 33}, "TUTORIAL"};
    SpeedButton btHELP{this, {636, 439, 150, 33}, "HELP"};
    SpeedButton btEND{this, {636, 476, 150, 33}, "EXIT TO MENU"};
    SpeedButton btWIN{this, {636, 512, 150, 33}, "EXIT TO WINDOWS"};
    SpeedButton btRETURN{this, {636, 549, 150, 33}, "RETURN TO GAME"};

    void FormActivate();
    void FormPaint();
    void BTobjClick();
    void btORDERClick();
    void btLOSSESClick();
    void btHELPClick();
    void btENDClick();
    void btWINClick();
    void btRETURNClick();
    void btBUYClick();
    void sbtTUTORClick();
    void sbtTECHClick();
    // The player's units with their picture, fire, armour, speed and energy,
    // and the escort or destroy-all count, on the window's canvas.
    void DrawHQForceSummary();
};

extern TF95_HQ* F95_HQ;
