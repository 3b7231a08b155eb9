/*
 * Lays out the briefing as member controls at fixed pixel positions and declares the handlers that
 * the constructor ties to the form's events. Captions given here are the fixed texts; those left
 * out are filled in by FillBriefingLabels or FormActivate. The flag is a control, while the emblem
 * and the campaign medals are painted directly on the form's canvas and so have no member.
 */
#pragma once
// TF08_UVOD: the briefing: shows the current mission, builds a new mission
// on its first activation and starts the battle.
#include <cstdint>

#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF08_UVOD : public Form {
public:
    TF08_UVOD();

    // The numbers are left, top, width and height: SBTok at {672, 546, 121, 33} ends at (793,
    // 579).
    Label LBtxSCEN{this, {276, 14, 0, 0}, "MISSION:"};
    Label LbIMEsc{this, {275, 28, 0, 0}};
    Label LBtextOBJ1{this, {276, 65, 0, 0}, "OBJECTIVE: "};
    Label lbCILJ1{this, {275, 81, 0, 0}};
    Label LBtextOBJ2{this, {317, 91, 0, 0}};
    Label lbCILJ2{this, {316, 107, 0, 0}};
    Label lbTXrest{this, {276, 123, 0, 0}, "RESTRICTION:"};
    Label lbREST1{this, {277, 138, 0, 0}};
    Label lbREST2{this, {277, 151, 0, 0}};
    Label Label20{this, {276, 176, 0, 0}, "PRODUCTION POINTS:"};
    Label lbPP{this, {424, 176, 0, 0}};
    Label LBLEVtext{this, {276, 235, 0, 0}, "LEVEL:"};
    Label lbLEV{this, {331, 235, 0, 0}};
    Label Label1{this, {525, 16, 0, 0}, "MAJOR VICTORY"};
    Label Label2{this, {526, 39, 0, 0}, "VICTORY"};
    Label Label3{this, {526, 61, 0, 0}, "MINOR VICTORY"};
    // The tops 16, 39 and 61 match Label1 to Label3, so each limit stands on the line of its
    // victory grade; move them in pairs.
    Label lbT1{this, {645, 16, 0, 0}};
    Label lbT2{this, {645, 39, 0, 0}};
    Label lbT3{this, {645, 61, 0, 0}};
    Label LbIMEkamp{this, {21, 13, 0, 0}};
    Image IMzastava{this, {21, 40, 50, 35}};
    Label lbKSC{this, {77, 38, 0, 0}};
    Label LBvreme{this, {21, 141, 0, 0}};
    SpeedButton SBTok{this, {672, 546, 121, 33}, "OK"};
    SpeedButton SBTproduct{this, {672, 500, 121, 33}, "Unit Production"};
    SpeedButton SBTback{this, {540, 546, 121, 33}, "BACK"};
    SpeedButton sbtTUTOR{this, {540, 500, 121, 33}, "TUTORIAL"};

    // The quick help, lower left.
    Panel pnHELP{this, {2, 407, 255, 189}};
    // These labels take pnHELP as their parent, so the panel must stay declared above them:
    // members are constructed in declaration order.
    Label lbHelpTitle{&pnHELP, {160, 4, 0, 0}, " QUICK HELP "};
    Label lbHelpMove{&pnHELP, {6, 20, 0, 0}, " MOVE UNIT "};
    Label lbHelpMoveClick{&pnHELP, {10, 35, 0, 0}, " LEFTCLICK "};
    Label lbHelpMoveClickText{&pnHELP, {100, 35, 0, 0}, "to select unit"};
    Label lbHelpMoveRight{&pnHELP, {10, 49, 0, 0}, " RIGHTCLICK "};
    Label lbHelpMoveRightText{&pnHELP, {100, 49, 0, 0}, "to select destination"};
    Label lbHelpFire{&pnHELP, {6, 67, 0, 0}, " FIRE "};
    Label lbHelpFireRight{&pnHELP, {10, 82, 0, 0}, " RIGHTCLICK "};
    Label lbHelpFireRightText{&pnHELP, {100, 82, 0, 0}, "to select target and fire"};
    Label lbHelpGroup{&pnHELP, {6, 100, 0, 0}, " GROUP MOVE "};
    Label lbHelpGroupDrag{&pnHELP, {10, 115, 0, 0}, " DRAG (LEFTCLICK)"};
    Label lbHelpGroupDragText{&pnHELP, {120, 115, 0, 0}, "to select area (rectangle)"};
    Label lbHelpGroupAll{&pnHELP, {10, 129, 0, 0}, "( All units in area are ready for move )"};
    Label lbHelpGroupRight{&pnHELP, {10, 143, 0, 0}, " RIGHTCLICK "};
    Label lbHelpGroupRightText{&pnHELP, {100, 143, 0, 0}, "to select destination"};
    Label Label19{&pnHELP, {180, 168, 0, 0}, " close help "};

    void FormActivate();
    void FormPaint();
    void SBTokClick();
    void FormClick();
    void Label19Click();

    // Expects MissionRecord and Objectives to hold the current mission already.
    void FillBriefingLabels();
    void StartMissionFromBriefing();
    // Paints on the form's canvas, so it belongs inside FormPaint, which calls it in campaign mode
    // only.
    void DrawCampaignMedals();
};

extern TF08_UVOD* F08_UVOD;
