#pragma once
// TF85_KRAJ: the end-of-game screen and campaign progress: the outcome, the
// rank and score, a medal for a victory and the loss tables; OK enters a
// qualifying game into the hall of fame, then closes the screen, and after a
// won campaign mission starts the campaign's next mission.
#include <cstdint>

#include "platform/gfx/image_list.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF85_KRAJ : public Form {
public:
    TF85_KRAJ();
    Label lbTEXT{this, {230, 39, 345, 27}};
    Label lbRANK{this, {218, 73, 366, 24}};
    Label lbmisSCORE{this, {237, 103, 329, 24}};
    Label LBcamSCORE{this, {219, 126, 366, 24}};
    SpeedButton SBtOK{this, {723, -1, 66, 28}, "OK"};
    Shape SHenter{this, {312, 314, 166, 25}};
    Label LBenter{this, {336, 318, 0, 0}, "Enter your name:"};
    Edit edIME{this, {312, 343, 169, 26}};
    SpeedButton SBttOK2{this, {723, 1, 65, 25}, "OK"};

    void FormActivate();
    void FormPaint();
    void FormClick();
    void SBtOKClick();
    void edIMEKeyPress(char& key);
    void SBttOK2Click();
};

extern TF85_KRAJ* F85_KRAJ;

// 1 while the paint draws the flag, loss tables, outcome and medal.
extern std::uint8_t EndScreenDetails;
// The three medals (major victory, victory, minor victory), 70 x 100, made
// by the first paint of a showing that needs them.
extern ImageList EndMedalImages;
extern bool EndMedalImagesMade;

// The mission rank of MissionScore: 16 (best) .. 28.
std::uint8_t ComputeMissionRank();
// The campaign rank of its total score: 1 (best) .. 28; 28 when no mission
// of the campaign was won.
std::uint8_t ComputeCampaignRank();
// Puts the name of scenario record recordNo into the message window's
// caption, which message 55 shows.
void ShowScenarioName(std::uint8_t recordNo);
// Ends the end-of-game screen: resets the game, and after a won campaign
// mission announces and starts the next one.
void CloseEndScreen();
// The end screen as the next game's end must find it: this showing's medals
// released, the name entry put away, the outcome and OK shown. CloseEndScreen
// leaves it so; a showing closed other than by its buttons does not.
void ReadyEndScreenForNextGame();
void LoadEndMedalImages();
// The three medals (major victory, victory, minor victory) cut from the
// medal sheet, 70 x 100, white transparent; the hall of fame uses them too.
ImageList MakeMedalImages();
