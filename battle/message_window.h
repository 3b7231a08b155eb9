#pragma once
// TF70_PORUKA: the message window: every short framed message the game shows
// (the turn message with SAVE GAME, station captures and losses, deployment
// help, purchase refusals, the next campaign mission, the about box). The
// caller stores the message number in MessageCode and shows the window
// modally; the window builds its text from MessageCode when it is activated
// and closes on any click or key.
#include <cstdint>
#include <string>

#include "platform/ui/components.h"
#include "platform/ui/form.h"

// What the about box (message 53) says of the game and its makers.
namespace AboutBox {
inline constexpr const char* ProductName = "Orvanta";
inline constexpr const char* WebAddress = "www.orvanta.example";
inline constexpr const char* NoticeLine1 = "(c) 2026 The Orvanta developers";
inline constexpr const char* NoticeLine2 = "Thank you for playing!";
}  // namespace AboutBox

// The message numbers the game posts.
namespace Messages {
inline constexpr int Turn = 1;
inline constexpr int DeploymentComplete = 51;
inline constexpr int HowToDeploy = 52;
inline constexpr int About = 53;
inline constexpr int PlacementRule = 54;
inline constexpr int NextMission = 55;
inline constexpr int OutOfResources = 57;
inline constexpr int StationLiberated = 100;  // + the station's number
inline constexpr int StationConquered = 130;  // + the station's number
}  // namespace Messages

class TF70_PORUKA : public Form {
public:
    TF70_PORUKA();

    Label LB1{this, {8, 1, 330, 17}};
    Label LB2{this, {9, 81, 330, 17}};
    Label LB3{this, {9, 104, 330, 17}};
    Label LB4{this, {9, 128, 330, 17}};
    Label lb5{this, {9, 152, 330, 17}};
    Image IMzastava{this, {147, 20, 50, 35}};
    Button BTsave{this, {133, 220, 78, 19}, "SAVE GAME"};

    void FormActivate();
    void FormPaint();
    void FormClick();
    void FormKeyDown(int& key, ShiftState shift);
    void LB1Click();
    void LB2Click();
    void LB3Click();
    void LB4Click();
    void IMzastavaClick();
    void BTsaveClick();

    // The background picture of a message, relative to GamePath.
    static std::string PictureFor(int code);

private:
    void ShowTurnMessage();
    void ShowInformation();
    void ShowObjectMessage();
    void ShowDeployWarning();
    // LB2, LB3, LB4 and lb5 in turn.
    void SetLines(const char* const (&lines)[4]);
    // Hides and closes the window, then shows the battle map again.
    void CloseMessage();
};

extern TF70_PORUKA* F70_PORUKA;

// The one way every window shows a message: MessageCode := code, then the
// message window, modally.
void ShowGameMessage(std::uint8_t code);
