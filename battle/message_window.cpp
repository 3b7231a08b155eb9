#include "battle/message_window.h"

#include "battle/battle_window.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/saved_games.h"
#include "engine/scenario.h"
#include "engine/station_names.h"
#include "frontend/startup.h"
#include "platform/gfx/jpeg.h"

TF70_PORUKA* F70_PORUKA = nullptr;

void ShowGameMessage(std::uint8_t code) {
    MessageCode = code;
    F70_PORUKA->ShowModal();
}

namespace {

constexpr const char* kClickHint = "CLICK TO CONTINUE";

// Station messages: liberated by the player, conquered by the computer.
bool IsLiberatedCode(int code) { return code > Messages::StationLiberated && code <= Messages::StationConquered; }
bool IsConqueredCode(int code) { return code > Messages::StationConquered && code <= Messages::StationConquered + 30; }

// The fixed text lines (LB2, LB3, LB4, lb5) of the information and warning
// messages.
struct MessageLines {
    int code;
    const char* lines[4];
};

constexpr MessageLines kInformation[] = {
    {Messages::DeploymentComplete,
     {"Unit deployment is complete.", "Artillery and radar units will be", "activated in next turn.",
      "Continue the mission"}},
    {Messages::HowToDeploy, {"Deploy units:", "1. Left click to select unit", "2. Left click to deploy on map", ""}},
    {Messages::PlacementRule,
     {"Unit must be placed on", "clear area in radius of 3 squares", "around friendly controlled station", ""}},
    {Messages::OutOfResources, {"", "OUT OF RESOURCES", "", ""}},
};

constexpr MessageLines kWarnings[] = {
    {250,
     {"There is not any free area", "near your stations to deploy units.",
      "Units can be placed 3 fields around station", ""}},
    {251, {"Factories under heavy attack", "You cant purchase any units in this mission.", "", ""}},
    {252, {"Magnetic Storm", "You cant have Stealths in this mission.", "", ""}},
    {253, {"Bad SpaceFields on planets.", "You cant have ftr/bom-s in this mission.", "", ""}},
    {254, {"Asteriod Storm", "You cant have ftr/bom or motherships", "in this mission", ""}},
    {255, {"You dont control any station", "to deploy units around", "", ""}},
};

// The lines of code in table, or nullptr.
template <std::size_t N>
const MessageLines* LinesOf(const MessageLines (&table)[N], int code) {
    for (const MessageLines& m : table)
        if (m.code == code) return &m;
    return nullptr;
}

// The turns left until limit, as the turn message words them.
std::string TimeText(int limit) {
    if (limit > TurnNumber) return std::to_string(limit + 1 - TurnNumber) + " TURNS";
    if (limit == TurnNumber) return "LAST TURN";
    return "-";
}

// The battle map can be shown again only while the battle window is up and
// its off-screen bitmaps have been made; before the first battle (the about
// box from the menu) there is nothing to paint.
bool BattleMapReady() { return Form1 && Form1->Visible && !CellBitmap.Empty() && !ViewBuffer.Empty(); }

// Puts TurnNumber back to the value it had when it goes out of scope, also
// when the save fails.
class TurnNumberKeeper {
public:
    TurnNumberKeeper() : turn_(TurnNumber) {}
    ~TurnNumberKeeper() { TurnNumber = turn_; }
    TurnNumberKeeper(const TurnNumberKeeper&) = delete;
    TurnNumberKeeper& operator=(const TurnNumberKeeper&) = delete;

private:
    std::uint16_t turn_;
};

}  // namespace

TF70_PORUKA::TF70_PORUKA() : Form({0, 0, 346, 240}, FormPlacement::Centred) {
    Hint = kClickHint;
    // The text lines other than the heading paint their band in the form's
    // colour over the picture; teal keeps the yellow text of most messages
    // and the navy and red lines of the station messages readable.
    Color = Colors::Teal;
    // Every key closes the message, whichever control has the focus.
    KeyPreview = true;
    for (Label* l : {&LB1, &LB2, &LB3, &LB4, &lb5}) {
        l->AutoSize = false;
        l->Alignment = Alignment::Center;
        l->Font.Name = "Courier New";
        l->Font.Bold = true;
        l->Font.SetPixelHeight(13);
        l->Hint = kClickHint;
    }
    LB1.Font.SetPixelHeight(15);
    LB1.Transparent = true;
    LB2.Font.SetPixelHeight(15);
    IMzastava.Hint = kClickHint;
    BTsave.Hint = "SAVE THE CURRENT GAME";
    BTsave.Font.Name = "Times New Roman";
    BTsave.Font.Bold = true;
    BTsave.Font.SetPixelHeight(11);
    BTsave.Visible = false;

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
    OnKeyDown = [this](int& key, ShiftState shift) { FormKeyDown(key, shift); };
    LB1.OnClick = [this] { LB1Click(); };
    LB2.OnClick = [this] { LB2Click(); };
    LB3.OnClick = [this] { LB3Click(); };
    LB4.OnClick = [this] { LB4Click(); };
    lb5.OnClick = [this] { LB4Click(); };
    IMzastava.OnClick = [this] { IMzastavaClick(); };
    BTsave.OnClick = [this] { BTsaveClick(); };
}

void TF70_PORUKA::FormActivate() {
    for (Label* l : {&LB1, &LB2, &LB3, &LB4, &lb5}) l->Font.Color = Colors::Yellow;
    LB2.Cursor = CursorShape::Arrow;
    LB2.Font.Bold = true;
    BTsave.Visible = false;
    for (Label* l : {&LB1, &LB2, &LB3, &LB4, &lb5}) l->Caption = "";

    const int code = MessageCode;
    if (code == Messages::Turn) {
        ShowTurnMessage();
    } else if (code >= 51 && code <= 100) {
        ShowInformation();
    } else if (IsLiberatedCode(code)) {
        LB1.Font.Color = Colors::Black;
        for (Label* l : {&LB2, &LB3, &LB4}) l->Font.Color = Colors::Navy;
        ShowObjectMessage();
    } else if (IsConqueredCode(code)) {
        LB1.Font.Color = Colors::Black;
        for (Label* l : {&LB2, &LB3, &LB4}) l->Font.Color = Colors::Red;
        ShowObjectMessage();
    } else if (code >= 250) {
        ShowDeployWarning();
    }

    BTsave.Refresh();
    if (BattleMapReady()) Form1->Refresh();
}

void TF70_PORUKA::ShowTurnMessage() {
    if (GameOver == 1) return;
    BTsave.Visible = true;
    LB1.Caption = "TURN " + std::to_string(TurnNumber);
    const TObjective& goal = Objectives[1];
    switch (goal.Kind) {
        case 1:
        case 3:
        case 5: {
            std::string s1 = TimeText(goal.MajorLimit);
            const std::string s2 = TimeText(goal.VictoryLimit);
            const std::string s3 = TimeText(goal.MinorLimit);
            if (MissionRecord.Name.str().substr(0, 9) == "Free Hunt") s1 = "Disabled in Free Hunt";
            LB2.Caption = "";
            LB3.Caption = "MAJOR VICTORY: " + s1;
            LB4.Caption = "VICTORY: " + s2;
            lb5.Caption = "MINOR VICTORY: " + s3;
            break;
        }
        case 2:
            LB2.Caption = "Time left: " + TimeText(goal.TurnLimit);
            LB3.Caption = "Major victory: " + std::to_string(goal.MajorLimit) + " friendly major " + "stations";
            LB4.Caption = "Victory: " + std::to_string(goal.VictoryLimit) + " friendly major " + "stations";
            lb5.Caption = "Minor victory: " + std::to_string(goal.MinorLimit) + " friendly major " + "stations";
            break;
        case 4:
            LB2.Caption = "Time left: " + TimeText(goal.TurnLimit);
            LB3.Caption = "Major victory: " + std::to_string(goal.MajorLimit) + " escorted ships";
            LB4.Caption = "Victory: " + std::to_string(goal.VictoryLimit) + " escorted ships";
            lb5.Caption = "Minor victory: " + std::to_string(goal.MinorLimit) + " escorted ships";
            break;
        default: break;  // 0 and 6: the heading and SAVE GAME alone
    }
}

void TF70_PORUKA::ShowInformation() {
    LB1.Caption = "INFORMATION";
    switch (MessageCode) {
        case Messages::About:
            LB1.Caption = (std::string(AboutBox::ProductName) + " " + VersionText + VersionSuffix +
                           std::to_string(BuildNumber))
                              .substr(0, 40);
            LB2.Caption = AboutBox::WebAddress;
            LB3.Caption = "Check for new updates and missions";
            LB4.Caption = AboutBox::NoticeLine1;
            lb5.Caption = AboutBox::NoticeLine2;
            break;
        case Messages::NextMission:
            // The end-of-game window has put the next mission's name in our
            // caption just before posting the message.
            LB3.Caption = "YOUR NEXT MISSION:";
            lb5.Caption = Caption().substr(0, 40);
            break;
        default:
            // Other codes show the heading alone.
            if (const MessageLines* m = LinesOf(kInformation, MessageCode)) SetLines(m->lines);
            break;
    }
}

void TF70_PORUKA::ShowObjectMessage() {
    LB1.Caption = std::to_string(TurnNumber) + ". TURN";
    if (IsConqueredCode(MessageCode)) {
        LB3.Caption = "Enemy has conquered";
        LB4.Caption = FormatObjectName(static_cast<std::uint8_t>(MessageCode - Messages::StationConquered));
    } else {
        LB3.Caption = "You have liberated";
        LB4.Caption = FormatObjectName(static_cast<std::uint8_t>(MessageCode - Messages::StationLiberated));
    }
}

void TF70_PORUKA::ShowDeployWarning() {
    LB1.Caption = "WARNING";
    if (const MessageLines* m = LinesOf(kWarnings, MessageCode)) SetLines(m->lines);
}

void TF70_PORUKA::SetLines(const char* const (&lines)[4]) {
    Label* labels[] = {&LB2, &LB3, &LB4, &lb5};
    for (int i = 0; i < 4; ++i) labels[i]->Caption = lines[i];
}

std::string TF70_PORUKA::PictureFor(int code) {
    if (code == Messages::DeploymentComplete || code == Messages::HowToDeploy || code == Messages::PlacementRule)
        return "\\BMP\\MENI\\AVIO.JPG";
    if (IsLiberatedCode(code)) return "\\BMP\\MENI\\LUKAPC.JPG";
    if (IsConqueredCode(code)) return "\\BMP\\MENI\\LUKA.JPG";
    return "\\BMP\\MENI\\PORUKA.JPG";
}

void TF70_PORUKA::FormPaint() {
    // Read at every paint and not kept: the window is small and seldom up.
    {
        const Bitmap picture = LoadJpeg(PicturePath(PictureFor(MessageCode)));
        Canvas->Draw(0, 0, picture);
    }
    if (PlayerNation == 0) PlayerNation = 1;
    FlagImages.Draw(IMzastava.Canvas, 0, 0, PlayerNation - 1);
    if (IsConqueredCode(MessageCode)) FlagImages.Draw(IMzastava.Canvas, 0, 0, EnemyNation - 1);
}

void TF70_PORUKA::CloseMessage() {
    Hide();
    Close();
    if (BattleMapReady()) Form1->EKR.Repaint();
}

void TF70_PORUKA::FormClick() { CloseMessage(); }
void TF70_PORUKA::LB1Click() { CloseMessage(); }
void TF70_PORUKA::LB2Click() { CloseMessage(); }
void TF70_PORUKA::LB3Click() { CloseMessage(); }
void TF70_PORUKA::LB4Click() { CloseMessage(); }
void TF70_PORUKA::IMzastavaClick() { CloseMessage(); }

void TF70_PORUKA::FormKeyDown(int& key, ShiftState) {
    key = 0;  // taken: the focused button must not act on it as well
    CloseMessage();
}

void TF70_PORUKA::BTsaveClick() {
    {
        // The save holds the previous turn's number, so that loading it
        // starts this turn again; the number is put back whatever the save
        // did (saved, cancelled, or failed with the error box showing).
        const TurnNumberKeeper keep;
        TurnNumber = static_cast<std::uint16_t>(TurnNumber - 1);
        SaveGame();
    }
    BTsave.Visible = false;
    Close();
}
