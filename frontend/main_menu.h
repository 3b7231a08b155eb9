#pragma once
// TF2_MENI: the main menu, the program's main window for the whole run.
#include <cstdint>

#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF2_MENI : public Form {
public:
    TF2_MENI();
    SpeedButton BTsSCEN{this, {2, 49, 170, 33}, "NEW MISSION"};
    SpeedButton SBtCAMP{this, {2, 106, 170, 33}, "NEW CAMPAIGN"};
    SpeedButton SBtDEATH{this, {1, 164, 170, 33}, "DEATH MATCH"};
    SpeedButton SBtLOAD{this, {2, 272, 170, 33}, "LOAD GAME"};
    SpeedButton sbtTUTOR{this, {2, 327, 170, 33}, "TUTORIAL"};
    SpeedButton SBtHELP{this, {2, 381, 170, 33}, "HELP"};
    SpeedButton sbSKOR{this, {2, 434, 170, 33}, "HALL OF FAME"};
    SpeedButton SBtABOUT{this, {3, 486, 170, 33}, "ABOUT"};
    SpeedButton SBtEXIT{this, {4, 541, 170, 33}, "EXIT GAME"};
    Label lbVERZIJA{this, {34, 7, 0, 0}};
    Shape Shape3{this, {20, 10, 12, 12}};
    Label Label9{this, {510, 3, 275, 46}, "Orvanta"};
    Label Label2{this, {507, 0, 275, 46}, "Orvanta"};
    Label Label10{this, {571, 43, 0, 0}, "T E S S A L I N E"};
    Label Label3{this, {570, 42, 0, 0}, "T E S S A L I N E"};
    Shape Shape1{this, {510, 60, 268, 1}};

    void FormCreate() {}
    void FormActivate();
    void FormPaint();
    void FormClose();
    void BTsSCENClick();
    void SBtCAMPClick();
    void SBtDEATHClick();
    void SBtLOADClick();
    void sbtTUTORClick();
    void SBtHELPClick();
    void sbSKORClick();
    void SBtABOUTClick();
    void SBtEXITClick();

private:
    // Every new game starts from the reset state, whatever ended the last.
    void DropUnfinishedGame();
    // DEATH MATCH and NEW MISSION: the same start with their game mode.
    void StartSingleGame(std::uint8_t mode);
    // The scenario window's mission components: shown for a death match or
    // mission, hidden for a campaign.
    void ShowMissionComponents(bool visible);
};

extern TF2_MENI* F2_MENI;
