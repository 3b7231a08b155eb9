// The data-set check sets every shipped mission up at every difficulty and
// refuses units of one side on the other side's units or home zones.
#include "tools/setup_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "platform/rtl/typed_file.h"
#include "tools/validator.h"
#include "tools_test_support.h"

using namespace tools_test;
namespace fs = std::filesystem;

namespace {

// Checks starting positions at three levels: all shipped missions at one difficulty at a time, a
// copy of the data set with record 30 spoilt, and units placed by hand. The first two go through
// CheckMissionSetUps, which adds a line to a list for a fault; the last calls
// FindStartingPositionFault, which answers with an empty string when nothing is wrong. That
// function works on the global Units, Zones and nation values, so these must be filled before the
// call.
std::vector<TScenarioRecord> Records(const std::string& dir) {
    std::vector<TScenarioRecord> records;
    FileOf<TScenarioRecord> file(dir + "/BAZE/SCEN/SCENARIO.FLS");
    file.Reset();
    while (!file.Eof()) {
        TScenarioRecord r{};
        file.Read(r);
        records.push_back(r);
    }
    file.Close();
    return records;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) s += p + "\n";
    return s;
}

class SetUpCheckByDifficulty : public ::testing::TestWithParam<int> {};

TEST_P(SetUpCheckByDifficulty, EveryShippedMissionStartsApart) {
    std::vector<std::string> problems;
    // The same value is passed for both difficulty arguments, so one test instance covers one
    // difficulty and a failure at one does not hide the others.
    CheckMissionSetUps(BaseDataSet(), Records(BaseDataSet()), problems, GetParam(), GetParam());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(Cadet_Captain_Admiral, SetUpCheckByDifficulty, ::testing::Values(1, 2, 3));

// Record 30 once put its fixed capital ships at x 1..4, y 10..14, in the
// computer's home zone on map 140.
TEST(SetUpCheck, RefusesRecord30WithItsOldFixedShips) {
    TempDir dir("setup_check_record30");
    // The base data set is shared by the whole test program, so the spoilt record goes into a
    // copy.
    fs::copy(BaseDataSet(), dir.str(), fs::copy_options::recursive);
    std::vector<TScenarioRecord> records = Records(dir.str());
    // The vector counts from 0 and the records from 1, so index 29 is record 30; FixedPositions
    // counts from 1 as well, hence the i + 1 below.
    TScenarioRecord& r = records.at(29);
    ASSERT_EQ(r.RecordNo, 30);
    const TFixedPosition old[5] = {{76, 2, 10}, {56, 3, 11}, {56, 4, 12}, {16, 1, 13}, {16, 2, 14}};
    for (int i = 0; i < 5; ++i) r.FixedPositions[i + 1] = old[i];
    {
        // The direct check gets the record from memory, but ValidateDataSet reads the folder, so
        // the change must be on disk too.
        FileOf<TScenarioRecord> file(dir.str() + "/BAZE/SCEN/SCENARIO.FLS");
        file.Reset();
        file.Seek(29);
        file.Write(r);
        file.Close();
    }
    std::vector<std::string> problems;
    CheckMissionSetUps(dir.str(), {r}, problems, 2, 2);
    // Five ships are moved but one problem is expected: a mission yields a single fault per
    // difficulty, not one per unit.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find("record 30 (Eastern Storm 3041) at difficulty 2: player unit"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[0].find("home zone"), std::string::npos) << problems[0];
    // The validator's set-up pass reports it too.
    const ValidationReport report = ValidateDataSet(dir.str(), false, true);
    EXPECT_FALSE(report.Ok());
    EXPECT_EQ(report.problems.size(), 3u) << Joined(report.problems);  // one per difficulty
    // This relies on GamePath being empty beforehand, so a test that sets it must restore it.
    EXPECT_EQ(GamePath, "") << "the check puts GamePath back";
}

TEST(SetUpCheck, FindsUnitsOnTheOtherSideOrItsHomeZone) {
    auto clear = [] {
        for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) Units[id] = TUnit{};
        for (long z = 1; z <= MaxZones; ++z) Zones[z] = TZone{};
        PlayerNation = 1;  // side class 1: home zones of side values 1 and 3
        EnemyNation = 2;   // side class 2: 2 and 4
        // X and Y are the lowest corner of a 6x6 block. Zone 2 covers columns 55 to 60 and rows 10
        // to 15, so 55,15 is inside while 54,10 and 55,16 are outside.
        Zones[1].Side = 1, Zones[1].X = 1, Zones[1].Y = 10, Zones[1].Size = 0;
        Zones[2].Side = 2, Zones[2].X = 55, Zones[2].Y = 10, Zones[2].Size = 4;
        Zones[3].Side = 3, Zones[3].X = 1, Zones[3].Y = 40, Zones[3].Size = 0;
        Zones[4].Side = 4, Zones[4].X = 55, Zones[4].Y = 40, Zones[4].Size = 4;
    };
    // Writes straight into the unit record, so two units can be put on the same cell.
    auto put = [](std::uint16_t id, int x, int y, std::uint8_t active = 1) {
        Units[id].X = static_cast<std::uint8_t>(x);
        Units[id].Y = static_cast<std::uint8_t>(y);
        Units[id].Active = active;
        Units[id].Type = 40;
    };
    struct Case {
        const char* name;
        std::function<void()> place;
        const char* fault;  // empty: none
    } cases[] = {
        {"each side at home", [&] { put(Side1Base + 1, 2, 11); put(Side2Base + 1, 56, 12); put(Side2Base + 2, 60, 45); }, ""},
        {"same side stacked", [&] { put(Side1Base + 1, 20, 20); put(Side1Base + 2, 20, 20); }, ""},
        {"on an enemy", [&] { put(Side2Base + 1, 20, 20); put(Side1Base + 5, 20, 20); }, "stands on"},
        {"player in the computer's zone", [&] { put(Side1Base + 1, 55, 15); }, "home zone"},
        {"player in its far corner", [&] { put(Side1Base + 1, 60, 45); }, "home zone"},
        {"computer in the player's zone", [&] { put(Side2Base + 3, 6, 45); }, "home zone"},
        {"just outside", [&] { put(Side1Base + 1, 54, 10); put(Side1Base + 2, 55, 16); put(Side2Base + 1, 7, 40); }, ""},
        {"inactive or off the map", [&] { put(Side1Base + 1, 56, 12, 0); put(Side1Base + 2, 0, 12); }, ""},
        // Records 90..100 of the player's range are the computer's.
        {"a computer record in the player's range", [&] { put(Side1Base + 95, 2, 11); }, "home zone"},
    };
    for (const Case& c : cases) {
        // Without this, units of the previous case would stay in the globals and could raise its
        // fault again.
        clear();
        c.place();
        const std::string fault = FindStartingPositionFault();
        // An empty text is found at position 0 of every string, so the find below would pass
        // whatever the fault; a case without one needs the exact comparison.
        if (std::string(c.fault).empty())
            EXPECT_EQ(fault, "") << c.name;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
    // Removes the last case's unit and the test zones, so that later tests do not meet them.
    clear();
}

}  // namespace
