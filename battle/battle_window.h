#pragma once
// TForm1: the battle window: the map view, the minimap, the info panel, the
// message list and the player phase's buttons. It turns the player's clicks
// into engine calls, and it is the engine's BattleView: everything the
// engine shows during a battle is drawn here.
#include <cstdint>
#include <string>

#include "engine/battle_view.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class TForm1 : public Form, public BattleView {
public:
    TForm1();
    ~TForm1() override;

    // The map view and the four edge strips over its outer pixels.
    PaintBox EKR{this, {1, 1, 588, 588}};
    PaintBox Plevi{this, {0, 0, 4, 590}};
    PaintBox Pgore{this, {4, 0, 792, 4}};
    PaintBox Pdole{this, {4, 596, 792, 4}};
    PaintBox Pdesni{this, {796, 0, 4, 600}};
    // The minimap (placed and sized by the minimap layout), the info panel
    // and the deployment list in front of it.
    PaintBox SMPBox{this, {608, 32, 200, 200}};
    PaintBox ISPIS{this, {590, 200, 205, 257}};
    PaintBox PBAVION{this, {590, 208, 195, 255}};
    Panel Panel1{this, {590, 466, 207, 131}};
    SpeedButton btHQ{&Panel1, {158, 4, 44, 17}, "HQ"};
    SpeedButton sbtSTR{&Panel1, {116, 4, 39, 17}, "STR"};
    ListBox LBinfo{&Panel1, {1, 23, 200, 74}};
    // The decorative strip lies under the labels.
    Image IMAGEpaneL{&Panel1, {0, 92, 201, 39}};
    Label lbT{&Panel1, {15, 98, 0, 0}, "1.turn"};
    Label LBpare{&Panel1, {70, 98, 0, 0}};
    Label lbX{&Panel1, {138, 98, 24, 16}};
    Label lbY{&Panel1, {167, 98, 24, 16}};
    Label lbENDTURNPORUKA{&Panel1, {0, 118, 200, 16}, " END OF PLAYER PHASE "};
    Button btSTAND{this, {592, 470, 44, 17}, "STAND"};
    Button BtREPAIR{this, {639, 470, 50, 17}, "REPAIR"};
    Button btHELP{this, {773, 338, 22, 19}, "?"};
    Timer T1SKROL{this, 30, false};
    Timer Tblink{this, 300, true};
    Timer TMavion{this, 10, true};

    // Handlers.
    void FormActivate();
    void FormPaint();
    void FormKeyDown(int& key, ShiftState shift);
    void FormClose();
    void EKRMouseDown(MouseButton button, int X, int Y);
    void EKRMouseMove(int X, int Y);
    void EKRMouseUp(MouseButton button, int X, int Y);
    void btSTANDClick();
    void BtREPAIRClick();
    void btHQClick();
    void btHELPClick();
    void TblinkTimer();
    // The deployment list's click and timer (battle/deployment.cpp).
    void PBAVIONMouseDown(int y);
    void TMavionTimer();

    // View modes and scrolling (battle/view_modes.cpp).
    void sbtSTRClick();
    void T1SKROLTimer();
    void PleviMouseMove();
    void PgoreMouseMove();
    void PdoleMouseMove();
    void PdesniMouseMove();
    void SMPBoxMouseDown(int X, int Y);
    // The stop handlers: a pointer over the rest of the window ends edge
    // scrolling.
    void FormMouseMove();
    void FormMouseLeave();
    void SMPBoxMouseMove();
    void Panel1MouseMove();
    void PBAVIONMouseMove();
    void LBinfoMouseMove();
    void btHQMouseMove();
    // Shifts the tactical picture one cell and paints the new edge, before
    // the caller changes ViewX or ViewY.
    void ScrollMapView(int viewX, int viewY, int dx, int dy);

    // Orders and marks.
    void OrderGroupMove(std::uint8_t x, std::uint8_t y);
    void SortGroupByDistance(std::uint8_t x, std::uint8_t y);
    void DrawOrderLine(std::uint16_t id);

    // The strategic view is shown ("TAC" on the view button).
    bool StrategicShown() const;
    // Keeps ViewX and ViewY within the strategic view's own bounds.
    void KeepStrategicViewInBounds();
    // The map cell under a pointer position on EKR in the view shown; false
    // when it lies over the strategic view's margins or beyond the map.
    bool CellAt(int X, int Y, int& x, int& y) const;

    // Edge scrolling's direction: 1 left, 2 right, 3 up, 4 down.
    std::uint16_t ScrollDir = 0;
    // The selection blink's phase: 1 shows the unit without its mark.
    int BlinkPhase = 0;
    // The band's start and its current corner on EKR.
    Point BandStart{};
    Point BandCorner{};

    // BattleView: what the engine shows.
    void SetProductionPointsLabel(const std::string& caption) override;
    void SetTurnLabel(const std::string& caption) override;
    void DrawCell(std::uint16_t code, int x, int y) override;
    void DrawUnit(std::uint16_t id) override;
    void DrawExplosionFrame(int frame) override;
    void ShowCell(int x, int y) override;
    void DrawMapView() override;
    bool IsCellInView(int x, int y) override;
    void DrawMiniMap() override;
    void DrawMiniMapCells(int oldX, int oldY, int newX, int newY) override;
    void DrawMiniMapFrame(int viewX, int viewY) override;
    void DrawUnitInfo(std::uint16_t id, bool full) override;
    void DrawUnitStatBar(std::uint16_t id, int row, int param) override;
    void DrawUnitStatusStrip() override;
    void DrawRadarCircle(std::uint16_t id) override;
    void InsertInfoLine(int index, const std::string& text) override;
    void ClearInfoLines() override;
    void SetPhaseBanner(bool visible, BannerColor background, BannerColor text, const std::string& caption) override;
    void RepaintPhaseBanner() override;
    void SetRepairEnabled(bool enabled) override;
    void SetHQEnabled(bool enabled) override;
    void ShowMessageWindow() override;
    void CloseMessageWindowIfOpen() override;
    void CloseBattleWindow() override;
    void ShowEndOfGameWindow() override;
    bool IsBattleWindowActive() override;
    void ProcessMessages() override;
    bool IsProgramClosing() override;

private:
    // The radar circle of player unit `id` on `c`, whose origin shows the
    // view at (viewX, viewY); drawn twice at one place it leaves no trace.
    static void PaintRadarCircle(::Canvas& c, std::uint16_t id, int viewX, int viewY);
    void DissolveGroup();
    void ShowUnitCell(std::uint16_t id);
};

extern TForm1* Form1;
