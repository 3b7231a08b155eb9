/*
 * Keeps the bought technology levels in one table and writes them into unit records. MapTypeClass
 * turns a type into its class to read the table, and a class into a range of types to find its
 * units. Setting a level changes no unit by itself; ApplyTechToClass has to follow it.
 */
#include "engine/technology.h"

#include "engine/game_state.h"
#include "engine/unit_types.h"

Array<Array<Array<std::uint8_t, 1, 5>, 0, LastTechClass>, 1, 2> TechBonus;

void ClearTechBonuses() {
    for (auto& side : TechBonus)
        for (auto& cls : side) cls.Fill(0);
}

std::uint8_t GetTechBonus(std::uint8_t side, std::uint8_t type, std::uint8_t kind) {
    if (kind < 1 || kind > 5) return 0;
    TIntPair cls;
    MapTypeClass(type, true, cls);
    return TechBonus[side][cls.first][kind];
}

void SetTechBonus(std::uint8_t side, std::uint8_t cls, std::uint8_t kind, std::uint8_t value) {
    if (kind < 1 || kind > 5) return;
    TechBonus[side][cls][kind] = value;
}

void ApplyTechToUnit(std::uint16_t id, std::uint8_t mode) {
    TUnit& u = Units[id];
    const std::uint8_t side = id > Side2Base ? 2 : 1;
    const TUnitType& t = UnitTypes[u.Type];
    const std::uint8_t s = GetTechBonus(side, u.Type, TechShield);
    const std::uint8_t f = GetTechBonus(side, u.Type, TechFire);
    const std::uint8_t sp = GetTechBonus(side, u.Type, TechSpeed);
    const std::uint8_t r = GetTechBonus(side, u.Type, TechRadar);
    const std::uint8_t e = GetTechBonus(side, u.Type, TechEnergy);

    // With no shield bonus the current shield stays as it is, damage included. In mode 100, a unit
    // at 4 points whose level goes from 1 to 2 ends at 5.
    if (s > 0) {
        if (mode == 100) {
            // The unit keeps its damage and gains one point per new level bought.
            if (u.ShieldBonus != s) u.Shield = static_cast<std::uint8_t>(u.Shield + 1);
        } else {
            u.Shield = static_cast<std::uint8_t>(t.Shield + s);
        }
    }
    // Rebuilt from the type's base value, so a second call does not add the bonus twice; energy
    // already used comes back to full.
    u.Fire = static_cast<std::uint8_t>(t.Fire + f);
    u.Speed = static_cast<std::uint8_t>(t.Speed + sp);
    u.Radar = static_cast<std::uint8_t>(t.Radar + r);
    u.Energy = static_cast<std::uint8_t>(t.Energy + e);

    // Stored last, because the shield step above compares the old ShieldBonus with the new level.
    u.ShieldBonus = s;
    u.FireBonus = f;
    u.SpeedBonus = sp;
    u.RadarBonus = r;
    u.EnergyBonus = e;
}

void ApplyTechToClass(std::uint8_t side, std::uint8_t cls, std::uint8_t /*kind*/, std::uint8_t /*level*/,
                      std::uint8_t mode) {
    TIntPair range;
    // With false the call takes a class and gives its first and last type, both included.
    MapTypeClass(cls, false, range);
    const std::uint16_t base = side == 2 ? Side2Base : Side1Base;
    const int count = side == 2 ? Side2Count : Side1Count;
    for (int i = 1; i <= count; ++i) {
        const auto id = static_cast<std::uint16_t>(base + i);
        const TUnit& u = Units[id];
        if (u.Active == 0) continue;
        if (u.Type >= range.first && u.Type <= range.second) ApplyTechToUnit(id, mode);
    }
}
