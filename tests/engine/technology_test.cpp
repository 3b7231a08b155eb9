#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/technology.h"
#include "engine/unit_types.h"

namespace {

class TechnologyTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitUnitTypes();
        ClearTechBonuses();
        ResetGameState();
    }
    void TearDown() override {
        ClearTechBonuses();
        ResetGameState();
    }
    // A unit of the given type in record base + i, marked active.
    static TUnit& Make(std::uint16_t id, std::uint8_t type) {
        // Starts from an empty record so that no bonus of an earlier unit in this slot remains,
        // then copies the base values of the type as an undamaged unit has them.
        TUnit& u = Units[id];
        u = TUnit{};
        u.Type = type;
        u.Active = 1;
        u.Shield = UnitTypes[type].Shield;
        u.Fire = UnitTypes[type].Fire;
        u.Speed = UnitTypes[type].Speed;
        u.Radar = UnitTypes[type].Radar;
        u.Energy = UnitTypes[type].Energy;
        return u;
    }
};

TEST_F(TechnologyTest, PurchaseGivesADamagedUnitOnePoint) {
    // Type 50 (light cruiser): shield 7, class 5.
    TUnit& u = Make(60001, 50);
    u.Shield = 4;
    SetTechBonus(1, 5, TechShield, 1);

    // Mode 100 adds the gain in level to the current shield, 4 + 1 = 5, and the damage stays.
    ApplyTechToUnit(60001, 100);
    EXPECT_EQ(u.Shield, 5);
    EXPECT_EQ(u.ShieldBonus, 1);
    ApplyTechToUnit(60001, 100);  // the same level again gives nothing
    EXPECT_EQ(u.Shield, 5);

    // Mode 0 sets the shield to the full value with the bonus, 7 + 1 = 8, so the damage is gone.
    ApplyTechToUnit(60001, 0);
    EXPECT_EQ(u.Shield, 8);
}

TEST_F(TechnologyTest, EveryApplicationRefillsShotsAndEnergy) {
    TUnit& u = Make(60001, 53);  // cruiser: fire 3, speed 3, radar 2, energy 45
    u.Fire = 0;
    u.Energy = 3;
    u.Shield = 2;
    SetTechBonus(1, 5, TechFire, 2);
    SetTechBonus(1, 5, TechSpeed, 1);
    SetTechBonus(1, 5, TechRadar, 1);
    SetTechBonus(1, 5, TechEnergy, 10);
    // The second pass meets a unit that already has its bonuses: speed must still be 3 + 1 = 4 and
    // not 5, so applying twice does not stack.
    for (int mode : {0, 100}) {
        u.Fire = 0;
        u.Energy = 3;
        ApplyTechToUnit(60001, static_cast<std::uint8_t>(mode));
        SCOPED_TRACE(mode);
        EXPECT_EQ(u.Fire, 5);
        EXPECT_EQ(u.Speed, 4);
        EXPECT_EQ(u.Radar, 3);
        EXPECT_EQ(u.Energy, 55);
        EXPECT_EQ(u.Shield, 2);  // no shield bonus: the damage stays
        EXPECT_EQ(u.FireBonus, 2);
        EXPECT_EQ(u.SpeedBonus, 1);
        EXPECT_EQ(u.RadarBonus, 1);
        EXPECT_EQ(u.EnergyBonus, 10);
        EXPECT_EQ(u.ShieldBonus, 0);
    }
}

TEST_F(TechnologyTest, ComputerUnitsUseTheComputersBonuses) {
    TUnit& u = Make(60201, 53);
    SetTechBonus(1, 5, TechFire, 2);
    SetTechBonus(2, 5, TechFire, 1);
    ApplyTechToUnit(60201, 0);
    // Base fire 3 plus the 1 of side 2; the 2 of side 1 would give 5.
    EXPECT_EQ(u.Fire, 4);
}

TEST_F(TechnologyTest, GetAndSetOutsideTheKinds) {
    // Kinds run from 1 to 5, and a write outside them must not spill into a neighbouring entry.
    SetTechBonus(1, 3, 6, 9);
    SetTechBonus(1, 3, 0, 9);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(TechBonus[1][3][k], 0);
    SetTechBonus(1, 3, TechFire, 4);
    // The setter takes a class but the getter takes a unit type: type 30 lies in class 3.
    EXPECT_EQ(GetTechBonus(1, 30, TechFire), 4);
    EXPECT_EQ(GetTechBonus(1, 30, 0), 0);
    EXPECT_EQ(GetTechBonus(1, 30, 6), 0);
    EXPECT_EQ(GetTechBonus(2, 30, TechFire), 0);
    EXPECT_EQ(GetTechBonus(1, 36, TechFire), 0);  // a war star is class 10
}

TEST_F(TechnologyTest, ClassWalkReachesItsRangeOnly) {
    Side1Count = 5;
    Make(60001, 25);
    Make(60002, 34);
    Make(60003, 36);        // war star, class 10
    Make(60004, 30).Active = 0;
    Make(60005, 33);
    Make(60006, 30);        // beyond Side1Count
    Make(60201, 30);        // the other side
    SetTechBonus(1, 3, TechFire, 3);
    ApplyTechToClass(1, 3, TechFire, 3, 100);
    EXPECT_EQ(Units[60001].FireBonus, 3);
    EXPECT_EQ(Units[60002].FireBonus, 3);
    EXPECT_EQ(Units[60003].FireBonus, 0);
    EXPECT_EQ(Units[60004].FireBonus, 0);
    EXPECT_EQ(Units[60005].FireBonus, 3);
    EXPECT_EQ(Units[60006].FireBonus, 0);
    EXPECT_EQ(Units[60201].FireBonus, 0);

    // The computer's walk starts at its first unit.
    Side2Count = 2;
    Make(60202, 30);
    Make(60203, 30);  // beyond Side2Count
    SetTechBonus(2, 3, TechFire, 2);
    ApplyTechToClass(2, 3, TechFire, 2, 100);
    EXPECT_EQ(Units[60201].FireBonus, 2);
    EXPECT_EQ(Units[60202].FireBonus, 2);
    EXPECT_EQ(Units[60203].FireBonus, 0);
    EXPECT_EQ(Units[60001].FireBonus, 3) << "the player's units keep theirs";
}

}  // namespace
