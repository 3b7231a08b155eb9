#pragma once
// The narrow interface through which the engine reaches the battle screen.
// The battle window installs its implementation at start-up; until then,
// and in engine tests, a do-nothing default (or a recording one) stands in.
// Every call has an empty default body, so an implementation overrides only
// what it shows.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The standard colours the phase banner uses.
enum class BannerColor { Navy, Yellow, Aqua, Red, Black };

class BattleView {
public:
    virtual ~BattleView() = default;
    // The production-point label ("PP:..." ) and the score label ("BOD:...").
    virtual void SetProductionPointsLabel(const std::string& /*caption*/) {}
    virtual void SetScoreLabel(const std::string& /*caption*/) {}
    // The turn label ("3. turn"), set as each turn starts.
    virtual void SetTurnLabel(const std::string& /*caption*/) {}

    // One cell: paint a cell code or a unit into the cell bitmap, draw an
    // explosion frame over it, and show the cell bitmap at the cell's place
    // on the map paint box.
    virtual void DrawCell(std::uint16_t /*code*/, int /*x*/, int /*y*/) {}
    virtual void DrawUnit(std::uint16_t /*id*/) {}
    virtual void DrawExplosionFrame(int /*frame*/) {}
    virtual void ShowCell(int /*x*/, int /*y*/) {}
    // The whole map view, and whether a cell lies inside it (the default is
    // the tactical view of 14 by 14 cells).
    virtual void DrawMapView() {}
    virtual bool IsCellInView(int x, int y);

    // The minimap: the whole of it, the cells a unit left and entered (0, 0
    // for none), and the not-xor frame of the view (drawn twice it is gone).
    virtual void DrawMiniMap() {}
    virtual void DrawMiniMapCells(int /*oldX*/, int /*oldY*/, int /*newX*/, int /*newY*/) {}
    virtual void DrawMiniMapFrame(int /*viewX*/, int /*viewY*/) {}

    // The info panel (full: the whole panel, else the unit's half emptied),
    // one of its rows (1 fire, 2 shield, 4 energy), the strip of unit
    // markers and the not-xor radar circle of a player unit.
    virtual void DrawUnitInfo(std::uint16_t /*id*/, bool /*full*/) {}
    virtual void DrawUnitStatBar(std::uint16_t /*id*/, int /*row*/, int /*param*/) {}
    virtual void DrawUnitStatusStrip() {}
    virtual void DrawRadarCircle(std::uint16_t /*id*/) {}

    // The message list: a line inserted at index (0 = the top), shown at
    // once; and emptying it.
    virtual void InsertInfoLine(int /*index*/, const std::string& /*text*/) {}
    virtual void ClearInfoLines() {}

    // The phase banner's whole state, and its immediate repaint (the turn
    // cycle changes it inside busy waits).
    virtual void SetPhaseBanner(bool /*visible*/, BannerColor /*background*/, BannerColor /*text*/,
                                const std::string& /*caption*/) {}
    virtual void RepaintPhaseBanner() {}

    virtual void SetRepairEnabled(bool /*enabled*/) {}
    virtual void SetHQEnabled(bool /*enabled*/) {}

    // The message window, shown modally with the message MessageCode names;
    // and closing it when it is open.
    virtual void ShowMessageWindow() {}
    virtual void CloseMessageWindowIfOpen() {}
    // Hides and closes the battle window; the end-of-game window, modal.
    virtual void CloseBattleWindow() {}
    virtual void ShowEndOfGameWindow() {}

    // Whether the battle window is the active window.
    virtual bool IsBattleWindowActive() { return false; }

    // The fire wait: one round of the window messages, and whether the
    // program is closing. With no battle window nobody can shoot, so the
    // default reports the program closing and the wait ends at once.
    virtual void ProcessMessages() {}
    virtual bool IsProgramClosing() { return true; }

    // The engine is about to pause for ms milliseconds of animation; what
    // was drawn must be on the screen meanwhile.
    virtual void BeforeWait(int /*ms*/) {}
};

BattleView& CurrentBattleView();
// The caller keeps ownership; nullptr goes back to the do-nothing default.
void SetBattleView(BattleView* view);

// Remembers every call, in order, as "Call(argument,...)" lines. The battle
// window is active. The fire wait runs the queued player actions, one per
// round; with none left the program counts as closing.
class RecordingBattleView : public BattleView {
public:
    void SetProductionPointsLabel(const std::string& caption) override;
    void SetScoreLabel(const std::string& caption) override;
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
    void SetPhaseBanner(bool visible, BannerColor background, BannerColor text,
                        const std::string& caption) override;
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
    void BeforeWait(int ms) override;

    // The calls whose line starts with prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    std::vector<std::string> calls;
    std::string productionPointsLabel;
    std::string scoreLabel;
    std::string turnLabel;
    std::vector<std::string> infoLines;  // the message list, top first
    std::vector<int> waits;              // every pause announced, in ms
    std::vector<int> messageCodes;       // MessageCode at each message window shown
    std::string bannerCaption;
    bool bannerVisible = false;
    bool repairEnabled = false;
    bool hqEnabled = true;
    bool active = true;
    bool closing = false;
    bool battleWindowClosed = false;
    // Run inside the fire wait, one per round of messages.
    std::deque<std::function<void()>> fireWaitActions;
    // Run when the message window or the end-of-game window is shown.
    std::function<void()> onMessageWindow;
    std::function<void()> onEndOfGameWindow;
};

// Installs a recording view for the lifetime of the object.
class ScopedRecordingBattleView {
public:
    ScopedRecordingBattleView() { SetBattleView(&view); }
    ~ScopedRecordingBattleView() { SetBattleView(nullptr); }
    ScopedRecordingBattleView(const ScopedRecordingBattleView&) = delete;
    ScopedRecordingBattleView& operator=(const ScopedRecordingBattleView&) = delete;
    RecordingBattleView view;
};
