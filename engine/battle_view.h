#pragma once
// The narrow interface through which the engine reaches the battle screen.
// The battle window installs its implementation at start-up; until then,
// and in engine tests, a do-nothing default (or a recording one) stands in.
// Every call has an empty default body, so an implementation overrides only
// what it shows.
#include <string>
#include <vector>

class BattleView {
public:
    virtual ~BattleView() = default;
    // The production-point label ("PP:..." ) and the score label ("BOD:...").
    virtual void SetProductionPointsLabel(const std::string& /*caption*/) {}
    virtual void SetScoreLabel(const std::string& /*caption*/) {}
};

BattleView& CurrentBattleView();
// The caller keeps ownership; nullptr goes back to the do-nothing default.
void SetBattleView(BattleView* view);

// Remembers every call, in order, as "Call(argument)" lines.
class RecordingBattleView : public BattleView {
public:
    void SetProductionPointsLabel(const std::string& caption) override;
    void SetScoreLabel(const std::string& caption) override;

    std::vector<std::string> calls;
    std::string productionPointsLabel;
    std::string scoreLabel;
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
