/*
 * Styles and wires up the headquarters window, then paints the player's force and an optional
 * objective line over its backdrop. The numbers are read from the shared Units and Objectives
 * arrays at each paint and not kept, so invalidating the window is enough to bring them up to
 * date. The buttons set shared state such as ForcesViewMode or GameOver first and then show, hide
 * or close other windows; the two exits ask for confirmation before they change anything.
 */
#include "battle/hq_window.h"

#include <string>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/forces_view.h"
#include "battle/picture_loading.h"
#include "battle/technology_centre.h"
#include "battle/unit_pictures.h"
#include "battle/unit_production.h"
#include "engine/game_state.h"
#include "engine/objectives.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "frontend/briefing.h"
#include "frontend/startup.h"
#include "frontend/tutorial.h"
#include "platform/os/dialogs.h"

TF95_HQ* F95_HQ = nullptr;

namespace {

constexpr int SoundClick = 253;
constexpr int SoundHQClose = 252;

// Units of the player listed at most, and the first unit number of the
// second column.
constexpr int LastListedUnit = 42;
// Units 1 to 21 go in the first column and 22 to 42 in the second, 21 rows each. At 25 pixels a
// row from y 72, the last row starts at 572.
constexpr int SecondColumnUnit = 22;

constexpr Color DarkButtonFace = RGB(52, 55, 80);

// Yellow captions are unreadable on the light button face: they get a dark
// one, the dark captions keep the light face.
void SetCaptionColor(SpeedButton& b, Color color) {
    b.Font.Color = color;
    b.Color = color == Colors::Yellow ? DarkButtonFace : Colors::Silver;
}

// Sets every property shared by the buttons, including the 13-pixel height and the hint (empty
// unless given), so a button that differs must be changed after this call.
void StyleButton(SpeedButton& b, Color color, const std::string& hint = {}) {
    b.Font.Name = "Arial";
    b.Font.Bold = true;
    b.Font.SetPixelHeight(13);
    SetCaptionColor(b, color);
    b.Hint = hint;
}

}  // namespace

TF95_HQ::TF95_HQ() {
    Color = Colors::Black;
    Font.Name = "Arial";
    Font.SetPixelHeight(11);

    // Both labels need the same font: Label1 lies 2 pixels right of and 3 below lbHQ and serves as
    // its shadow.
    for (Label* l : {&Label1, &lbHQ}) {
        l->Transparent = true;
        l->Font.Name = "Arial";
        l->Font.Bold = true;
        l->Font.SetPixelHeight(40);
    }
    lbHQ.Font.Color = Colors::Yellow;
    Label1.Font.Color = Colors::Blue;
    LBIMEZEMLJE.Transparent = true;
    LBIMEZEMLJE.Font.Name = "Arial";
    LBIMEZEMLJE.Font.Bold = true;
    LBIMEZEMLJE.Font.SetPixelHeight(15);
    LBIMEZEMLJE.Font.Color = Colors::Yellow;
    Shape1.Pen.Color = Colors::Red;
    Shape2.Pen.Color = Colors::Red;
    Shape2.Brush.Color = Colors::Red;

    StyleButton(btBUY, Colors::Yellow, "Purchase new units");
    // Has to follow StyleButton, which would set the height back to 13.
    btBUY.Font.SetPixelHeight(15);
    btBUY.Font.Underline = true;
    StyleButton(sbtTECH, Colors::Yellow);
    StyleButton(BTobj, Colors::Navy, "Mission objective, victory conditions, quick help");
    StyleButton(btORDER, Colors::Navy);
    StyleButton(btLOSSES, Colors::Navy, "List of friendly/enemy destroyed units");
    StyleButton(sbtTUTOR, Colors::Navy);
    StyleButton(btHELP, Colors::Navy);
    StyleButton(btEND, Colors::Navy, "QUIT THE GAME AND BACK TO MENU");
    StyleButton(btWIN, Colors::Red);
    StyleButton(btRETURN, Colors::Yellow);

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    BTobj.OnClick = [this] { BTobjClick(); };
    btORDER.OnClick = [this] { btORDERClick(); };
    btLOSSES.OnClick = [this] { btLOSSESClick(); };
    btHELP.OnClick = [this] { btHELPClick(); };
    btEND.OnClick = [this] { btENDClick(); };
    btWIN.OnClick = [this] { btWINClick(); };
    btRETURN.OnClick = [this] { btRETURNClick(); };
    btBUY.OnClick = [this] { btBUYClick(); };
    sbtTUTOR.OnClick = [this] { sbtTUTORClick(); };
    sbtTECH.OnClick = [this] { sbtTECHClick(); };
}

void TF95_HQ::FormActivate() {
    // Any other mode keeps the colours the two buttons already have, at first those from the
    // constructor.
    if (GameMode == 1) {
        SetCaptionColor(btEND, Colors::Yellow);
        SetCaptionColor(btRETURN, Colors::Yellow);
    } else if (GameMode == 2 || GameMode == 3) {
        SetCaptionColor(btEND, Colors::Black);
        SetCaptionColor(btRETURN, Colors::Black);
    }
    // Coming back from unit production or another window, the force may
    // have changed: the summary is drawn again.
    Invalidate();
}

// Reads both pictures from disk at each paint. The backdrop goes first because everything after it
// is drawn over it.
void TF95_HQ::FormPaint() {
    Color = Colors::Black;
    ::Canvas& c = *Canvas;
    Bitmap hq;
    hq.LoadFromFile(PicturePath("\\BMP\\MENI\\HQ.BMP"));
    c.Draw(475, 0, hq);

    // Nation 12 has no flag: the list has none at its index.
    IMzastava.Picture.Fill(Colors::Black);
    // Nations count from 1 and the images from 0, so nation 3 takes image 2. The black fill before
    // it removes the flag of an earlier paint.
    FlagImages.Draw(IMzastava.Canvas, 0, 0, PlayerNation - 1);
    IMzastava.CheckPicture();

    Bitmap sign;
    sign.LoadFromFile(PicturePath("\\BMP\\MENI\\SSZNAK.BMP"));
    sign.Transparent = true;
    c.StretchDraw(RectOf(685, 3, sign.Width() / 2, sign.Height() / 2), sign);

    // HQ.BMP starts at x 475 and the second unit column runs past that, so the table has to come
    // after the picture.
    DrawHQForceSummary();
    LBIMEZEMLJE.Caption = GetNationName(PlayerNation);
}

// Works in three passes over one canvas: objective line, column headings, unit rows. Font and
// brush settings carry over from one text to the next, so each step sets what it depends on.
void TF95_HQ::DrawHQForceSummary() {
    ::Canvas& c = *Canvas;

    // The objective line, for the escort and destroy-all objectives only.
    std::string objective;
    if (Objectives[1].Kind == 4) {
        SetCanvasFont(c, 10, Colors::Yellow, false);
        objective = "MISSION OBJECTIVE: Safely escorted ships: " + std::to_string(Objectives[1].Counter);
    } else if (Objectives[1].Kind == 5) {
        int enemies = 0;
        // Unit ids of a side run from base + 1 to base + count inclusive. Only Active is tested,
        // so enemies not visible on the map are counted too.
        for (int id = Side2Base + 1; id <= Side2Base + Side2Count; ++id)
            if (Units[id].Active) ++enemies;
        SetCanvasFont(c, 11, Colors::Yellow, true);
        objective = "TOTAL ACTIVE ENEMY UNITS: " + std::to_string(enemies);
    }
    if (!objective.empty()) {
        c.Brush.Style = BrushStyle::Clear;
        // The yellow copy is the shadow here: the blue one is drawn second, one pixel up and left,
        // and lies on top.
        c.Font.Color = Colors::Yellow;
        c.TextOut(180, 26, objective);
        c.Font.Color = Colors::Blue;
        c.TextOut(179, 25, objective);
    }

    // Takes the x position of each heading; all four share y 56, just above the red line at y 69.
    auto header = [&](int fire, int armor, int speed, int energy) {
        c.Brush.Style = BrushStyle::Clear;
        SetCanvasFont(c, 9, Colors::Red, true);
        c.TextOut(fire, 56, "Fire");
        c.Font.Color = Colors::Blue;
        c.TextOut(armor, 56, "Armor");
        c.Font.Color = Colors::Aqua;
        c.TextOut(speed, 56, "Speed");
        c.Font.Color = Colors::Lime;
        c.TextOut(energy, 56, "Energy");
    };
    // These positions go with x0 = 10 below and those of the second call with x0 = 340. Fire
    // marks, for instance, start at 182 under a heading at 179, and at 512 under one at 509. Move
    // the headings and the row offsets together.
    header(179, 214, 254, 295);

    int active = 0;
    for (int id = Side1Base + 1; id <= Side1Base + Side1Count; ++id)
        if (Units[id].Active) ++active;
    if (active >= SecondColumnUnit) {
        header(509, 544, 592, 635);
        c.Pen.Color = Colors::Red;
        c.Pen.Width = 1;
        c.Pen.Mode = PenMode::Copy;
        c.MoveTo(328, 71);
        c.LineTo(328, 595);
    }

    int x0 = 10;
    int r = 0;
    bool secondColumn = false;
    // Here i is the unit's number and r the row. Inactive units are skipped without using up a
    // row, so the list closes its gaps.
    for (int i = 1; i <= Side1Count && i <= LastListedUnit; ++i) {
        const TUnit& u = Units[Side1Base + i];
        if (!u.Active) continue;
        // The change of column depends on the unit number, not on how full the first column is:
        // with three of units 1 to 21 gone, that column ends after 18 rows and unit 22 still opens
        // the second. The flag lets the row reset happen once; without it each later unit would
        // land on row 0.
        if (i >= SecondColumnUnit && !secondColumn) {
            secondColumn = true;
            x0 = 340;
            r = 0;
        }
        const int y = 72 + 25 * r;
        const TUnitType& t = UnitTypes[u.Type];

        SetCanvasFont(c, 9, Colors::Black, false);
        // The solid yellow brush gives the code its coloured box; the brush is cleared again below
        // so the name gets none.
        c.Brush.Style = BrushStyle::Solid;
        c.Brush.Color = Colors::Yellow;
        c.TextOut(x0, y, t.Code.view());

        c.Brush.Style = BrushStyle::Clear;
        c.Font.Color = Colors::Blue;
        c.TextOut(x0 + 21, y + 1, u.Name.view());
        c.Font.Color = Colors::Aqua;
        c.TextOut(x0 + 20, y, u.Name.view());

        DrawShrunkUnitPicture(c, {x0 + 141, y - 2, x0 + 162, y + 19}, FacingRightPicture(u.Type), Colors::Black);
        // A two-cell unit has its other half in the next group of eight images. It goes in the
        // 21-pixel square directly left of the first, so the halves join at x0 + 141.
        if (IsTwoCellType(u.Type))
            DrawShrunkUnitPicture(c, {x0 + 120, y - 2, x0 + 141, y + 19}, (t.Picture + 1) * 8, Colors::Black);

        auto marks = [&](int count, int left, ::Color color) {
            // Squares of 3 pixels at a step of 4 leave a one-pixel gap, and a count of 0 draws
            // nothing. Fire has 33 pixels before the armour marks begin, which is room for eight.
            for (int j = 1; j <= count; ++j) FillWithColor(c, RectOf(left + 4 * (j - 1), y + 6, 3, 3), color);
        };
        marks(u.Fire, x0 + 172, Colors::Red);
        marks(u.Shield, x0 + 205, Colors::Blue);
        marks(u.Speed, x0 + 258, Colors::Aqua);

        c.Brush.Style = BrushStyle::Clear;
        c.Font.Color = Colors::Lime;
        c.TextOut(x0 + 298, y, std::to_string(u.Energy));
        ++r;
    }
}

void TF95_HQ::BTobjClick() {
    PlaySoundEffect(SoundClick);
    F08_UVOD->Show();
}

void TF95_HQ::btORDERClick() {
    PlaySoundEffect(SoundClick);
    // The mode is set before the window is shown, since the same window serves both this list and
    // the losses (mode 2). Invalidate makes it redraw even if it was already up in the other mode.
    ForcesViewMode = 1;
    F90_FLOTA->Show();
    F90_FLOTA->Invalidate();
}

void TF95_HQ::btLOSSESClick() {
    PlaySoundEffect(SoundClick);
    ForcesViewMode = 2;
    F90_FLOTA->Show();
    F90_FLOTA->Invalidate();
}

void TF95_HQ::sbtTUTORClick() {
    PlaySoundEffect(SoundClick);
    // Undoes what an earlier visit left behind, so the tutorial opens at papir0 with both buttons
    // usable.
    FTUTOR->btNEXT.Enabled = true;
    FTUTOR->btBACK.Enabled = true;
    FTUTOR->PC.SetActivePage(&FTUTOR->papir0);
    FTUTOR->ShowModal();
}

void TF95_HQ::btHELPClick() {
    PlaySoundEffect(SoundClick);
    OpenHelpPage();
}

void TF95_HQ::sbtTECHClick() {
    PlaySoundEffect(SoundClick);
    F_TECH->ShowModal();
}

void TF95_HQ::btBUYClick() {
    PlaySoundEffect(SoundClick);
    // Only Form1 is hidden; this window stays open behind unit production.
    Form1->Hide();
    F6_KUPI->Show();
}

void TF95_HQ::btENDClick() {
    PlaySoundEffect(SoundClick);
    if (!CurrentDialogs().AskYesNo("Are you sure you want to quit the mission?")) return;
    // Both globals are set before the windows close, so whatever runs during the closing or in
    // EndGame already finds the mission over.
    GameOver = 1;
    Outcome = 100;
    Close();
    Form1->Close();
    EndGame();
}

// Unlike btENDClick this leaves Outcome alone and does not call EndGame: the program itself ends,
// after the windows are gone.
void TF95_HQ::btWINClick() {
    PlaySoundEffect(SoundClick);
    if (!CurrentDialogs().AskYesNo("Are you sure you want to quit the game?")) return;
    GameOver = 1;
    Form1->Hide();
    Close();
    Form1->Close();
    // Puts the display mode back only when the loading screen changed it.
    RestoreDisplayAndQuit();
}

void TF95_HQ::btRETURNClick() {
    PlaySoundEffect(SoundClick);
    PlaySoundEffect(SoundHQClose);
    Close();
    Form1->Show();
}
