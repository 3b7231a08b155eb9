#include "frontend/hall_of_fame.h"

#include "battle/cell_painters.h"
#include "battle/picture_loading.h"
#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "frontend/end_of_game.h"
#include "frontend/score_mail.h"
#include "platform/gfx/bitmap.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/random.h"

TF88_SKOR* F88_SKOR = nullptr;
std::uint8_t ScoreTableKind = 0;
TScoreTable ScoreTable;
// A list separate from the end screen's, which CloseEndScreen empties; this window can also be
// opened from the menu with no game finished.
ImageList ScoreMedalImages(70, 100, true);

namespace {

const char* TableTitle(int kind) {
    switch (kind) {
        case 1: return "DEATH MATCH";
        case 2: return "MISSION";
        case 3: return "CAMPAIGN";
        default: return "";
    }
}

const char* TableName(int kind) {
    switch (kind) {
        case 1: return "Death Match";
        case 2: return "Mission";
        case 3: return "Campaign";
        default: return "";
    }
}

void SetTitleFont(Label& label) {
    label.AutoSize = false;
    label.Font.Name = "Arial";
    label.Font.SetPixelHeight(19);
    label.Font.Bold = true;
    label.Font.Color = Colors::Red;
    label.Transparent = true;
    label.Alignment = Alignment::Center;
}

// The last unreadable table reported while the window is up. A paint runs
// again whenever the box over it closes; the same failure is told once.
std::string ReportedFailure;

}  // namespace

void LoadScoreTable(std::uint8_t kind) { ScoreTable = ReadScoreFile(ScoreFilePath(kind)); }

std::uint8_t FindScorePlace(std::uint16_t score) {
    // The file is read into a temporary, so asking for a place does not disturb the table held in
    // ScoreTable.
    return static_cast<std::uint8_t>(ScorePlace(ReadScoreFile(ScoreFilePath(GameMode)), score));
}

void AddScoreEntry(std::uint8_t kind) {
    const bool campaign = GameMode == 3;
    // The place is found in the table of GameMode but used in the table of kind, so the two must
    // be the same. The score is looked up again here, and if it takes no place the file is left
    // untouched.
    const std::uint8_t place = FindScorePlace(campaign ? CampaignState.TotalScore : MissionScore);
    if (place == 0) return;
    LoadScoreTable(kind);
    TScoreEntry e;
    e.Name = F85_KRAJ->edIME.Text().substr(0, 15);
    e.Nation = PlayerNation;
    if (campaign) {
        // A campaign entry uses the mission fields for the campaign's own id and name.
        e.MissionId = static_cast<std::uint8_t>(CampaignState.CampaignId);
        e.MissionName = CampaignState.Name.view();
        e.GameMode = 3;
        e.Score = CampaignState.TotalScore;
        for (int i = 1; i <= 15; ++i) {
            // Each won mission counts towards one medal: outcomes 3, 3 and 1 add two major
            // victories and one minor. Other outcomes add none.
            switch (CampaignState.Results[i].Outcome) {
                case 3: ++e.MajorVictories; break;
                case 2: ++e.Victories; break;
                case 1: ++e.MinorVictories; break;
                default: break;
            }
        }
        // The rank is stored as a number and turned into a name when the table is drawn. It is
        // computed from CampaignState, so the entry must be made before that is reset.
        e.Rank = ComputeCampaignRank();
    } else {
        e.MissionId = MissionRecord.MissionId;
        e.MissionName = MissionRecord.Name.view();
        e.GameMode = GameMode;
        e.Score = MissionScore;
        if (Outcome == 3) e.MajorVictories = 1;
        if (Outcome == 2) e.Victories = 1;
        if (Outcome == 1) e.MinorVictories = 1;
        e.Rank = ComputeMissionRank();
    }
    InsertScoreEntry(ScoreTable, place, e);
    WriteScoreFile(ScoreFilePath(kind), ScoreTable);
}

void ClearScoreTable() {
    TScoreTable empty;
    empty.Fill(TScoreEntry{});
    WriteScoreFile(ScoreFilePath(ScoreTableKind), empty);
    // ScoreTable itself still holds the old entries here; the repaint reads the emptied file over
    // them.
    F88_SKOR->Repaint();
}

std::string GetRankName(std::uint8_t /*nation*/, std::uint8_t rank) { return ReadRankName(rank); }

void LoadScoreMedalImages() { ScoreMedalImages = MakeMedalImages(); }

void DrawScoreTable(std::uint8_t kind) {
    ::Canvas& c = *F88_SKOR->Canvas;
    // A table that is there but cannot be read is shown empty and named in
    // a box; the file itself is left as it is.
    try {
        LoadScoreTable(kind);
        ReportedFailure.clear();
    } catch (const InOutError& e) {
        ScoreTable.Fill(TScoreEntry{});
        if (ReportedFailure != e.what()) {
            ReportedFailure = e.what();
            CurrentDialogs().MessageBox("The hall of fame cannot be read.\r" + std::string(e.what()), "Error",
                                        DialogIcon::Error);
        }
    }
    c.Pen.Color = Colors::Silver;
    c.Pen.Width = 1;
    c.Pen.Mode = PenMode::Copy;
    c.Brush.Style = BrushStyle::Solid;
    c.Brush.Color = Colors::Silver;
    for (int k = 0; k <= 15; ++k) c.Rectangle(2, 66 + 34 * k, 798, 83 + 34 * k);
    c.Brush.Style = BrushStyle::Clear;
    c.Font.Name = "Arial";
    c.Font.Color = Colors::Red;
    c.Font.Bold = true;
    c.Font.Size = ScaledFontSize(9);
    c.TextOut(22, 66, "NAME");
    c.TextOut(150, 66, "MISSION");
    c.TextOut(283, 66, "MEDAILS");
    c.TextOut(625, 66, "SCORE");
    c.TextOut(683, 66, "RANK");
    c.Font.Name = "TIMES NEW ROMAN";
    c.Font.Bold = false;
    c.Font.Size = ScaledFontSize(10);
    for (int k = 1; k <= ScoreTableSize; ++k) c.TextOut(3, 68 + 34 * k, std::to_string(k));
    for (int k = 1; k <= ScoreTableSize; ++k) {
        const TScoreEntry& e = ScoreTable[k];
        if (e.GameMode == 0) continue;
        const int y = 68 + 34 * k;
        c.Font.Size = ScaledFontSize(10);
        c.Font.Bold = false;
        c.Font.Color = Colors::Navy;
        c.TextOut(17, y, e.Name.view());
        c.TextOut(150, y, e.MissionName.view());
        c.Font.Color = Colors::Red;
        c.Font.Bold = true;
        c.TextOut(635, y, std::to_string(e.Score));
        c.Font.Color = Colors::Black;
        const std::string rank = GetRankName(e.Nation, e.Rank);
        if (rank.size() > 15) c.Font.Size = ScaledFontSize(9);
        c.TextOut(680, y, rank);
        c.Font.Size = ScaledFontSize(10);
        if (e.Nation >= 1) SmallFlagImages.Draw(c, 120, 70 + 34 * k, e.Nation - 1);
        int medal = 0;
        const std::uint8_t counts[3] = {e.MajorVictories, e.Victories, e.MinorVictories};
        for (int m = 0; m < 3; ++m) {
            for (int n = 0; n < counts[m]; ++n) {
                ++medal;
                Bitmap square(70, 100);
                square.Fill(Colors::White);
                ScoreMedalImages.Draw(*square.Canvas(), 0, 0, m);
                c.StretchDraw({260 + 24 * medal, 61 + 34 * k, 282 + 24 * medal, 92 + 34 * k}, square);
            }
        }
    }
}

TF88_SKOR::TF88_SKOR() {
    Color = Colors::Black;
    SetTitleFont(Label1);
    SetTitleFont(lbIME);
    btOK.Font.SetBold("Arial", 13, Colors::Red);
    btCLEAN.Font.SetBold("Arial", 12, Colors::Black);
    btSUBMIT.Font.SetBold("Arial", 12, Colors::Black);
    btDM.Font.SetBold("Arial", 12, Colors::Navy);
    ctMIS.Font.SetBold("Arial", 12, Colors::Navy);
    btCAM.Font.SetBold("Arial", 12, Colors::Navy);
    btDM.Hint = "DEATH-MATCH SCORE TABLE";
    ctMIS.Hint = "MISSION SCORE TABLE";
    btCAM.Hint = "CAMPAIGN SCORE TABLE";

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    btOK.OnClick = [this] { btOKClick(); };
    btCLEAN.OnClick = [this] { btCLEANClick(); };
    btSUBMIT.OnClick = [this] { btSUBMITClick(); };
    btDM.OnClick = [this] { btDMClick(); };
    ctMIS.OnClick = [this] { ctMISClick(); };
    btCAM.OnClick = [this] { btCAMClick(); };
}

void TF88_SKOR::FormShow() { ReportedFailure.clear(); }

void TF88_SKOR::FormActivate() {
    LoadScoreMedalImages();
    btCLEAN.Show();
}

void TF88_SKOR::FormPaint() {
    int nation = PlayerNation;
    if (nation == 0) {
        Randomize();
        // Random(4) gives 0 to 3, so the nation is 1 to 4. With no nation chosen the draw is
        // repeated at each paint, and the background can change between them.
        nation = Random(4) + 1;
    }
    const char* backgrounds[] = {"\\BMP\\MENI\\VICTORY.JPG", "\\BMP\\MENI\\SSMOON.JPG", "\\BMP\\MENI\\SKUP.JPG",
                                 "\\BMP\\MENI\\SSMEN1.JPG"};
    // The array has four pictures. A nation above 4 gets no background rather than an index past
    // the end.
    if (nation >= 1 && nation <= 4) {
        Bitmap background;
        background.LoadFromFile(PicturePath(backgrounds[nation - 1]));
        Canvas->Draw(0, 0, background);
    }
    Bitmap emblem;
    emblem.LoadFromFile(PicturePath("\\BMP\\MENI\\SSZNAK.BMP"));
    emblem.Transparent = true;
    // The colour of the bottom left pixel is the one left out, so the emblem has no box around it.
    // It is drawn at half its size.
    emblem.TransparentMode = TransparentMode::BottomLeft;
    Canvas->StretchDraw({10, 5, 10 + emblem.Width() / 2, 5 + emblem.Height() / 2}, emblem);
    lbIME.Caption = TableTitle(ScoreTableKind);
    DrawScoreTable(ScoreTableKind);
}

void TF88_SKOR::btOKClick() {
    PlaySoundEffect(253);
    Close();
}

void TF88_SKOR::btCLEANClick() {
    // The question names the table on show, and the file is emptied only on a yes.
    if (CurrentDialogs().AskYesNo(std::string("Are you sure you want to delete ") + TableName(ScoreTableKind) +
                                      " Score Table?",
                                  "Confirm", DialogIcon::Question))
        ClearScoreTable();
}

void TF88_SKOR::btDMClick() {
    PlaySoundEffect(253);
    lbIME.Caption = "DEATH MATCH";
    // The kind must be set before Repaint, since the paint takes both title and table from it.
    ScoreTableKind = 1;
    Repaint();
}

void TF88_SKOR::ctMISClick() {
    PlaySoundEffect(253);
    lbIME.Caption = "MISSION";
    ScoreTableKind = 2;
    Repaint();
}

void TF88_SKOR::btCAMClick() {
    PlaySoundEffect(253);
    lbIME.Caption = "CAMPAIGN";
    ScoreTableKind = 3;
    Repaint();
}

void TF88_SKOR::btSUBMITClick() { FSUBMIT->ShowModal(); }
