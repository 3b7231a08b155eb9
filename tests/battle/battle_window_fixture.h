#pragma once
// The battle window's tests: the shipped missions started as the briefing
// starts them, clicks at map cells and controls, and a player who answers
// whatever the screen asks while the loop waits (a message or another window
// clicked away, a fire wait given its shot).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/shipped_missions.h"
#include "tests/window_fixture.h"
#include "battle/battle_window.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/map_views.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "battle/unit_info_panel.h"
#include "engine/combat.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/reach_marks.h"
#include "engine/sound_effects.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "frontend/end_of_game.h"
#include "platform/rtl/paths.h"

inline constexpr int kEkrLeft = 1;
inline constexpr int kEkrTop = 1;

class BattleWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Whenever the loop waits for input that no test queued, the
        // player answers what the screen asks: a message or another
        // window is clicked away, a fire wait gets its shot.
        backend.StallLimitMs = 50;
        // The tests read the windows' own surfaces; composing a frame at
        // every step of every pause would only cost time.
        SetScreenComposer(nullptr);
        backend.OnStall = [this] {
            if (Respond()) {
                backend.stalled = false;
                return;
            }
            Application.Terminate();
        };
    }

    // Builds shipped mission `index` and shows the battle window as the
    // briefing does; the player clicks the turn message away.
    void StartMission(std::size_t index, int difficulty = 1, const std::function<void()>& prepare = {}) {
        const auto records = ShippedPlayableRecords();
        ASSERT_LT(index, records.size());
        BuildShippedMission(records[index], difficulty);
        StartShippedBattle();
        if (prepare) prepare();
        Form1->Show();
        Drain();
    }

    static Point CellPoint(int x, int y) {
        return {kEkrLeft + (x - ViewX - 1) * CellSize + CellSize / 2, kEkrTop + (y - ViewY - 1) * CellSize + CellSize / 2};
    }
    static bool CellShown(int x, int y) {
        return x > ViewX && x <= ViewX + ViewCols && y > ViewY && y <= ViewY + ViewRows;
    }
    void ClickCell(int x, int y, MouseButton button = MouseButton::Left) {
        const Point p = CellPoint(x, y);
        backend.Click(p.X, p.Y, button);
    }
    static Point CentreOf(Control& c) {
        const Point o = c.ScreenOrigin();
        return {o.X + c.Width / 2, o.Y + c.Height / 2};
    }
    void ClickControl(Control& c) {
        const Point p = CentreOf(c);
        backend.Click(p.X, p.Y);
    }
    // Brings a cell into the tactical view with a minimap click.
    void ClickMiniMapAt(int x, int y) {
        const Point o = Form1->SMPBox.ScreenOrigin();
        backend.Click(o.X + (x - 1) * MiniMapCell + MiniMapCell / 2, o.Y + (y - 1) * MiniMapCell + MiniMapCell / 2);
    }

    bool Respond() {
        if (Application.Terminated()) return false;
        for (Form* f : std::initializer_list<Form*>{F70_PORUKA, F85_KRAJ, F95_HQ, Fhelp}) {
            if (f->Visible && f->Active()) {
                ++answered[f];
                if (f == F70_PORUKA) messageCodes.push_back(MessageCode);
                backend.Then([] {});
                if (f == F95_HQ) {
                    ClickControl(F95_HQ->btRETURN);
                } else if (f == F85_KRAJ) {
                    // Only the battle's end matters here, not what follows it.
                    backend.Then([f] { f->Close(); });
                } else {
                    ClickControl(*f);
                }
                return true;
            }
        }
        if (OrderMode == 2 && Form1->Active()) {
            for (int k = 1; k <= Contacts[0]; ++k) {
                // A two-cell ship is listed by its front; the player may
                // only reach its rear cell, which counts for itself.
                for (const int offset : {0, static_cast<int>(CompanionIdOffset)}) {
                    const std::uint16_t front = Contacts[k];
                    if (!IsValidId(front) || (offset != 0 && !IsTwoCellType(Units[front].Type))) continue;
                    const auto c = static_cast<std::uint16_t>(front + offset);
                    if (!IsValidId(c)) continue;
                    const TUnit& t = Units[c];
                    if (Units[front].Active == 0 || t.X == 0 || t.Visible == 0 || !CanDetect(SelectedUnit, c))
                        continue;
                    backend.Then([] {});
                    if (!CellShown(t.X, t.Y)) ClickMiniMapAt(t.X, t.Y);
                    backend.Then([this, c] { ClickCell(Units[c].X, Units[c].Y, MouseButton::Right); });
                    ++shotsAsked;
                    return true;
                }
            }
        }
        return false;
    }

    std::map<Form*, int> answered;
    int shotsAsked = 0;
    std::vector<int> messageCodes;
    int TurnMessages() const { return static_cast<int>(std::count(messageCodes.begin(), messageCodes.end(), 1)); }
};


// The sound codes the game plays while it lives.
struct SoundCodes {
    SoundCodes() {
        SetSoundEffectPlayer([this](std::uint8_t code, const std::string&) { codes.push_back(code); });
    }
    ~SoundCodes() { SetSoundEffectPlayer(nullptr); }
    SoundCodes(const SoundCodes&) = delete;
    SoundCodes& operator=(const SoundCodes&) = delete;
    std::vector<int> codes;
};

// The EKR part of the battle window's surface.
inline std::vector<std::uint32_t> MapPixels() {
    Bitmap& surface = Form1->Surface();
    std::vector<std::uint32_t> px;
    px.reserve(588 * 588);
    for (int y = 1; y < 589; ++y)
        for (int x = 1; x < 589; ++x) px.push_back(surface.Pixel(x, y).Value);
    return px;
}
inline std::vector<std::uint32_t> WindowPixels() {
    Bitmap& surface = Form1->Surface();
    std::vector<std::uint32_t> px;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) px.push_back(surface.Pixel(x, y).Value);
    return px;
}

// The first active player unit whose cell the view shows, other than `not`.
inline std::uint16_t UnitInView(std::uint16_t notThis = 0, bool canAct = true) {
    for (int k = 1; k <= Side1Count; ++k) {
        const std::uint16_t id = static_cast<std::uint16_t>(Side1Base + k);
        const TUnit& u = Units[id];
        if (id == notThis || u.Active == 0 || u.X == 0 || (canAct && !CanTakeOrder(id))) continue;
        if (u.X > ViewX && u.X <= ViewX + ViewCols && u.Y > ViewY && u.Y <= ViewY + ViewRows) return id;
    }
    return 0;
}

// A reach-marked empty cell in view.
inline bool MarkedCell(int& mx, int& my) {
    for (int x = ViewX + 1; x <= ViewX + ViewCols; ++x)
        for (int y = ViewY + 1; y <= ViewY + ViewRows; ++y) {
            DecodeCell(x, y);
            if (CellInfo.ReachMark != 0 && Map[x][y] < 59901) {
                mx = x;
                my = y;
                return true;
            }
        }
    return false;
}

// The player's forces reduced to one radar installation.
inline void OnlyAnInstallation() {
    for (int k = 2; k <= Side1Count; ++k) {
        const std::uint16_t id = static_cast<std::uint16_t>(Side1Base + k);
        TUnit& u = Units[id];
        if (u.Active == 0 || u.X == 0) continue;
        if (IsTwoCellType(u.Type)) LeavePlay(static_cast<std::uint16_t>(id + CompanionIdOffset));
        LeavePlay(id);
    }
    TUnit& base = Units[Side1Base + 1];
    if (IsTwoCellType(base.Type)) LeavePlay(static_cast<std::uint16_t>(Side1Base + 1 + CompanionIdOffset));
    base.Type = 103;
    base.Picture = UnitTypes[103].Picture;
    base.Speed = UnitTypes[103].Speed;
    base.Shield = UnitTypes[103].Shield;
    base.Fire = UnitTypes[103].Fire;
    base.Radar = UnitTypes[103].Radar;
    base.Facing = 0;
}

