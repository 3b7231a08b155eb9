#pragma once
// TF0_KARA: the loading screen: display mode check and picture loading.
#include <cstdint>

#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class TF0_KARA : public Form {
public:
    TF0_KARA();
    Shape Shape3{this, {8, 10, 12, 12}};
    Label LBverzija{this, {21, 7, 0, 0}};
    Label Label9{this, {510, 3, 275, 46}, "Orvanta"};
    Label Label2{this, {507, 0, 275, 46}, "Orvanta"};
    Label Label10{this, {571, 43, 0, 0}, "T E S S A L I N E"};
    Label Label3{this, {570, 42, 0, 0}, "T E S S A L I N E"};
    Shape Shape1{this, {510, 60, 268, 1}};
    Label lBLOAD{this, {358, 514, 0, 0}, "LOADING..."};
    ProgressBar ProgressBar1{this, {248, 530, 281, 17}};
    Label Label1{this, {263, 552, 0, 0}, "BEST PERFORMANCE WITH RESOLUTION 800x600  "};
    Timer Timer1{this, 100, true};

    void FormActivate();
    void FormPaint();
    void Timer1Timer();
    void CheckScreenResolution();
};

extern TF0_KARA* F0_KARA;

// The display mode found at start, and whether the loading screen switched
// away from it (1): the exits then put it back.
extern std::int32_t OrigWidth;
extern std::int32_t OrigHeight;
extern std::int32_t OrigColors;  // 2 to the power OrigBpp; passed on, not used
extern std::int32_t OrigBpp;
extern std::uint8_t ResolutionChanged;

// Asks the display-mode script for a mode (colours is ignored); true when
// the script was started.
bool ChangeScreenResolution(std::int32_t width, std::int32_t height, std::int32_t colours, std::int32_t bpp);
// Starts GamePath\BIN\AUT\tavrelin.bat with /w<width> /h<height> /b<bpp>;
// when it cannot be started, says so in a box and returns false.
bool RunResolutionTool(std::int32_t width, std::int32_t height, std::int32_t bpp);
// Runs LoadGraphics. When a picture cannot be loaded the start is given up:
// a box names the file, the loading screen and the battle window close and
// the program ends, instead of showing a menu with nothing to paint.
bool LoadGraphicsOrStop();
// Puts back the mode found at start when the loading screen changed it;
// later calls do nothing.
void RestoreDisplayMode();
