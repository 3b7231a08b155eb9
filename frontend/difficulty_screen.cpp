/*
 * Lets the player choose one of three difficulty levels and then opens the scenario selection.
 * Each activation goes back to level 2, and the three level buttons write Difficulty and restyle
 * themselves through ShowChosenLevel. The badges are cut from their sheet at the first paint after
 * each showing; every paint then draws the panels and reads their contents from the level file.
 */
#include "frontend/difficulty_screen.h"

#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "engine/unit_types.h"
#include "frontend/scenario_selection.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/text_file.h"

TF130_TEKST* F130_TEKST = nullptr;
std::int32_t LevelPanelTop = 78;
ImageList RankImages(51, 15, false);

namespace {

constexpr int RankBadgeCount = 8;
// Must stay outside 0..RankBadgeCount - 1, or it would hide a real badge.
constexpr int EmptyFrameCode = 10;
const ::Color PanelColor = RGB(52, 55, 80);

}  // namespace

TF130_TEKST::TF130_TEKST() {
    Color = Colors::Black;
    for (SpeedButton* b : {&SBtCAD, &SBtCAP, &SBtADM}) {
        b->Flat = true;
        b->Font.Name = "Arial";
        b->Font.Bold = true;
    }
    LbTEZINA.Font.Name = "Arial";
    LbTEZINA.Font.SetPixelHeight(16);
    LbTEZINA.Font.Bold = true;
    LbTEZINA.Font.Color = Colors::Yellow;
    LbTEZINA.Transparent = true;
    Button1.Font.Name = "Arial";
    Button1.Font.SetPixelHeight(19);
    Button1.Font.Bold = true;
    ShowChosenLevel(SBtCAP);

    OnActivate = [this] { FormActivate(); };
    // Makes the next paint cut the badges again, since Button1Click empties the list before
    // closing.
    OnShow = [this] { rankImagesMade_ = false; };
    OnPaint = [this] { FormPaint(); };
    OnClose = [this] { FormClose(); };
    SBtCAD.OnClick = [this] { SBtCADClick(); };
    SBtCAP.OnClick = [this] { SBtCAPClick(); };
    SBtADM.OnClick = [this] { SBtADMClick(); };
    Button1.OnClick = [this] { Button1Click(); };
}

// Sets all three buttons each time, so the one chosen before falls back to small red without being
// remembered.
void TF130_TEKST::ShowChosenLevel(SpeedButton& chosen) {
    for (SpeedButton* b : {&SBtCAD, &SBtCAP, &SBtADM}) {
        const bool isChosen = b == &chosen;
        b->Font.Size = isChosen ? 14 : 10;
        b->Font.Color = isChosen ? Colors::Yellow : Colors::Red;
    }
}

void TF130_TEKST::FormActivate() {
    LevelPanelTop = 78;
    // The prompt and the buttons appear with the first paint, over the panels.
    LbTEZINA.Visible = false;
    SBtCAD.Visible = false;
    SBtCAP.Visible = false;
    SBtADM.Visible = false;
    // Set together with the highlighted button so that the two agree; a choice made before this
    // activation is dropped.
    Difficulty = 2;
    ShowChosenLevel(SBtCAP);
}

void TF130_TEKST::FormPaint() {
    Color = Colors::Black;
    if (!rankImagesMade_) LoadRankImages();
    Bitmap level;
    level.LoadFromFile(PicturePath("\\BMP\\MENI\\SSlevel.JPG"));
    Canvas->Draw(420, 280, level);
    SBtCAD.Visible = true;
    SBtCAP.Visible = true;
    SBtADM.Visible = true;
    LbTEZINA.Visible = true;
    DrawLevelPanels();
}

void TF130_TEKST::DrawLevelPanels() {
    Canvas->Pen = {PanelColor, 1, PenMode::Copy};
    Canvas->Brush = {PanelColor, BrushStyle::Solid};
    for (int i = 1; i <= 3; ++i) {
        // Gives 42, 294 and 546. Each panel holds five by five cells of 42 pixels, 210 in all,
        // plus a border of 3.
        const int left = 42 * (6 * i - 5);
        Canvas->Rectangle(left - 3, LevelPanelTop - 3, left + 213, LevelPanelTop + 213);
    }
    TextReader file(ResolveDataPath(GamePath, "/BAZE/LEVEL.TXT"));
    while (!file.Eof()) {
        // Read one by one into locals because C++ does not fix the order in which call arguments
        // are evaluated; reading inside the call could mix up the columns.
        const auto a = static_cast<std::uint8_t>(file.ReadInt());
        const auto b = static_cast<std::uint8_t>(file.ReadInt());
        const auto c = static_cast<std::uint8_t>(file.ReadInt());
        const auto d = static_cast<std::uint8_t>(file.ReadInt());
        file.ReadLn();
        DrawLevelPanelItem(a, b, c, d);
    }
    file.Close();
}

// Handles two kinds of line. With a below 10, a is the panel, b the column, c the row and d a unit
// type. From 10 up, a / 10 is the panel, b and c are pixel offsets and d is a badge number or
// EmptyFrameCode.
void TF130_TEKST::DrawLevelPanelItem(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    Canvas->Pen = {RGB(128, 128, 128), 3, PenMode::Copy};
    Canvas->Brush.Style = BrushStyle::Clear;
    if (a < 10) {
        // A type the unit table does not hold has no picture to show.
        if (d > LastTypeCode) return;
        // Columns and rows count from 1: a = 2, b = 1 gives 42 * 7 = 294, the left edge of the
        // second panel, and c = 1 gives its top.
        const int x = 42 * (6 * a - 6 + b);
        const int y = LevelPanelTop + 42 * (c - 1);
        const int picture = UnitTypes[d].Picture;
        // Each picture number spans eight images, of which the one at offset 6 is used: picture 39
        // gives 318.
        UnitImagesOwn.Draw(*Canvas, x, y, picture * 8 + 6);
        // The second half of a two-cell unit comes from the next picture number and goes one cell
        // lower. Type 50 with picture 2 uses images 22 and 30, so it needs a free cell below it.
        if (IsTwoCellType(d)) UnitImagesOwn.Draw(*Canvas, x, y + 42, (picture + 1) * 8 + 6);
        return;
    }
    const int p = a / 10;
    const int x = 42 * (6 * p - 5) + b;
    // With the top at 78 this is 4 + c, so a small c puts the badge above the panel.
    const int y = LevelPanelTop - 74 + c;
    if (d == EmptyFrameCode)
        Canvas->Rectangle(x, y, x + 51, y + 15);
    else if (d < RankBadgeCount)
        RankImages.Draw(*Canvas, x, y, d);
    // Any other code names no badge: the item is left out.
}

void TF130_TEKST::LoadRankImages() {
    // Emptied first because Add appends; a second call would otherwise leave sixteen images.
    RankImages.Clear();
    RankImages.SetSize(51, 15);
    RankImages.SetMasked(false);
    Bitmap scratch;
    scratch.LoadFromFile(PicturePath("\\BMP\\bmPOM1.BMP"));
    Bitmap sheet;
    sheet.LoadFromFile(PicturePath("\\BMP\\MR_CIN.BMP"));
    for (int k = 0; k < RankBadgeCount; ++k) {
        // Badges start 16 rows apart on the sheet, one more than their height of 15.
        scratch.Canvas()->CopyRect({0, 0, 70, 100}, *sheet.Canvas(), {0, 16 * k, 70, 16 * k + 100});
        RankImages.Add(scratch);
    }
    rankImagesMade_ = true;
}

void TF130_TEKST::SBtCADClick() {
    PlaySoundEffect(253);
    Difficulty = 1;
    ShowChosenLevel(SBtCAD);
}

void TF130_TEKST::SBtCAPClick() {
    PlaySoundEffect(253);
    Difficulty = 2;
    ShowChosenLevel(SBtCAP);
}

void TF130_TEKST::SBtADMClick() {
    PlaySoundEffect(253);
    Difficulty = 3;
    ShowChosenLevel(SBtADM);
}

// The scenario list is reloaded before the selection form opens. ShowModal returns only when that
// form has closed, so this handler stays active until then.
void TF130_TEKST::Button1Click() {
    PlaySoundEffect(253);
    // Released until the next showing makes them again.
    RankImages.Clear();
    Close();
    // For a campaign this screen was shown modelessly: the rest of the set-up
    // and the start of the battle run inside this handler.
    ReloadScenarioList();
    F04_SIDE->ShowModal();
}
