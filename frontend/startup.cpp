#include "frontend/startup.h"

#include "battle/battle_window.h"
#include "battle/forces_view.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/message_window.h"
#include "battle/technology_centre.h"
#include "battle/unit_production.h"
#include "frontend/briefing.h"
#include "frontend/difficulty_screen.h"
#include "frontend/end_of_game.h"
#include "frontend/hall_of_fame.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/scenario_selection.h"
#include "frontend/score_mail.h"
#include "frontend/tutorial.h"
#include "platform/ui/application.h"

std::string VersionText;
std::string VersionSuffix;
std::uint8_t BuildNumber = 0;

void InitStartupValues() {}

void CreateGameWindows() {
    Application.CreateForm(F2_MENI);
    Application.CreateForm(F0_KARA);
    Application.CreateForm(F6_KUPI);
    Application.CreateForm(Form1);
    Application.CreateForm(F04_SIDE);
    Application.CreateForm(F08_UVOD);
    Application.CreateForm(F85_KRAJ);
    Application.CreateForm(F90_FLOTA);
    Application.CreateForm(F70_PORUKA);
    Application.CreateForm(F95_HQ);
    Application.CreateForm(F88_SKOR);
    Application.CreateForm(F130_TEKST);
    Application.CreateForm(FTUTOR);
    Application.CreateForm(FSUBMIT);
    Application.CreateForm(F_TECH);
    Application.CreateForm(Fhelp);
}

// Stand-ins until the start-up is built.
void RestoreDisplayAndQuit() {
    if (Application.MainForm) Application.MainForm->Close();
}
void OpenHelpPage() {}
