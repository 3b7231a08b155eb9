#include "frontend/end_of_game.h"

#include <exception>
#include <string>

#include "battle/battle_window.h"
#include "battle/loss_table.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "frontend/briefing.h"
#include "frontend/hall_of_fame.h"
#include "platform/gfx/bitmap.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/typed_file.h"

TF85_KRAJ* F85_KRAJ = nullptr;
std::uint8_t EndScreenDetails = 0;
ImageList EndMedalImages(70, 100, true);
bool EndMedalImagesMade = false;

namespace {

// The first of count thresholds Round(total * (1/parts) * i) that score is
// below gives worst + 1 - i; a score at or above all of them gives
// worst + 1 - (count + 1). The factor is formed in extended precision.
std::uint8_t RankOf(std::uint32_t score, std::uint32_t total, int parts, int count, int worst) {
    // With total 1300 and 13 parts the thresholds are 100, 200 and so on up to 1200. For count 12
    // and worst 28 a score of 250 is first below 300, at i = 3, and gives 26; 1200 or more passes
    // all twelve and gives 16. A score equal to a threshold has passed it.
    const long double factor = 1.0L / parts;
    for (int i = 1; i <= count; ++i) {
        const auto threshold = RoundHalfEven((static_cast<long double>(total) * factor) * i);
        if (static_cast<std::int64_t>(score) < threshold) return static_cast<std::uint8_t>(worst + 1 - i);
    }
    return static_cast<std::uint8_t>(worst - count);
}

// A centred label of the size its table gives, whatever its text.
void SetLabelFont(Label& label, int pixels) {
    label.AutoSize = false;
    label.Font.Name = "Arial";
    label.Font.SetPixelHeight(pixels);
    label.Font.Bold = true;
    label.Transparent = true;
    label.Alignment = Alignment::Center;
}

}  // namespace

std::uint8_t ComputeMissionRank() {
    return RankOf(MissionScore, ComputeMissionMaxScore(), 13, 12, 28);
}

std::uint8_t ComputeCampaignRank() {
    std::uint32_t sum = 0;
    bool won = false;
    for (int i = 1; i <= CampaignLength; ++i) {
        const TCampaignResult& r = CampaignState.Results[i];
        // A mission recorded with outcome 0 adds nothing to the sum, so a defeat does not raise
        // the thresholds.
        if (r.Outcome != 0) {
            sum += r.MaxScore;
            won = true;
        }
    }
    // With no mission won every threshold is 0 and any total would reach
    // the best rank.
    if (!won) return 28;
    // With a sum of 2800 the steps are 100 wide: a total of 150 is below 200 and gives rank 27,
    // and 2700 or more gives rank 1.
    return RankOf(CampaignState.TotalScore, sum, 28, 27, 28);
}

void ShowScenarioName(std::uint8_t recordNo) {
    F70_PORUKA->Caption = ReadScenarioRecord(recordNo).Name.str();
}

ImageList MakeMedalImages() {
    ImageList medals(70, 100, true);
    Bitmap scratch;
    scratch.LoadFromFile(PicturePath("\\BMP\\bmPOM1.BMP"));
    Bitmap sheet;
    sheet.LoadFromFile(PicturePath("\\BMP\\MR_MED.BMP"));
    for (int i = 0; i <= 2; ++i) {
        // The medals stand 71 pixels apart on the sheet, so the cuts start at 0, 71 and 142 and
        // skip the one column between neighbours. The one scratch bitmap is overwritten for each
        // medal.
        scratch.Canvas()->CopyRect({0, 0, 70, 100}, *sheet.Canvas(), {71 * i, 0, 71 * i + 70, 100});
        medals.Add(scratch);
    }
    return medals;
}

void LoadEndMedalImages() {
    EndMedalImages = MakeMedalImages();
    EndMedalImagesMade = true;
}

namespace {

void ReleaseEndMedalImages() {
    if (!EndMedalImagesMade) return;
    EndMedalImages.Clear();
    EndMedalImagesMade = false;
}

}  // namespace

void ReadyEndScreenForNextGame() {
    ReleaseEndMedalImages();
    TF85_KRAJ& w = *F85_KRAJ;
    for (Control* c : {static_cast<Control*>(&w.edIME), static_cast<Control*>(&w.LBenter),
                       static_cast<Control*>(&w.SHenter), static_cast<Control*>(&w.SBttOK2)})
        c->Hide();
    w.lbTEXT.Show();
    w.SBtOK.Show();
}

void CloseEndScreen() {
    ReleaseEndMedalImages();
    ResetGameState();
    if (GameMode == 3 && (Outcome == 0 || Outcome == 100)) GameMode = 2;
    if (GameMode == 1 || GameMode == 2) ResetCampaignState();
    F85_KRAJ->lbTEXT.Show();
    F85_KRAJ->SBtOK.Show();
    if (GameMode == 3) {
        // A listed mission the scenario file does not hold is passed over.
        const auto id = static_cast<std::uint8_t>(CampaignState.CampaignId);
        const std::uint8_t next =
            NextPlayablePosition(id, static_cast<std::uint8_t>(CampaignState.Position + 1));
        if (next != 0) {
            CampaignState.Position = next;
            CurrentMissionId = GetCampaignMission(id, next);
        } else {
            CampaignState.Position = static_cast<std::uint8_t>(CampaignState.Position + 1);
            CurrentMissionId = 0;
        }
        if (CampaignState.Finished == 1) {
            ResetCampaignState();
        } else {
            ShowScenarioName(static_cast<std::uint8_t>(FindScenarioRecord(CurrentMissionId)));
            ShowGameMessage(55);
        }
        Form1->Close();
        F85_KRAJ->Close();
        if (CurrentMissionId > 0) F08_UVOD->ShowModal();
    } else {
        Form1->Close();
        F85_KRAJ->Close();
    }
}

TF85_KRAJ::TF85_KRAJ() {
    Color = Colors::Black;
    SetLabelFont(lbTEXT, 19);
    lbTEXT.Font.Color = Colors::Blue;
    SetLabelFont(lbRANK, 19);
    SetLabelFont(lbmisSCORE, 19);
    SetLabelFont(LBcamSCORE, 19);
    SBtOK.Font.SetBold("MS Sans Serif", 16, Colors::Red);
    SHenter.Brush.Color = Colors::Navy;
    SHenter.Pen.Color = Colors::Navy;
    SHenter.Hide();
    LBenter.Font.SetBold("Arial", 13, Colors::Yellow);
    LBenter.Color = Colors::Navy;
    LBenter.Hide();
    edIME.Font.SetBold("Courier New", 16, Colors::Yellow);
    edIME.Color = Colors::Navy;
    edIME.Hide();
    SBttOK2.Font.SetBold("Arial", 16, Colors::Red);
    SBttOK2.Hide();

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
    SBtOK.OnClick = [this] { SBtOKClick(); };
    edIME.OnKeyPress = [this](char& key) { edIMEKeyPress(key); };
    SBttOK2.OnClick = [this] { SBttOK2Click(); };
}

void TF85_KRAJ::FormActivate() {
    EndScreenDetails = 1;
    // Activated again when the hall of fame closes over it: the uncovered
    // window is painted anew, with its details.
    Invalidate();
    lbRANK.Hide();
    lbmisSCORE.Hide();
    LBcamSCORE.Hide();
    // An aborted mission gets no rank or scores; the paint supplies its text.
    if (Outcome == 100) return;
    lbTEXT.Show();
    lbRANK.Show();
    const ::Color colour = Outcome == 0 ? Colors::Yellow : Colors::Blue;
    lbRANK.Font.Color = colour;
    lbmisSCORE.Font.Color = colour;
    LBcamSCORE.Font.Color = colour;
    if (GameMode == 1 || GameMode == 2) {
        lbRANK.Caption = "RANK: " + GetRankName(PlayerNation, ComputeMissionRank());
        LBcamSCORE.Hide();
        lbmisSCORE.Show();
        lbmisSCORE.Caption = "SCORE: " + std::to_string(MissionScore);
    } else if (GameMode == 3) {
        // The final rank is given only for a finished campaign. Before that the label is shown
        // with an empty caption.
        lbRANK.Caption = CampaignState.Finished == 1
                             ? "FINAL RANK: " + GetRankName(PlayerNation, ComputeCampaignRank())
                             : std::string();
        lbmisSCORE.Caption = "MISSION SCORE: " + std::to_string(MissionScore);
        LBcamSCORE.Caption = "CURRENT CAMPAIGN SCORE: " + std::to_string(CampaignState.TotalScore);
        lbmisSCORE.Show();
        LBcamSCORE.Show();
    }
}

void TF85_KRAJ::FormPaint() {
    const bool victory = Outcome >= 1 && Outcome <= 3;
    Bitmap background;
    background.LoadFromFile(PicturePath(victory          ? "\\BMP\\MENI\\victory.jpg"
                                        : Outcome == 100 ? "\\BMP\\MENI\\SKUP.JPG"
                                                         : "\\BMP\\MENI\\GALAXY.JPG"));
    Canvas->Draw(0, 0, background);
    // With the details off the background alone is painted, which wipes the flag, loss tables and
    // medal while the hall of fame is opened.
    if (EndScreenDetails != 1) return;
    if (PlayerNation >= 1) FlagImages.Draw(*Canvas, 369, 4, PlayerNation - 1);
    if (Outcome != 100) DrawLossTables(*Canvas);
    switch (Outcome) {
        case 0: lbTEXT.Caption = "DEFEAT"; break;
        case 1: lbTEXT.Caption = "MINOR VICTORY"; break;
        case 2: lbTEXT.Caption = "VICTORY"; break;
        case 3: lbTEXT.Caption = "MAJOR VICTORY"; break;
        case 100: lbTEXT.Caption = "MISSION ABORTED"; break;
        default: break;
    }
    if (victory) {
        if (!EndMedalImagesMade) LoadEndMedalImages();
        // The images run from major to minor and the outcome runs the other way: outcome 3 draws
        // image 0, outcome 1 draws image 2.
        EndMedalImages.Draw(*Canvas, 362, 150, 3 - Outcome);
    }
}

void TF85_KRAJ::FormClick() {
    // A click on the window itself closes it only after an aborted mission. After other outcomes
    // it would bypass the name entry, so OK has to be used.
    if (Outcome != 100) return;
    PlaySoundEffect(253);
    SBttOK2.Hide();
    CloseEndScreen();
}

void TF85_KRAJ::SBtOKClick() {
    PlaySoundEffect(253);
    if (Outcome == 0 || Outcome == 100) {
        CloseEndScreen();
        return;
    }
    bool qualifies = false;
    try {
        qualifies = ((GameMode == 1 || GameMode == 2) && FindScorePlace(MissionScore) > 0) ||
                    (GameMode == 3 && CampaignState.Finished == 1 && FindScorePlace(CampaignState.TotalScore) > 0);
    } catch (const InOutError& e) {
        // A table that cannot be read takes no entry: writing one would
        // replace every result the player had in it.
        CurrentDialogs().MessageBox("This result cannot be entered in the hall of fame.\r" + std::string(e.what()),
                                    "Error", DialogIcon::Error);
    }
    if (!qualifies) {
        CloseEndScreen();
        return;
    }
    SBtOK.Hide();
    edIME.Show();
    edIME.Text = "";
    edIME.SetFocus();
    LBenter.Show();
    SHenter.Show();
}

void TF85_KRAJ::edIMEKeyPress(char& key) {
    // 13 is the carriage return that Enter sends; other keys are left to the field. A name of 16
    // characters or more keeps the field open for correction, while an empty one is accepted.
    if (static_cast<unsigned char>(key) != 13) return;
    if (edIME.Text().size() > 15) {
        ShowMessage("Maximum 15 characters");
        return;
    }
    edIME.Hide();
    lbRANK.Hide();
    LBcamSCORE.Hide();
    lbmisSCORE.Hide();
    lbTEXT.Hide();
    LBenter.Hide();
    SHenter.Hide();
    SBttOK2.Show();
    EndScreenDetails = 0;
    Repaint();
    // A table that cannot be written is reported; the player still sees
    // the hall of fame and can close this screen.
    try {
        // The name is read from edIME, hidden but still filled, and the scores from state that
        // CloseEndScreen resets. The entry is therefore made here and the closing is left to
        // SBttOK2.
        AddScoreEntry(GameMode);
    } catch (const std::exception& e) {
        CurrentDialogs().MessageBox(e.what(), "Error", DialogIcon::Error);
    }
    ScoreTableKind = GameMode;
    F88_SKOR->ShowModal();
}

void TF85_KRAJ::SBttOK2Click() {
    PlaySoundEffect(253);
    SBttOK2.Hide();
    CloseEndScreen();
}
