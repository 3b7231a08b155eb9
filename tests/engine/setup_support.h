#pragma once
// Shared ground for the mission set-up tests: a clean game state on a small
// empty map, a scratch game folder with name files, and the map invariant
// every set-up step must keep.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/technology.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "engine_test_support.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"

// Every class key a unit type can have.
inline const int AllNameKeys[] = {2,  3,  6,  8,  13, 16, 20, 25, 28, 30, 33, 35, 37, 40, 43, 46, 50, 53,
                                  56, 63, 66, 70, 73, 76, 80, 81, 82, 83, 84, 86, 87, 88, 90, 100, 103, 109};

// One name-file block: the key line and four lines of five 16-character names.
inline std::string NameBlock(int key, const std::string& prefix, int lines3and4Key) {
    auto field = [](int k) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%4d", k);
        return std::string(buf);
    };
    std::string text = field(key) + "\r\n";
    for (int line = 1; line <= 4; ++line) {
        text += field(line <= 2 ? key : lines3and4Key);
        for (int k = 1; k <= 5; ++k) {
            std::string name = prefix + std::to_string(key) + "-" + std::to_string((line - 1) * 5 + k);
            name.resize(16, ' ');
            text += name;
        }
        text += "\r\n";
    }
    return text;
}

// A name file with a 20-name block for every key.
inline std::string FullNameFile(const std::string& prefix) {
    std::string text;
    for (int key : AllNameKeys) text += NameBlock(key, prefix, key);
    return text;
}

class SetupTest : public ::testing::Test {
protected:
    SetupTest() : dir_(ScratchName()) {}

    static std::string ScratchName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("setup-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }

    void SetUp() override {
        InitUnitTypes();
        GameMode = 0;  // no names unless a test asks for them
        ResetGameState();
        ClearTechBonuses();
        for (auto& zone : Zones) zone = TZone{};
        MapWidth = 40;
        MapHeight = 40;
        MissionZoneCount = 0;
        PlayerNation = 1;
        EnemyNation = 2;
        std::filesystem::create_directories(dir_.Dir() / "BAZE" / "IME");
    }

    void WriteNameFile(std::uint8_t nation, const std::string& text) {
        dir_.Write("BAZE/IME/F30_N" + GetNationFileCode(nation) + ".TXT", text);
    }
    void WriteAllNameFiles() {
        for (int n = 1; n <= NationCount; ++n)
            WriteNameFile(static_cast<std::uint8_t>(n), FullNameFile(GetNationFileCode(static_cast<std::uint8_t>(n))));
    }

    // A home zone: facing 0 at the left edge or 4 at the right.
    static void SetHomeZone(int z, int side, int heading, int x, int y) {
        Zones[z].Side = static_cast<std::uint8_t>(side);
        Zones[z].Size = static_cast<std::uint8_t>(heading);
        Zones[z].X = static_cast<std::uint8_t>(x);
        Zones[z].Y = static_cast<std::uint8_t>(y);
    }
    static void SetMissionZone(int z, int size, int x, int y, int objectIndex = 0) {
        Zones[z].Size = static_cast<std::uint8_t>(size);
        Zones[z].X = static_cast<std::uint8_t>(x);
        Zones[z].Y = static_cast<std::uint8_t>(y);
        Zones[z].ObjectIndex = static_cast<std::uint8_t>(objectIndex);
    }
    static int AddObject(int x, int y, int owner, int kind = 2, int zone = 0) {
        const int k = ++Objects.Count;
        Objects[k] = TMapObject{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                static_cast<std::uint8_t>(owner), static_cast<std::uint8_t>(owner),
                                static_cast<std::uint8_t>(zone), static_cast<std::uint8_t>(kind), 0};
        return k;
    }
    // Object cells (not dark) round (x, y) within r, as aircraft bases and artillery need.
    static void ObjectCellsAround(int x, int y, int r, int objectNo = 8) {
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (x + dx >= 1 && x + dx <= MapWidth && y + dy >= 1 && y + dy <= MapHeight)
                    Map[x + dx][y + dy] = ObjectCode(objectNo);
    }
    // The code of a single object cell of picture number objectNo 5..184, as
    // the map file writes it (tiles 555..599 for 5..49, 375..509 above).
    static std::uint16_t ObjectCode(int objectNo) {
        return MakeCellCode(objectNo < 50 ? 550 + objectNo : 325 + objectNo, 0, 0, 0);
    }
    static std::uint16_t PlanetCode() { return MakeCellCode(5, 0, 0, 0); }

    ScratchGameDir dir_;
    ScopedTestClock clock_;
    ScopedRecordingDialogs dialogs_;
};

// Every active unit on the map is reached from its cell's Map word through
// the Background chain, every id met on a chain is a unit standing at that
// cell, companions stand behind their fronts, and counts stay in range.
inline void ExpectMapInvariants(const std::string& where) {
    SCOPED_TRACE(where);
    static const int stepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int stepY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    EXPECT_LE(Side1Count, LastPlayerRecord);
    EXPECT_LE(Side2Count, LastComputerRecord);
    EXPECT_LE(EnemyGroupCount, MaxGroups);

    for (int x = 1; x <= MapSize; ++x) {
        for (int y = 1; y <= MapSize; ++y) {
            std::uint16_t w = Map[x][y];
            int depth = 0;
            while (w >= FirstUnitId && w <= LastUnitId) {
                const TUnit& u = Units[w];
                const bool companion = (w > Side1Base + 100 && w <= Side1Base + 200) || w > Side2Base + 100;
                const TUnit& owner = companion ? Units[w - CompanionIdOffset] : u;
                EXPECT_EQ(owner.Active, 1) << "inactive id " << w << " at " << x << "," << y;
                EXPECT_EQ(u.X, x) << "id " << w;
                EXPECT_EQ(u.Y, y) << "id " << w;
                ASSERT_LT(++depth, 50) << "cycle at " << x << "," << y;
                w = u.Background;
            }
            EXPECT_TRUE(w < Side1Base) << "word " << w << " at " << x << "," << y;
            EXPECT_EQ(OverlayMap[x][y], 0);
        }
    }
    auto reached = [](std::uint16_t id) {
        const TUnit& u = Units[id];
        std::uint16_t w = Map[u.X][u.Y];
        for (int depth = 0; depth < 50 && w >= FirstUnitId && w <= LastUnitId; ++depth) {
            if (w == id) return true;
            w = Units[w].Background;
        }
        return false;
    };
    auto checkSide = [&](std::uint16_t base, int count) {
        for (int i = 1; i <= count; ++i) {
            const auto id = static_cast<std::uint16_t>(base + i);
            const TUnit& u = Units[id];
            if (!u.Active || u.X == 0) continue;
            EXPECT_TRUE(reached(id)) << "unit " << id << " lost from " << int(u.X) << "," << int(u.Y);
            if (IsTwoCellType(u.Type)) {
                const TUnit& rear = Units[id + CompanionIdOffset];
                EXPECT_EQ(rear.X, u.X - stepX[u.Facing & 7]) << "rear of " << id;
                EXPECT_EQ(rear.Y, u.Y - stepY[u.Facing & 7]) << "rear of " << id;
                EXPECT_EQ(rear.Facing, u.Facing);
                EXPECT_TRUE(reached(static_cast<std::uint16_t>(id + CompanionIdOffset))) << "rear of " << id;
            }
        }
    };
    checkSide(Side1Base, Side1Count);
    checkSide(Side2Base, Side2Count);
    for (int g = 1; g <= MaxGroups; ++g) {
        const TAiGroup& group = Groups[g];
        EXPECT_LE(group.MemberCount, 4);
        for (int m = 1; m <= 4; ++m) {
            const std::uint16_t id = group.Members[m];
            if (id == 0) continue;
            EXPECT_GT(id, Side2Base);
            EXPECT_LE(id, Side2Base + Side2Count);
        }
    }
}
