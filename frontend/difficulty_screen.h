#pragma once
// TF130_TEKST: the difficulty screen: cadet, captain or admiral, over three
// panels of unit pictures and rank badges listed in BAZE/LEVEL.TXT.
#include <cstdint>

#include "platform/gfx/image_list.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

// Top of the three level panels; set on every activation.
extern std::int32_t LevelPanelTop;
// The eight rank badges, 51 x 15 each, cut from \BMP\MR_CIN.BMP.
extern ImageList RankImages;

class TF130_TEKST : public Form {
public:
    TF130_TEKST();

    SpeedButton SBtCAD{this, {37, 311, 217, 33}, "CADET"};
    SpeedButton SBtCAP{this, {291, 311, 217, 33}, "CAPTAIN"};
    SpeedButton SBtADM{this, {545, 311, 217, 33}, "ADMIRAL"};
    Label LbTEZINA{this, {286, 450, 0, 0}, "SELECT DIFFICULTY LEVEL"};
    Button Button1{this, {328, 546, 145, 31}, "OK"};

    void FormActivate();
    void FormPaint();
    void FormClose() {}
    void SBtCADClick();
    void SBtCAPClick();
    void SBtADMClick();
    void Button1Click();

    void DrawLevelPanels();
    void DrawLevelPanelItem(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    void LoadRankImages();

private:
    // The chosen level's button in large yellow, the other two small red.
    void ShowChosenLevel(SpeedButton& chosen);
    bool rankImagesMade_ = false;
};

extern TF130_TEKST* F130_TEKST;
