/*
 * Shows the briefing of the current mission, builds that mission when it is new, and leads on to
 * the battle window. FormActivate decides from GameLoaded, TurnNumber and MissionBuilt whether to
 * load and build or only to refresh the labels. FillBriefingLabels copies the global mission state
 * into the captions, and FormPaint draws the pictures, with medals in campaign mode. The OK button
 * and a click on the form both end in StartMissionFromBriefing, which opens the battle window
 * where needed and closes this one.
 */
#include "frontend/briefing.h"

#include <string>

#include "battle/battle_window.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/battle_view.h"
#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/map_grid.h"
#include "engine/mission_setup.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "frontend/mission_texts.h"
#include "frontend/startup.h"
#include "platform/gfx/image_list.h"

TF08_UVOD* F08_UVOD = nullptr;

namespace {

void SetLabelFont(Label& l, int pixels, ::Color color) {
    l.Font.SetBold("Arial", pixels, color);
    l.Transparent = true;
}

// What the three thresholds of objective 1 count.
const char* ThresholdSuffix(std::uint8_t kind) {
    // The leading space lets the suffix be appended straight to a number: kind 1 with a limit of
    // 12 reads "12 TURNS". Any other kind leaves the bare number.
    switch (kind) {
        case 1:
        case 3:
        case 5: return " TURNS";
        case 2: return " FRIENDLY STATIONS";
        case 4: return " ESCORTED SHIPS";
        default: return "";
    }
}

}  // namespace

TF08_UVOD::TF08_UVOD() {
    Color = Colors::Gray;
    Font.Name = "Arial";
    Font.Bold = true;
    Font.Color = Colors::Yellow;
    for (Label* l : {&LBtxSCEN, &LBtextOBJ1, &LBtextOBJ2, &lbTXrest, &Label20, &LBLEVtext, &Label1, &Label2, &Label3,
                     &LbIMEkamp})
        SetLabelFont(*l, 13, Colors::Aqua);
    for (Label* l : {&LbIMEsc, &lbCILJ1, &lbCILJ2, &lbREST1, &lbREST2, &lbPP, &lbLEV, &lbKSC, &LBvreme})
        SetLabelFont(*l, 12, Colors::Yellow);
    for (Label* l : {&lbT1, &lbT2, &lbT3}) {
        SetLabelFont(*l, 13, Colors::Yellow);
        l->Alignment = Alignment::Center;
    }
    LbIMEsc.Hint = "NAME OF THE CURRENT MISSION";
    SBTok.Flat = true;
    SBTok.Font.Name = "Arial";
    SBTok.Font.SetPixelHeight(16);
    SBTok.Font.Bold = true;
    SBTok.Font.Color = Colors::Red;
    SBTok.Hint = "TO THE GAME WINDOW";
    for (SpeedButton* b : {&SBTproduct, &SBTback, &sbtTUTOR}) b->Visible = false;

    pnHELP.Color = Colors::Gray;
    pnHELP.Font.Name = "Arial";
    pnHELP.Font.Bold = true;
    pnHELP.Font.Color = Colors::Yellow;
    pnHELP.Font.SetPixelHeight(10);
    // The panel's child list is typed as Control, so the cast picks out the labels and skips
    // anything else placed there later.
    for (Control* c : pnHELP.Controls())
        if (auto* l = dynamic_cast<Label*>(c)) l->Transparent = true;
    lbHelpTitle.Font.Color = Colors::Lime;
    for (Label* l : {&lbHelpMove, &lbHelpFire, &lbHelpGroup}) l->Font.Color = Colors::Red;
    Label19.Font.Color = Colors::Navy;
    Label19.Cursor = CursorShape::Hand;

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
    SBTok.OnClick = [this] { SBTokClick(); };
    Label19.OnClick = [this] { Label19Click(); };
}

// Runs on every activation, not only the first, so the mission build has to be guarded. It takes
// place only when GameLoaded, TurnNumber and MissionBuilt are all 0.
void TF08_UVOD::FormActivate() {
    pnHELP.Repaint();
    // The note is drawn straight on the canvas because the loading below runs inside this handler.
    // The clear brush keeps the text from getting a filled background.
    Canvas->Font = Font.Get();
    Canvas->Brush.Style = BrushStyle::Clear;
    Canvas->TextOut(350, 290, "L O A D I N G");
    Update();

    GameOver = 0;
    CurrentBattleView().SetHQEnabled(true);

    // Mode 2 shows no heading, mode 1 a fixed one and mode 3 the campaign's name. Visible is set
    // both ways because the same form can be activated again in another mode.
    if (GameMode == 2) {
        LbIMEkamp.Visible = false;
    } else {
        LbIMEkamp.Visible = true;
        if (GameMode == 1) LbIMEkamp.Caption = "DEATH MATCH";
        if (GameMode == 3) LbIMEkamp.Caption = CampaignState.Name.str();
    }

    if (GameLoaded != 0) {
        // A loaded game brings its whole battle with it: nothing is built.
        FillBriefingLabels();
    } else {
        // Shown during a battle (from the HQ or unit production): labels only.
        if (TurnNumber > 0) FillBriefingLabels();
        if (TurnNumber == 0 && MissionBuilt == 0) {
            // Set before the work starts, so a further activation at turn 0 does not build the
            // mission twice. Such an activation leaves the labels as they were filled the first
            // time.
            MissionBuilt = 1;
            // A campaign knows its mission by id and has to look up the record number; the other
            // modes arrive with CurrentRecNo already chosen.
            if (GameMode == 3) CurrentRecNo = static_cast<std::uint8_t>(FindScenarioRecord(CurrentMissionId));
            LoadMission(CurrentRecNo);
            // Only a campaign takes its map, nations and points from the mission record, so this
            // must follow LoadMission. In the other modes these globals stay as they were set
            // before the briefing opened.
            if (GameMode == 3) {
                CurrentMap = MissionRecord.MapNo;
                PlayerNation = MissionRecord.PlayerNation;
                EnemyNation = MissionRecord.EnemyNation;
                // Points carried over come on top of the mission's own: 500 to start with and 120
                // carried give 620.
                PlayerPP = MissionRecord.StartPP + CampaignState.CarriedPP;
                ResetMapGrid();
                LoadMapFile(CurrentMap);
            }
            // Filled before the build, so the labels show PlayerPP and the objectives as they
            // stand at this point.
            FillBriefingLabels();
            BuildLoadedMission();
        }
    }
    pnHELP.Visible = QuickHelp == 1;
    // The paint that follows covers the loading note.
    Invalidate();
}

// Reads everything from globals and keeps no copy, so it must be called again whenever the
// mission, turn or points change while the form is in use.
void TF08_UVOD::FillBriefingLabels() {
    LbIMEsc.Caption = MissionRecord.Name.str();
    // An empty second text means the mission has one objective; the first heading then goes
    // without a number and the second stays blank.
    const std::string second = GetObjectiveText(2);
    LBtextOBJ1.Caption = "OBJECTIVE: ";
    LBtextOBJ2.Caption = "";
    if (!second.empty()) {
        LBtextOBJ1.Caption = "OBJECTIVE 1: ";
        LBtextOBJ2.Caption = "OBJECTIVE 2: ";
    }
    lbCILJ1.Caption = GetObjectiveText(1);
    lbCILJ2.Caption = second;
    const TObjective& o = Objectives[1];
    const std::string suffix = ThresholdSuffix(o.Kind);
    lbT1.Font.Color = Colors::Yellow;
    lbT2.Font.Color = Colors::Yellow;
    lbT3.Font.Color = Colors::Yellow;
    // The three limits stand beside the MAJOR VICTORY, VICTORY and MINOR VICTORY labels in that
    // order.
    lbT1.Caption = std::to_string(o.MajorLimit) + suffix;
    lbT2.Caption = std::to_string(o.VictoryLimit) + suffix;
    lbT3.Caption = std::to_string(o.MinorLimit) + suffix;
    // Turn 0, before the battle has begun, is shown as the first turn.
    LBvreme.Caption = TurnNumber == 0 ? std::string("1. TURN") : std::to_string(TurnNumber) + ". TURN";
    const RestrictionText rest = GetRestrictionText(MissionRecord.Restriction);
    lbREST1.Caption = rest.Line1;
    lbREST2.Caption = rest.Line2;
    lbPP.Caption = std::to_string(PlayerPP) + " PP";
    static const char* const Levels[3] = {"CADET", "CAPTAIN", "ADMIRAL"};
    // Difficulty counts from 1, so 2 picks Levels[1], "CAPTAIN". A value outside 1..3 leaves the
    // old caption rather than index past the array.
    if (Difficulty >= 1 && Difficulty <= 3) lbLEV.Caption = Levels[Difficulty - 1];
    lbKSC.Visible = false;
    if (GameMode == 3) {
        lbKSC.Caption = "Current Campaign Score: " + std::to_string(CampaignState.TotalScore);
        lbKSC.Visible = true;
    }
}

// Loads its pictures from disk on each paint, so nothing has to be kept between paints.
void TF08_UVOD::FormPaint() {
    Color = Colors::Black;
    Bitmap corner;
    corner.LoadFromFile(PicturePath("\\BMP\\MENI\\SSCORNER.JPG"));
    Canvas->Draw(2, 4, corner);
    // A nation without a flag clears the picture rather than keep another's.
    if (PlayerNation >= 1 && PlayerNation - 1 < FlagImages.Count())
        FlagImages.Draw(*IMzastava.Canvas, 0, 0, PlayerNation - 1);
    else
        IMzastava.Picture.Fill(Colors::Black);
    Bitmap emblem;
    emblem.LoadFromFile(PicturePath("\\BMP\\MENI\\SSZNAK.BMP"));
    emblem.Transparent = true;
    // Drawn at half size with its top left corner at (4, 80): a 120 x 80 picture would end at (64,
    // 120).
    Canvas->StretchDraw({4, 80, 4 + emblem.Width() / 2, 80 + emblem.Height() / 2}, emblem);
    if (GameMode == 3) DrawCampaignMedals();
    IMzastava.CheckPicture();
}

// Draws one small medal for each campaign result with an outcome of 1..3, in a grid of three rows
// of five.
void TF08_UVOD::DrawCampaignMedals() {
    ImageList medals(70, 100, true);
    Bitmap work;
    work.LoadFromFile(PicturePath("\\BMP\\bmPOM1.BMP"));
    work.SetSize(70, 100);
    Bitmap sheet;
    sheet.LoadFromFile(PicturePath("\\BMP\\MR_MED.BMP"));
    for (int i = 0; i < 3; ++i) {
        // The medals on the sheet are 70 wide and start 71 apart, at 0, 71 and 142.
        work.Canvas()->CopyRect({0, 0, 70, 100}, *sheet.Canvas(), {71 * i, 0, 71 * i + 70, 100});
        medals.Add(work);
    }
    work.Fill(Colors::White);
    for (int k = 1; k <= 15; ++k) {
        const std::uint8_t outcome = CampaignState.Results[k].Outcome;
        // Other outcomes have no medal. Their place in the grid stays empty, since the position
        // comes from k and not from a running count.
        if (outcome < 1 || outcome > 3) continue;
        // The sheet runs opposite to the outcome numbers: outcome 3 uses image 0 and outcome 1
        // uses image 2.
        medals.Draw(*work.Canvas(), 0, 0, 3 - outcome);
        // For k = 7, r = 1 and c = 1, which puts the medal at (61, 193). Steps of 24 and 33 leave
        // two pixels between medals of 22 x 31.
        const int r = (k - 1) / 5, c = (k - 1) % 5;
        const int x = 37 + 24 * c, y = 160 + 33 * r;
        Canvas->StretchDraw({x, y, x + 22, y + 31}, work);
    }
}

// Serves a new battle, a loaded one and a return to a running one. In the last case neither Show
// is reached and the form just closes.
void TF08_UVOD::StartMissionFromBriefing() {
    PlaySoundEffect(253);
    if (F70_PORUKA && F70_PORUKA->Visible) F70_PORUKA->Close();
    // Loaded before the battle window is shown, so its first paint finds the tiles of this
    // mission's terrain.
    LoadTerrainTiles(TerrainSet);
    if (TurnNumber == 0) Form1->Show();
    Close();
    if (GameLoaded != 0) {
        // Cleared only here, so activations of the briefing before this point still treat the game
        // as loaded and build nothing.
        GameLoaded = 0;
        Form1->Show();
    }
}

void TF08_UVOD::SBTokClick() { StartMissionFromBriefing(); }

void TF08_UVOD::FormClick() { StartMissionFromBriefing(); }

void TF08_UVOD::Label19Click() {
    PlaySoundEffect(253);
    pnHELP.Visible = false;
    // Without this the next FormActivate would show the panel again.
    QuickHelp = 0;
}
