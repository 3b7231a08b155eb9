// The objective and restriction texts letter for letter, and the unit-class
// lookups the technology lists use.
#include <gtest/gtest.h>

#include <string>

#include "battle/unit_classes.h"
#include "engine/scenario.h"
#include "engine/unit_types.h"
#include "frontend/mission_texts.h"

namespace {

// The texts are built from global records, so each test starts with the unit table filled and the
// mission and both objectives zeroed. A test then sets just the globals its text depends on.
class MissionTexts : public ::testing::Test {
protected:
    void SetUp() override {
        InitUnitTypes();
        MissionRecord = TScenarioRecord{};
        Objectives[1] = TObjective{};
        Objectives[2] = TObjective{};
    }
};

TEST_F(MissionTexts, ObjectiveTextsByKind) {
    const std::string cruiser = UnitTypes[50].Name.str();
    ASSERT_FALSE(cruiser.empty());
    // The fields the texts read; the others stay 0.
    struct Objective {
        std::uint8_t Kind = 0, VictoryLimit = 0, UnitType = 0, UnitCount = 0, TargetObject = 0, TurnLimit = 0;
        operator TObjective() const {
            TObjective o{};
            o.Kind = Kind;
            o.VictoryLimit = VictoryLimit;
            o.UnitType = UnitType;
            o.UnitCount = UnitCount;
            o.TargetObject = TargetObject;
            o.TurnLimit = TurnLimit;
            return o;
        }
    };
    struct Case {
        Objective objective;
        std::uint8_t nameSet;
        std::string text;
    } cases[] = {
        {{.Kind = 0}, 1, ""},
        {{.Kind = 1}, 1, "Conquer all enemy major stations"},
        {{.Kind = 2, .TurnLimit = 14}, 1, "Defend your major stations for 14 turns"},
        {{.Kind = 3, .UnitType = 50, .UnitCount = 1}, 1, "Eliminate 1 enemy " + cruiser},
        {{.Kind = 3, .UnitType = 50, .UnitCount = 6}, 1, "Eliminate 6 enemy " + cruiser + "s"},
        {{.Kind = 3, .UnitType = 50, .UnitCount = 0}, 1, "Eliminate 0 enemy " + cruiser + "s"},
        // A place whose kind is "Station" is not called a station twice.
        {{.Kind = 4, .VictoryLimit = 3, .UnitType = 50, .TargetObject = 1, .TurnLimit = 12}, 1,
         "Escort your 3 " + cruiser + "s to the  Alpha Station in 12 turns"},
        {{.Kind = 4, .VictoryLimit = 1, .UnitType = 50, .TargetObject = 2, .TurnLimit = 9}, 8,
         "Escort your 1 " + cruiser + " to the Station New Miami in 9 turns"},
        {{.Kind = 4, .VictoryLimit = 2, .UnitType = 50, .TargetObject = 1, .TurnLimit = 9}, 5,
         "Escort your 2 " + cruiser + "s to the Station Alabama  in 9 turns"},
        {{.Kind = 5}, 1, "Destroy all enemy units."},
        {{.Kind = 6, .TurnLimit = 20}, 1, "Destroy as many as possible enemy transporters in 20 turns"},
        {{.Kind = 7}, 1, ""},
        {{.Kind = 255}, 1, ""},
    };
    for (const Case& c : cases) {
        MissionRecord.NameSet = c.nameSet;
        Objectives[1] = c.objective;
        Objectives[2] = c.objective;
        EXPECT_EQ(GetObjectiveText(1), c.text) << int(c.objective.Kind);
        EXPECT_EQ(GetObjectiveText(2), c.text) << int(c.objective.Kind);
    }
}

TEST_F(MissionTexts, RestrictionLinesAndFreeHunt) {
    struct Case {
        std::uint8_t restriction;
        const char* line1;
        const char* line2;
    } cases[] = {
        {0, "None", ""},
        {1, "Our factories are under attack:", "No purchases in this mission."},
        {2, "Storm ocean:", "Submarines can not operate."},
        {3, "No airfields on islands:", "Planes can not operate."},
        {4, "Bad weather:", "Carriers and planes can not operate"},
        // Unknown restrictions give empty lines, never another mission's text.
        {5, "", ""},
        {255, "", ""},
    };
    // Any name that does not begin with "Free Hunt" will do; with one that does, the table above
    // would not apply.
    MissionRecord.Name = "Operation Bayern";
    for (const Case& c : cases) {
        const RestrictionText t = GetRestrictionText(c.restriction);
        EXPECT_EQ(t.Line1, c.line1) << int(c.restriction);
        EXPECT_EQ(t.Line2, c.line2) << int(c.restriction);
    }
    // The name wins over the restriction: with this beginning, codes 0, 1 and 4 and the unknown 9
    // all give the same second line and an empty first one.
    for (const char* name : {"Free Hunt Frontier", "Free Hunt"}) {
        MissionRecord.Name = name;
        for (std::uint8_t r : {0, 1, 4, 9}) {
            const RestrictionText t = GetRestrictionText(r);
            EXPECT_EQ(t.Line1, "") << name << " " << int(r);
            EXPECT_EQ(t.Line2, "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS") << name << " " << int(r);
        }
    }
    // One letter short of the prefix, so the ordinary text for code 0 comes back.
    MissionRecord.Name = "Free Hun";
    EXPECT_EQ(GetRestrictionText(0).Line1, "None");
}

TEST_F(MissionTexts, UnitClassNamesAndTypes) {
    // The position in this array is the class number, 0 to 12.
    const char* names[13] = {"Tranporter", "Stealth",  "Explorer",  "Gunboats/Frigate", "Destroyer",
                             "Cruiser",    "BattleShip", "MotherShip", "Fight./Interc./Bomb.", "Auxiliary",
                             "WarStar",    "Artillery", "Radar"};
    for (int c = 0; c <= 12; ++c) {
        // A starting value that is no class name, so a call that leaves the string alone fails the
        // comparison.
        std::string name = "before";
        GetUnitClassName(c, name);
        EXPECT_EQ(name, names[c]);
        // The longest name, that of class 8, is exactly 20 characters.
        EXPECT_LE(name.size(), 20u);
        // Every listed type belongs to the class; the list ends in zeros.
        const auto types = GetClassUnitTypes(c);
        // Once a zero is met, no type may follow it. Class 8 fills all eight places and so has no
        // closing zero; a reader of the list must also stop at its size.
        bool ended = false;
        for (std::uint8_t t : types) {
            if (t == 0) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << c;
            // Checks the two lookups against each other: a type listed under a class must map back
            // to that class.
            EXPECT_EQ(UnitClass(t), c) << int(t);
        }
    }
    // Numbers just outside the range on both sides, and 255. The name stays as the caller had it,
    // while the type list comes back all zeros.
    for (int c : {13, -1, 255}) {
        std::string name = "kept";
        GetUnitClassName(c, name);
        EXPECT_EQ(name, "kept");
        EXPECT_EQ(GetClassUnitTypes(c), (std::array<std::uint8_t, 8>{}));
    }
    // The places not written here are zero, so the whole list is compared, including where it
    // ends.
    EXPECT_EQ(GetClassUnitTypes(10), (std::array<std::uint8_t, 8>{35, 37, 38}));
    EXPECT_EQ(GetClassUnitTypes(8), (std::array<std::uint8_t, 8>{80, 81, 82, 83, 84, 86, 87, 88}));
    EXPECT_EQ(GetClassUnitTypes(0)[2], 6);
    EXPECT_EQ(GetClassUnitTypes(5)[2], 53);
}

}  // namespace
