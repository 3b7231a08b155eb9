#include "engine/battle_view.h"

namespace {
BattleView defaultView;
BattleView* currentView = nullptr;
}  // namespace

BattleView& CurrentBattleView() { return currentView ? *currentView : defaultView; }

void SetBattleView(BattleView* view) { currentView = view; }

void RecordingBattleView::SetProductionPointsLabel(const std::string& caption) {
    productionPointsLabel = caption;
    calls.push_back("SetProductionPointsLabel(" + caption + ")");
}

void RecordingBattleView::SetScoreLabel(const std::string& caption) {
    scoreLabel = caption;
    calls.push_back("SetScoreLabel(" + caption + ")");
}
