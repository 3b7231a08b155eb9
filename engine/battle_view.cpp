#include "engine/battle_view.h"

#include <utility>

#include "engine/game_state.h"

namespace {
BattleView defaultView;
// Not owned: a view must be uninstalled before it is destroyed, as ScopedRecordingBattleView does
// in its destructor.
BattleView* currentView = nullptr;

constexpr int kViewCells = 14;

const char* BannerColorName(BannerColor c) {
    switch (c) {
        case BannerColor::Navy: return "navy";
        case BannerColor::Yellow: return "yellow";
        case BannerColor::Aqua: return "aqua";
        case BannerColor::Red: return "red";
        case BannerColor::Black: return "black";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

// Joins with commas and no spaces, so {3, 12, 7} gives "3,12,7". Text compared with the recorded
// lines has to match this form exactly.
std::string Args(std::initializer_list<long> values) {
    std::string s;
    for (long v : values) {
        if (!s.empty()) s += ",";
        s += std::to_string(v);
    }
    return s;
}
}  // namespace

BattleView& CurrentBattleView() { return currentView ? *currentView : defaultView; }

// The previous view is not remembered. When scoped recorders are nested, the end of the inner one
// brings back the default view, not the outer recorder.
void SetBattleView(BattleView* view) { currentView = view; }

bool BattleView::IsCellInView(int x, int y) {
    // ViewX and ViewY name the cell just before the view, hence the strict lower bound: ViewX = 40
    // shows columns 41 to 54.
    return x > ViewX && x <= ViewX + kViewCells && y > ViewY && y <= ViewY + kViewCells;
}

void RecordingBattleView::SetProductionPointsLabel(const std::string& caption) {
    productionPointsLabel = caption;
    calls.push_back("SetProductionPointsLabel(" + caption + ")");
}

void RecordingBattleView::SetScoreLabel(const std::string& caption) {
    scoreLabel = caption;
    calls.push_back("SetScoreLabel(" + caption + ")");
}

void RecordingBattleView::SetTurnLabel(const std::string& caption) {
    turnLabel = caption;
    calls.push_back("SetTurnLabel(" + caption + ")");
}

void RecordingBattleView::DrawCell(std::uint16_t code, int x, int y) {
    calls.push_back("DrawCell(" + Args({code, x, y}) + ")");
}
void RecordingBattleView::DrawUnit(std::uint16_t id) { calls.push_back("DrawUnit(" + Args({id}) + ")"); }
void RecordingBattleView::DrawExplosionFrame(int frame) {
    calls.push_back("DrawExplosionFrame(" + Args({frame}) + ")");
}
void RecordingBattleView::ShowCell(int x, int y) { calls.push_back("ShowCell(" + Args({x, y}) + ")"); }
void RecordingBattleView::DrawMapView() { calls.push_back("DrawMapView()"); }
// Answers with the tactical 14 by 14 rule and leaves no line in calls.
bool RecordingBattleView::IsCellInView(int x, int y) { return BattleView::IsCellInView(x, y); }
void RecordingBattleView::DrawMiniMap() { calls.push_back("DrawMiniMap()"); }
void RecordingBattleView::DrawMiniMapCells(int oldX, int oldY, int newX, int newY) {
    calls.push_back("DrawMiniMapCells(" + Args({oldX, oldY, newX, newY}) + ")");
}
void RecordingBattleView::DrawMiniMapFrame(int viewX, int viewY) {
    calls.push_back("DrawMiniMapFrame(" + Args({viewX, viewY}) + ")");
}
void RecordingBattleView::DrawUnitInfo(std::uint16_t id, bool full) {
    calls.push_back("DrawUnitInfo(" + Args({id, full ? 1 : 0}) + ")");
}
void RecordingBattleView::DrawUnitStatBar(std::uint16_t id, int row, int param) {
    calls.push_back("DrawUnitStatBar(" + Args({id, row, param}) + ")");
}
void RecordingBattleView::DrawUnitStatusStrip() { calls.push_back("DrawUnitStatusStrip()"); }
void RecordingBattleView::DrawRadarCircle(std::uint16_t id) {
    calls.push_back("DrawRadarCircle(" + Args({id}) + ")");
}
void RecordingBattleView::InsertInfoLine(int index, const std::string& text) {
    // Inserting past the end of a vector is undefined, so the index is brought into range first.
    // The recorded line carries the adjusted value: index 9 with two lines present is logged as 2.
    if (index < 0) index = 0;
    if (index > static_cast<int>(infoLines.size())) index = static_cast<int>(infoLines.size());
    infoLines.insert(infoLines.begin() + index, text);
    calls.push_back("InsertInfoLine(" + Args({index}) + "," + text + ")");
}
void RecordingBattleView::ClearInfoLines() {
    // Only the message list is emptied; the record of earlier calls stays.
    infoLines.clear();
    calls.push_back("ClearInfoLines()");
}
void RecordingBattleView::SetPhaseBanner(bool visible, BannerColor background, BannerColor text,
                                         const std::string& caption) {
    // The colours are kept only in the recorded line, while visibility and caption can also be
    // read from fields.
    bannerVisible = visible;
    bannerCaption = caption;
    calls.push_back(std::string("SetPhaseBanner(") + (visible ? "1" : "0") + "," + BannerColorName(background) +
                    "," + BannerColorName(text) + "," + caption + ")");
}
void RecordingBattleView::RepaintPhaseBanner() { calls.push_back("RepaintPhaseBanner()"); }
void RecordingBattleView::SetRepairEnabled(bool enabled) {
    repairEnabled = enabled;
    calls.push_back("SetRepairEnabled(" + Args({enabled ? 1 : 0}) + ")");
}
void RecordingBattleView::SetHQEnabled(bool enabled) {
    hqEnabled = enabled;
    calls.push_back("SetHQEnabled(" + Args({enabled ? 1 : 0}) + ")");
}
void RecordingBattleView::ShowMessageWindow() {
    // The code is stored before the callback runs, so a callback that changes MessageCode does not
    // alter what was recorded for this window.
    messageCodes.push_back(MessageCode);
    calls.push_back("ShowMessageWindow(" + Args({MessageCode}) + ")");
    if (onMessageWindow) onMessageWindow();
}
void RecordingBattleView::CloseMessageWindowIfOpen() { calls.push_back("CloseMessageWindowIfOpen()"); }
void RecordingBattleView::CloseBattleWindow() {
    battleWindowClosed = true;
    // From here on IsBattleWindowActive answers false; no method of this class sets it back.
    active = false;
    calls.push_back("CloseBattleWindow()");
}
void RecordingBattleView::ShowEndOfGameWindow() {
    calls.push_back("ShowEndOfGameWindow()");
    if (onEndOfGameWindow) onEndOfGameWindow();
}
bool RecordingBattleView::IsBattleWindowActive() { return active; }
void RecordingBattleView::ProcessMessages() {
    calls.push_back("ProcessMessages()");
    // An empty queue ends the wait: with two queued actions, rounds one and two run them and round
    // three sets closing. The flag then stays set even if more actions are queued.
    if (fireWaitActions.empty()) {
        closing = true;
        return;
    }
    // The action leaves the queue before it runs, so it may queue further actions or call
    // ProcessMessages again without being run twice.
    auto action = std::move(fireWaitActions.front());
    fireWaitActions.pop_front();
    action();
}
bool RecordingBattleView::IsProgramClosing() { return closing; }
void RecordingBattleView::BeforeWait(int ms) {
    // The pause is only noted; this method does not sleep.
    waits.push_back(ms);
    calls.push_back("Wait(" + Args({ms}) + ")");
}

std::vector<std::string> RecordingBattleView::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& c : calls) {
        // Searching backwards from position 0 can match only at the start of the line. The prefix
        // "DrawUnit" also finds DrawUnitInfo and DrawUnitStatBar, so add the bracket, "DrawUnit(",
        // to get that call alone.
        if (c.rfind(prefix, 0) == 0) found.push_back(c);
    }
    return found;
}
