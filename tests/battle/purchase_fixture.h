#pragma once
// The game's windows over a small hand-drawn battlefield for unit production
// and deployment: a 20 x 20 map of object cells round the player's station,
// a few player ships, production points, and every message window that opens
// recorded by its code and closed again.
#include <string>
#include <vector>

#include "battle/battle_window.h"
#include "battle/message_window.h"
#include "battle/unit_production.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/technology.h"
#include "tests/window_fixture.h"

constexpr std::uint16_t kSpace = 0;
constexpr std::uint16_t kObjectCell = 37000;  // tile 370: aircraft may stand there
constexpr std::uint16_t kPlayerMajorCell = 3700;
constexpr std::uint16_t kComputerMajorCell = 3800;

class PurchaseTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        messages.clear();
        sounds.clear();
        CreateMapBitmaps();  // as the battle's set-up makes them
        SetSoundEffectPlayer([this](std::uint8_t code, const std::string&) { sounds.push_back(code); });
        GameMode = 2;
        PlayerNation = 1;
        EnemyNation = 2;
        PlayerPP = 5000;
        ClearTechBonuses();
        MissionRecord = TScenarioRecord{};
        // The player's major station at (5, 5) in a block of object cells
        // (columns 2..8, rows 2..8); the computer's at (16, 16).
        MapWidth = 20;
        MapHeight = 20;
        for (auto& column : Map) column.Fill(kSpace);
        for (auto& column : OverlayMap) column.Fill(0);
        for (int x = 2; x <= 8; ++x)
            for (int y = 2; y <= 8; ++y) Map[x][y] = kObjectCell;
        Objects.Clear();
        AddStation(5, 5, 1);
        AddStation(16, 16, 2);
        // Three frigates in records 1..3.
        for (int i = 1; i <= 3; ++i) Ship(static_cast<std::uint16_t>(Side1Base + i), 30, 10 + i, 12);
        auto previous = F70_PORUKA->OnActivate;
        F70_PORUKA->OnActivate = [this, previous] {
            if (previous) previous();
            messages.push_back(MessageCode);
            backend.Then([] { F70_PORUKA->Close(); });
        };
    }

    void AddStation(int x, int y, int owner) {
        ++Objects.Count;
        TMapObject& o = Objects[Objects.Count];
        o = TMapObject{};
        o.X = static_cast<std::uint8_t>(x);
        o.Y = static_cast<std::uint8_t>(y);
        o.Owner = static_cast<std::uint8_t>(owner);
        o.FirstOwner = o.Owner;
        o.Kind = 1;
        Map[x][y] = owner == 1 ? kPlayerMajorCell : kComputerMajorCell;
    }

    void TearDown() override {
        SetSoundEffectPlayer(nullptr);
        WindowTest::TearDown();
    }
    // A fresh battlefield and windows within one test.
    void Restart() {
        TearDown();
        SetUp();
    }

    // An active unit of the type's base values; on the map when x > 0.
    TUnit& Ship(std::uint16_t id, std::uint8_t type, int x = 0, int y = 0) {
        TUnit& u = Units[id];
        u = TUnit{};
        const TUnitType& t = UnitTypes[type];
        u.Type = type;
        u.Shield = t.Shield;
        u.Fire = t.Fire;
        u.Speed = t.Speed;
        u.Radar = t.Radar;
        u.Energy = t.Energy;
        u.Picture = t.Picture;
        u.Active = 1;
        u.Visible = 1;
        u.Name = "Unit" + std::to_string(id - Side1Base);
        if (x > 0) {
            u.X = static_cast<std::uint8_t>(x);
            u.Y = static_cast<std::uint8_t>(y);
            u.Background = Map[x][y];
            Map[x][y] = id;
        }
        const int k = id - Side1Base;
        if (k >= 1 && k <= 100 && Side1Count < k) Side1Count = static_cast<std::uint8_t>(k);
        return u;
    }

    // Opens unit production as the HQ window's UNIT PRODUCTION does.
    void OpenUnitProduction() {
        Form1->Hide();
        F6_KUPI->Show();
        Drain();
    }

    // Where a component's client point (x, y) is on the screen.
    static Point At(const Control& c, int x, int y) {
        const Point o = c.ScreenOrigin();
        return {o.X + x, o.Y + y};
    }
    void ClickOn(const Control& c, int x = 5, int y = 5) {
        const Point p = At(c, x, y);
        backend.Click(p.X, p.Y);
        Drain();
    }
    // Selects the catalogue row of the type and presses "Purchase Unit".
    void BuyByButton(int type) {
        F6_KUPI->DG1.Row = LookupCatalogue(0, type);
        ClickOn(F6_KUPI->btKUPI);
    }

    int Count(int type) { return PurchaseCounts[LookupCatalogue(0, type)]; }
    std::string LastBox() const { return dialogs.dialogs.shown.empty() ? "" : dialogs.dialogs.shown.back().text; }

    std::vector<int> messages;  // the message window's code each time it opened
    std::vector<int> sounds;
};
