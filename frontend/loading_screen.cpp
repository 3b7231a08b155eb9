/*
 * Brings the display to 800x600, loads the pictures behind a progress bar and can later put the
 * old mode back. Activation runs the mode check, which enables the timer only when the mode is
 * right or a switch was started; the timer then does the load and closes the window.
 * LoadScreenShown and LoadStarted, which the main menu reads too, keep each stage from running
 * twice. A failed switch or load closes the windows and ends the program.
 */
#include "frontend/loading_screen.h"

#include <string>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/movement.h"
#include "frontend/startup.h"
#include "frontend/title_art.h"
#include "platform/os/dialogs.h"
#include "platform/os/screen.h"
#include "platform/os/shell.h"
#include "platform/rtl/paths.h"
#include "platform/ui/application.h"

TF0_KARA* F0_KARA = nullptr;

double FontScale = 1.0;

std::int32_t OrigWidth = 0;
std::int32_t OrigHeight = 0;
std::int32_t OrigColors = 0;
std::int32_t OrigBpp = 0;
std::uint8_t ResolutionChanged = 0;

TF0_KARA::TF0_KARA() {
    Color = Colors::Black;
    Shape3.Brush.Color = Colors::Yellow;
    StyleVersionLabel(LBverzija);
    StyleTitle(Label2, Label9, Label3, Label10, Shape1);
    lBLOAD.Font.Name = "Courier New";
    lBLOAD.Font.SetPixelHeight(13);
    lBLOAD.Font.Bold = true;
    lBLOAD.Font.Color = Colors::Yellow;
    lBLOAD.Transparent = true;
    ProgressBar1.Visible = false;
    Label1.Font.Name = "Arial";
    Label1.Font.SetPixelHeight(11);
    Label1.Font.Color = Colors::Yellow;
    Label1.Transparent = true;

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TF0_KARA::FormActivate() {
    // A box shown from here (a failed display switch) activates the window
    // again when it closes; the work is done once.
    if (LoadScreenShown == 1) return;
    // The timer is created running, so it is stopped until the display mode is settled;
    // CheckScreenResolution enables it again.
    Timer1.Enabled = false;
    FontScale = 1.0;
    // Fonts shrink only for 97 to 120 pixels per inch: 120 gives 96 / 120 = 0.8. Outside that
    // range the scale stays 1.
    if (Screen.PixelsPerInch >= 97 && Screen.PixelsPerInch <= 120) FontScale = 96.0 / Screen.PixelsPerInch;
    LBverzija.Caption = VersionText;
    RefreshTaskbar();
    WaitMilliseconds(350);
    BringToFront();
    WaitMilliseconds(350);
    // Set before the mode check, whose failure box would otherwise start this work over when it
    // closes.
    LoadScreenShown = 1;
    CheckScreenResolution();
    ProgressBar1.Min = 1;
    ProgressBar1.Max = 18;
    ProgressBar1.Step = 1;
    ProgressBar1.Position = 1;
}

void TF0_KARA::CheckScreenResolution() {
    Canvas->Font.Size = 8;
    Canvas->Font.Color = Colors::Black;
    Canvas->Font.Bold = true;
    Canvas->Font.Name = "CURIER NEW";
    Canvas->Brush.Style = BrushStyle::Clear;
    OrigWidth = Screen.Width;
    OrigHeight = Screen.Height;
    OrigBpp = Screen.BitsPerPixel;
    // 8 bits give 256 and 16 give 65536. From 31 bits on the shift would not fit a signed 32-bit
    // value, so 0 is stored.
    OrigColors = OrigBpp >= 0 && OrigBpp < 31 ? std::int32_t{1} << OrigBpp : 0;
    if (OrigWidth == 800 && OrigHeight == 600) {
        ResolutionChanged = 0;
        Timer1.Enabled = true;
        return;
    }
    Canvas->TextOut(10, 15, "CHANGING SCREEN RESOLUTION TO 800x600....");
    WaitMilliseconds(1000);
    // Success means only that the script was started, so the wait gives the display time to change
    // before loading. The colour depth is passed on as it was found.
    if (ChangeScreenResolution(800, 600, OrigColors, OrigBpp)) {
        WaitMilliseconds(4000);
        ResolutionChanged = 1;
        Timer1.Enabled = true;
        return;
    }
    CurrentDialogs().MessageBox(
        " AUTOMATIC CHANGE FAILED!\rYOU MUST MANUALLY CHANGE\r    SCREEN RESOLUTION TO\r  800x600 WITH 256 COLORS\r"
        " AND START PROGRAM AGAIN");
    // The timer is still off on this path, so no load begins while the program ends.
    Close();
    if (Form1) Form1->Close();
    Application.Terminate();
}

void TF0_KARA::Timer1Timer() {
    // The load needs the window up and waiting, not the focus: a window
    // manager that gives the focus elsewhere must not leave the start
    // hanging. It runs once whoever started it.
    if (!Visible || !Enabled || LoadStarted == 1) return;
    // This disables the window, not the timer. LoadStarted is what turns later ticks away.
    Enabled = false;
    LoadStarted = 1;
    lBLOAD.Visible = true;
    ProgressBar1.Visible = true;
    SetLoadProgressStep([this] { ProgressBar1.StepIt(); });
    const bool loaded = LoadGraphicsOrStop();
    // The callback holds this window's progress bar, so it is taken out as soon as the load is
    // over, whether it succeeded or not.
    SetLoadProgressStep(nullptr);
    if (!loaded) return;
    WaitMilliseconds(2500);
    Close();
}

bool LoadGraphicsOrStop() {
    std::string failure;
    try {
        LoadGraphics();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The flag decides, not the exception: a load that returns without setting it counts as failed
    // too and gets the general message below.
    if (GraphicsLoaded == 1) return true;
    if (failure.empty()) failure = "The pictures could not be loaded.";
    CurrentDialogs().MessageBox(failure + "\rThe game cannot start without its pictures.", "Error",
                                DialogIcon::Error);
    // The menu can also run this load, with the loading screen not on show, hence the check.
    if (F0_KARA && F0_KARA->Visible) F0_KARA->Close();
    if (Form1) Form1->Close();
    Application.Terminate();
    return false;
}

void TF0_KARA::FormPaint() {
    LBverzija.Caption = VersionText;
    DrawGamePicture(*Canvas, "\\BMP\\MENI\\SSintro.JPG", 0, 0);
    DrawTitleEmblems(*Canvas);
}

bool ChangeScreenResolution(std::int32_t width, std::int32_t height, std::int32_t, std::int32_t bpp) {
    return RunResolutionTool(width, height, bpp);
}

bool RunResolutionTool(std::int32_t width, std::int32_t height, std::int32_t bpp) {
    const std::string script = ResolveDataPath(GamePath, "\\BIN\\AUT\\tavrelin.bat");
    const int result = ShellStartProgram(
        script, {"/w" + std::to_string(width), "/h" + std::to_string(height), "/b" + std::to_string(bpp)});
    // Results up to 32 are errors, as with the Windows ShellExecute call. For 1024x768 at 32 bits
    // the arguments are /w1024 /h768 /b32.
    if (result > 32) return true;
    CurrentDialogs().MessageBox("Couldnt execute the application", "Error", DialogIcon::Warning);
    return false;
}

void RestoreDisplayMode() {
    if (ResolutionChanged != 1) return;
    // Cleared before the script is started, so the menu's exit button and its close handler can
    // both call this and the mode is restored once.
    ResolutionChanged = 0;
    ChangeScreenResolution(OrigWidth, OrigHeight, OrigColors, OrigBpp);
}
