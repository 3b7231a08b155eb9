#include "frontend/startup.h"

#include <filesystem>

#include "battle/battle_window.h"
#include "battle/forces_view.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "battle/technology_centre.h"
#include "battle/unit_production.h"
#include "engine/file_replace.h"
#include "engine/game_state.h"
#include "engine/hall_of_fame_file.h"
#include "engine/scenario_builder.h"
#include "engine/unit_types.h"
#include "frontend/briefing.h"
#include "frontend/difficulty_screen.h"
#include "frontend/end_of_game.h"
#include "frontend/hall_of_fame.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/scenario_selection.h"
#include "frontend/score_mail.h"
#include "frontend/tutorial.h"
#include "platform/os/dialogs.h"
#include "platform/os/shell.h"
#include "platform/rtl/paths.h"
#include "platform/ui/application.h"

std::uint8_t LargeScreen = 0;
std::uint8_t ThemeVariant = 1;
std::uint8_t LoadScreenShown = 0;
std::uint8_t LoadStarted = 0;
std::string VersionText;
std::string VersionSuffix;
std::uint8_t BuildNumber = 0;
std::uint8_t QuickHelp = 0;

void InitStartupValues() {
    LargeScreen = 0;
    ThemeVariant = 1;
    // The whole folder: a player's data folder is often longer than the 40
    // characters the game once kept, and a cut path points nowhere.
    GamePath = std::filesystem::current_path().string();
    RemoveLeftoverWrites();
    LoadScreenShown = 0;
    LoadStarted = 0;
    MiniMapFog = 1;
    VersionText = "Ver 1.42";
    VersionSuffix = ".0.";
    BuildNumber = 3;
    GFINALE = 1;
    InitUnitTypes();
    InitScenarioBase();
    OrderMode = 1;
    QuickHelp = 1;
    ResetGameState();
    ResetCampaignState();
}

void RemoveLeftoverWrites() {
    // A write killed before its rename leaves its temporary behind. Only the
    // temporaries of the files this game writes are removed: the hall-of-fame
    // tables and the saved games.
    RemoveLeftoverTemporaries(ResolveDataPath(GamePath, "\\BAZE"), [](const std::string& target) {
        for (int kind = 1; kind <= 3; ++kind)
            if (std::filesystem::path(ScoreFilePath(kind)).filename() == target) return true;
        return false;
    });
    RemoveLeftoverTemporaries(ResolveDataPath(GamePath, "\\SAVE"),
                              [](const std::string& target) { return target.ends_with(".sav"); });
}

void CreateGameWindows() {
    // However the desktop asks the game to end (outside the battle window's
    // own Alt+F4), it ends as the menu's EXIT GAME does.
    Application.OnQuit = RestoreDisplayAndQuit;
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

int ProgramMain() {
    InitStartupValues();
    Application.Initialize();
    CreateGameWindows();
    Application.Run();
    // Whatever ended the loop, the desktop gets its display mode back.
    RestoreDisplayMode();
    // The status depends on GraphicsLoaded alone, not on how the loop ended; a value other than 1
    // gives exit status 1.
    return GraphicsLoaded == 1 ? 0 : 1;
}

// Without a main form only the display mode is restored. Otherwise closing it ends the loop, and
// ProgramMain then calls RestoreDisplayMode once more.
void RestoreDisplayAndQuit() {
    RestoreDisplayMode();
    if (Application.MainForm) Application.MainForm->Close();
}

void OpenHelpPage() {
    const std::string page = ResolveDataPath(GamePath, "\\help\\help.htm");
    const int result = ShellOpenDocument(page);
    // As with ShellExecute, a result above 32 means the opener was started; 32 or less is an error
    // code.
    if (result > 32) return;
    std::string reason = result == ShellError::FileNotFound   ? "The help page is missing."
                         : result == ShellError::NoAssociation ? "No program for opening it is installed."
                                                               : "Its program could not be started.";
    CurrentDialogs().MessageBox("Could not open the help page\r" + page + "\r" + reason, "Error",
                                DialogIcon::Warning);
}
