#pragma once
// A small battlefield for the rules tests: a fresh game state, a map drawn
// from text, units put on it by hand, the recording battle view, recorded
// sounds and the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/battle_view.h"
#include "engine/cell_access.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/technology.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"

// Cell codes used by the drawings.
constexpr std::uint16_t kObjectCode = 37000;     // an object cell (tile 370)
constexpr std::uint16_t kPlanetCode = 500;       // a planet: ships and aircraft pass
constexpr std::uint16_t kPlayerMajor = 3700;     // the player's major station
constexpr std::uint16_t kComputerMajor = 3800;
constexpr std::uint16_t kPlayerStation = 3900;
constexpr std::uint16_t kComputerStation = 4000;

class RulesTest : public ::testing::Test {
protected:
    ScopedTestClock clock;
    ScopedRecordingBattleView recording;
    ScopedRecordingDialogs dialogs;
    RecordingBattleView& view = recording.view;
    std::vector<int> sounds;
    EnemyPhaseRoutine savedEnemyPhase = RunEnemyPhaseHook;

    RulesTest() {
        InitUnitTypes();
        BuildRadarPatterns();
        GameMode = 2;
        ResetGameState();
        ClearTechBonuses();
        GameOver = 0;
        Outcome = 0;
        OrderMode = 1;
        Objectives.Fill(TObjective{});
        Contacts.Fill(0);
        SightedPlayerUnits = TSightedUnits{};
        RunEnemyPhaseHook = nullptr;
        SelectionBlink = 0;
        SetSoundEffectPlayer([this](std::uint8_t code, const std::string&) { sounds.push_back(code); });
        SetMapSize(20, 20);
    }
    ~RulesTest() override {
        SetSoundEffectPlayer(nullptr);
        RunEnemyPhaseHook = savedEnemyPhase;
    }

    void SetMapSize(int w, int h) {
        MapWidth = w;
        MapHeight = h;
        for (auto& column : Map) column.Fill(0);
        for (auto& column : OverlayMap) column.Fill(0);
    }

    // Rows of text, top row first, from cell (1, 1): '.' space, 'o' object
    // cell, 'p' planet, 'A'/'B' the player's/computer's major station,
    // 'a'/'b' the player's/computer's station (each also entered in Objects).
    void DrawMap(const std::vector<std::string>& rows) {
        SetMapSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        Objects.Clear();
        for (int y = 1; y <= MapHeight; ++y) {
            for (int x = 1; x <= MapWidth; ++x) {
                const char c = rows[y - 1][x - 1];
                std::uint16_t code = 0;
                int owner = 0;
                int kind = 0;
                switch (c) {
                    case 'o': code = kObjectCode; break;
                    case 'p': code = kPlanetCode; break;
                    case 'A': code = kPlayerMajor, owner = 1, kind = 1; break;
                    case 'B': code = kComputerMajor, owner = 2, kind = 1; break;
                    case 'a': code = kPlayerStation, owner = 1, kind = 2; break;
                    case 'b': code = kComputerStation, owner = 2, kind = 2; break;
                    default: break;
                }
                Map[x][y] = code;
                if (owner != 0) {
                    ++Objects.Count;
                    TMapObject& o = Objects[Objects.Count];
                    o = TMapObject{};
                    o.X = static_cast<std::uint8_t>(x);
                    o.Y = static_cast<std::uint8_t>(y);
                    o.Owner = static_cast<std::uint8_t>(owner);
                    o.FirstOwner = o.Owner;
                    o.Kind = static_cast<std::uint8_t>(kind);
                    o.Liberated = owner == 1 && kind == 1 ? 1 : 0;
                }
            }
        }
    }

    // A unit of the type's base values standing on (x, y); two-cell types
    // get their rear record one cell behind along the facing.
    TUnit& Put(std::uint16_t id, std::uint8_t type, int x, int y, std::uint8_t facing = 0) {
        TUnit& u = Units[id];
        u = TUnit{};
        const TUnitType& t = UnitTypes[type];
        u.Type = type;
        u.Speed = t.Speed;
        u.Radar = t.Radar;
        u.Shield = t.Shield;
        u.Fire = t.Fire;
        u.Energy = t.Energy;
        u.OverhangSet = t.OverhangSet;
        u.Picture = t.Picture;
        u.Facing = facing;
        u.Active = 1;
        u.Visible = id < Side2Base ? 1 : 0;
        u.Name = "Unit" + std::to_string(id % 1000);
        const bool player = id < Side2Base;
        const int k = player ? id - Side1Base : id - Side2Base;
        if (k <= 100) {
            auto& count = player ? Side1Count : Side2Count;
            if (count < k) count = static_cast<std::uint8_t>(k);
        }
        Stand(id, x, y);
        if (IsTwoCellType(type)) {
            static constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
            static constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
            const auto rearId = static_cast<std::uint16_t>(id + CompanionIdOffset);
            TUnit& r = Units[rearId];
            r = TUnit{};
            r.Type = type;
            r.Facing = facing;
            r.Visible = u.Visible;
            r.Active = 1;
            r.Picture = static_cast<std::uint16_t>(u.Picture + 1);
            Stand(rearId, x - kDx[facing], y - kDy[facing]);
        }
        return Units[id];
    }

    void Stand(std::uint16_t id, int x, int y) {
        TUnit& u = Units[id];
        u.X = static_cast<std::uint8_t>(x);
        u.Y = static_cast<std::uint8_t>(y);
        u.Background = Map[x][y];
        Map[x][y] = id;
    }

    // Every active unit on the map is reached from its cell's Map word
    // through the stack; every id met there is an active unit on that cell;
    // every overhang count equals the slots in use.
    void ExpectInvariants() {
        for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) {
            const TUnit& u = Units[id];
            if (u.Active == 0 || u.X == 0) continue;
            bool reached = false;
            std::uint16_t w = Map[u.X][u.Y];
            for (int depth = 0; IsUnitWord(w) && depth < 400; ++depth) {
                if (w == id) reached = true;
                w = Units[w].Background;
            }
            EXPECT_TRUE(reached) << "unit " << id << " lost from its cell " << int(u.X) << "," << int(u.Y);
        }
        for (int x = 1; x <= MapWidth; ++x) {
            for (int y = 1; y <= MapHeight; ++y) {
                std::uint16_t w = Map[x][y];
                for (int depth = 0; IsUnitWord(w) && depth < 400; ++depth) {
                    const TUnit& u = Units[w];
                    EXPECT_TRUE(u.Active != 0 && u.X == x && u.Y == y) << "stale id " << w << " at " << x << "," << y;
                    w = u.Background;
                }
                const int slots = (OverlayMap[x][y] / 100 != 0) + (OverlayMap[x][y] % 100 != 0);
                EXPECT_EQ(CodeOverhang(CellCodeWord(x, y)), slots) << "overhang count at " << x << "," << y;
            }
        }
    }
};
