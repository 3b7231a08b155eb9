#include "frontend/main_menu.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "battle/battle_window.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/ai_groups.h"
#include "engine/game_state.h"
#include "engine/saved_games.h"
#include "engine/sound_effects.h"
#include "engine/unit_types.h"
#include "frontend/briefing.h"
#include "frontend/difficulty_screen.h"
#include "frontend/end_of_game.h"
#include "frontend/hall_of_fame.h"
#include "frontend/loading_screen.h"
#include "frontend/scenario_selection.h"
#include "frontend/startup.h"
#include "frontend/title_art.h"
#include "frontend/tutorial.h"

TF2_MENI* F2_MENI = nullptr;

TF2_MENI::TF2_MENI() {
    Color = Colors::Black;
    Font.Name = "Times New Roman";
    Font.SetPixelHeight(19);
    Font.Bold = true;
    struct Entry {
        SpeedButton& button;
        ::Color color;
        std::function<void()> handler;
    };
    const Entry buttons[] = {
        {BTsSCEN, Colors::Yellow, [this] { BTsSCENClick(); }},
        {SBtCAMP, Colors::Yellow, [this] { SBtCAMPClick(); }},
        {SBtDEATH, Colors::Yellow, [this] { SBtDEATHClick(); }},
        {SBtLOAD, Colors::Aqua, [this] { SBtLOADClick(); }},
        {sbtTUTOR, Colors::Aqua, [this] { sbtTUTORClick(); }},
        {SBtHELP, Colors::Aqua, [this] { SBtHELPClick(); }},
        {sbSKOR, Colors::Aqua, [this] { sbSKORClick(); }},
        {SBtABOUT, Colors::Aqua, [this] { SBtABOUTClick(); }},
        {SBtEXIT, Colors::Red, [this] { SBtEXITClick(); }},
    };
    for (const Entry& e : buttons) {
        e.button.Flat = true;
        e.button.Color = Colors::Black;
        e.button.Font.Name = "Arial";
        e.button.Font.SetPixelHeight(15);
        e.button.Font.Bold = true;
        e.button.Font.Color = e.color;
        e.button.OnClick = e.handler;
    }
    StyleVersionLabel(lbVERZIJA);
    Shape3.Brush.Color = Colors::Lime;
    StyleTitle(Label2, Label9, Label3, Label10, Shape1);

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClose = [this] { FormClose(); };
}

void TF2_MENI::FormActivate() {
    if (LoadScreenShown == 0) F0_KARA->ShowModal();
    if (LoadStarted == 0) {
        // Set first: a box about a missing picture activates the menu again
        // when it closes, and that activation must not load again.
        LoadStarted = 1;
        LoadGraphicsOrStop();
    }
}

void TF2_MENI::FormPaint() {
    lbVERZIJA.Caption = VersionText;
    DrawGamePicture(*Canvas, "\\BMP\\MENI\\SSmeni.bmp", 15, 0);
    DrawTitleEmblems(*Canvas);
    // The four numbered pictures down the right: x = 600 + dx, y = 315 + 53 n + dy.
    const int dx[] = {0, -9, 2, 0};
    const int dy[] = {15, 0, 0, 0};
    for (int n = 0; n <= 3; ++n)
        DrawGamePicture(*Canvas, "\\BMP\\MENI\\" + std::to_string(n) + ".BMP", 600 + dx[n], 315 + 53 * n + dy[n]);
}

// The system's close command (Alt+F4 on the menu) ends the program like
// the other exits, so it puts the display mode back too.
void TF2_MENI::FormClose() { RestoreDisplayMode(); }

void TF2_MENI::ShowMissionComponents(bool visible) {
    TF04_SIDE& s = *F04_SIDE;
    for (Control* c : std::initializer_list<Control*>{&s.lbOBJ1, &s.lbOBJ2, &s.lbCILJ1, &s.lbCILJ2, &s.lbTIME,
                                                      &s.Label1, &s.lbVREME, &s.lbPARE, &s.LbVS, &s.lbPC,
                                                      &s.IM2zastava, &s.lbHUMAN})
        c->Visible = visible;
}

// The last game may have been left half-ended: its end screen closed other
// than by OK (no reset), a new mission's briefing closed without OK (its
// forces built), a loaded game's briefing closed (its turn and units read).
// Left so, the next briefing would build nothing and the battle would play
// the old forces or the old turn.
void TF2_MENI::DropUnfinishedGame() {
    ReadyEndScreenForNextGame();
    ResetGameState();
    ResetCampaignState();
    GameLoaded = 0;
}

void TF2_MENI::StartSingleGame(std::uint8_t mode) {
    DropUnfinishedGame();
    Form1->sbtSTR.Caption = "STR";
    ShowMissionComponents(true);
    GameOver = 0;
    GameMode = mode;
    CurrentRecNo = 1;
    F04_SIDE->SBtNEXT.Enabled = false;
    F130_TEKST->ShowModal();
}

void TF2_MENI::SBtDEATHClick() {
    PlaySoundEffect(253);
    StartSingleGame(1);
}

void TF2_MENI::BTsSCENClick() {
    PlaySoundEffect(253);
    StartSingleGame(2);
}

void TF2_MENI::SBtCAMPClick() {
    PlaySoundEffect(253);
    DropUnfinishedGame();
    Form1->sbtSTR.Caption = "STR";
    ShowMissionComponents(false);
    GameOver = 0;
    GameMode = 3;
    F04_SIDE->SBtNEXT.Enabled = false;
    // Modeless: the whole set-up chain runs inside the difficulty screen's OK.
    F130_TEKST->Show();
}

void TF2_MENI::SBtLOADClick() {
    PlaySoundEffect(253);
    DropUnfinishedGame();
    Form1->sbtSTR.Caption = "STR";
    InitUnitTypes();
    if (!LoadGame()) return;
    GameOver = 0;
    RestoreAfterLoad = 1;
    GameLoaded = 1;
    BuildAiGroups();
    F08_UVOD->ShowModal();
}

void TF2_MENI::sbtTUTORClick() {
    PlaySoundEffect(253);
    FTUTOR->PC.SetActivePage(&FTUTOR->papir0);
    FTUTOR->btNEXT.Enabled = true;
    FTUTOR->ShowModal();
}

void TF2_MENI::SBtHELPClick() {
    PlaySoundEffect(253);
    OpenHelpPage();
}

void TF2_MENI::sbSKORClick() {
    PlaySoundEffect(253);
    ScoreTableKind = 1;
    F88_SKOR->ShowModal();
}

void TF2_MENI::SBtABOUTClick() {
    PlaySoundEffect(253);
    ShowGameMessage(53);
}

void TF2_MENI::SBtEXITClick() {
    PlaySoundEffect(253);
    RestoreDisplayMode();
    Form1->Close();
    RestoreDisplayAndQuit();
}
