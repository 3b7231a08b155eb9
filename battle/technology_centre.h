#pragma once
// TF_TECH: the technology centre: buying technology levels for unit classes
// with production points. The grid lists one category's technologies with
// the player's status; a panel describes the selected one.
#include "platform/ui/components.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/form.h"

class TF_TECH : public Form {
public:
    TF_TECH();

    Label Label1{this, {33, 3, 0, 0}};
    Label lbPare{this, {505, 6, 0, 0}};
    Button btOKL{this, {163, 30, 65, 19}, "SHIELD"};
    Button btFIR{this, {227, 30, 65, 19}, "FIRE"};
    Button btV{this, {291, 30, 65, 19}, "SPEED"};
    Button btRANGE{this, {355, 30, 65, 19}, "RANGE"};
    Button btFuel{this, {419, 30, 65, 19}, "ENERGY"};
    DrawGrid DG1{this, {32, 53, 450, 237}};
    Button btKUPI{this, {591, 123, 129, 35}, "BUY TECHNOLOGY"};
    Button btKraj{this, {717, 544, 73, 41}, "Back to HQ"};

    void FormActivate();
    void FormPaint();
    void DG1DrawCell(int col, int row, const Rect& rect, GridDrawState state);
    void DG1SelectCell(int col, int row, bool& canSelect);
    void btOKLClick();
    void btFIRClick();
    void btVClick();
    void btRANGEClick();
    void btFuelClick();
    void btKUPIClick();
    void btKrajClick();

    // The details panel of one grid row, on the window.
    void DrawTechDetails(int row);
    // True when the row may be bought; shows the refusal otherwise.
    bool CanBuyTech(int row);

private:
    // Shown and not yet activated: the next activation sets the window up.
    bool opening_ = false;
    void ShowCategory(int category);
    void ShowProductionPoints();
};

extern TF_TECH* F_TECH;
