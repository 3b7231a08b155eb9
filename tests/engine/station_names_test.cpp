#include <gtest/gtest.h>

#include "engine/map.h"
#include "engine/scenario.h"
#include "engine/station_names.h"

namespace {

class StationNamesTest : public ::testing::Test {
protected:
    // Stations count from 1. Station 5 gets a position because its rows below expect the
    // coordinates 12 and 40 in place of a name, as "12-40".
    void SetUp() override {
        Objects.Clear();
        Objects.Count = 5;
        for (int k = 1; k <= 5; ++k) Objects[k].Kind = 2;
        Objects[5].X = 12;
        Objects[5].Y = 40;
    }
    void TearDown() override {
        Objects.Clear();
        PlanetCount = 0;
        MissionRecord.NameSet = 0;
    }
};

TEST_F(StationNamesTest, DisplayNames) {
    const struct {
        int set, station, kind, planets;
        const char* name;
    } cases[] = {
        {1, 1, 1, 3, "Major Station Alpha"},
        {8, 2, 2, 4, "Station New Miami"},
        {8, 4, 2, 4, "Station Blue Texax"},
        {8, 1, 2, 4, "Station Vegas "},
        {5, 2, 2, 3, "Station New Alaska "},
        {14, 1, 2, 3, "Station Lenin- grad"},
        {14, 1, 1, 3, "Major Station Lenin- grad"},
        {15, 3, 2, 3, "Station Kyuto"},
        {2, 6, 2, 6, "Station Jig"},
        {15, 10, 2, 10, "Station Sanio"},
        {13, 10, 1, 10, "Major Station Parma"},
        {1, 5, 2, 3, "Station 12-40"},
        {9, 5, 2, 6, "Station 12-40"},
        {9, 5, 1, 6, "Major Station 12-40"},
        {16, 5, 2, 6, "Station 12-40"},
        {0, 5, 2, 6, "Station 12-40"},
    };
    for (const auto& c : cases) {
        MissionRecord.NameSet = static_cast<std::uint8_t>(c.set);
        PlanetCount = static_cast<std::uint8_t>(c.planets);
        Objects[c.station].Kind = static_cast<std::uint8_t>(c.kind);
        EXPECT_EQ(FormatObjectName(static_cast<std::uint8_t>(c.station)), c.name)
            << "set " << c.set << " station " << c.station;
        Objects[c.station].Kind = 2;
    }
}

TEST_F(StationNamesTest, PlacesOutsideTheTableAreEmpty) {
    const std::pair<int, int> cases[] = {{1, 11}, {1, 0}, {0, 1}, {18, 1}, {17, 1}, {16, 10}};
    for (auto [set, k] : cases) {
        MissionRecord.NameSet = static_cast<std::uint8_t>(set);
        // Both strings start non-empty, so the test shows that a failed lookup clears them instead
        // of leaving them alone.
        std::string name = "x", kind = "y";
        GetObjectNames(static_cast<std::uint8_t>(k), name, kind);
        EXPECT_EQ(name, "") << set << "/" << k;
        EXPECT_EQ(kind, "") << set << "/" << k;
    }
    // Place 10 has a name although the fixture holds five objects: the lookup does not stop at
    // Objects.Count.
    MissionRecord.NameSet = 10;
    std::string name, kind;
    GetObjectNames(10, name, kind);
    EXPECT_EQ(name, "Potsdam");
    EXPECT_EQ(kind, "Station");
}

}  // namespace
