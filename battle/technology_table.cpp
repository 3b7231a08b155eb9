/*
 * Flattens short price lists into one technology table and derives from it the grid rows of a
 * single category. InitTechTable expands the five constant lists into TechTable; BuildTechRows
 * filters that table into TechRows and compares each level with the player's entry in TechBonus to
 * set a status. The table must be filled before rows are built. Rows hold copies, so they go stale
 * when TechBonus changes and must then be built again.
 */
#include "battle/technology_table.h"

#include <initializer_list>
#include <string>

#include "battle/unit_classes.h"
#include "engine/technology.h"

TTechCategory TechCategory = 1;
Array<TTechDef, 1, TechTableSize> TechTable;
Array<TTechRow, 1, TechRowCount> TechRows;

namespace {

// One class of a category: the prices of its levels 1, 2, 3.
struct ClassLevels {
    std::uint8_t cls;
    std::initializer_list<std::uint16_t> prices;
};
// One class's energy technology: its points and its price.
struct EnergyTech {
    std::uint8_t cls;
    std::uint8_t points;
    std::uint16_t price;
};

const ClassLevels kShield[] = {
    {0, {450, 460, 500}}, {1, {300, 400}},      {2, {220}},           {3, {230}},
    {4, {500, 600}},      {5, {650, 660, 670}}, {6, {670, 675, 680}}, {7, {700, 720, 730}},
    {8, {550, 555, 560}}, {9, {200, 240, 260}}, {10, {550, 650, 750}},
};
const ClassLevels kFire[] = {
    {1, {780}},           {3, {650, 670}},      {4, {750, 780}},      {5, {850, 860, 865}},
    {6, {860, 870, 880}}, {7, {880, 900, 920}}, {8, {650, 690, 700}}, {10, {730, 750, 755}},
};
const ClassLevels kSpeed[] = {
    {1, {710, 850}},        {2, {520, 550}},         {3, {600, 610, 622}},   {4, {790, 830}},
    {5, {900, 920, 990}},   {6, {990, 1100, 1200}},  {7, {1000, 1100, 1250}}, {8, {750, 850, 1200}},
    {9, {650, 670, 690}},   {10, {1350, 1450, 1600}},
};
const ClassLevels kRadar[] = {
    {1, {1010, 1020, 1030}}, {2, {310}}, {3, {920, 940, 960}}, {4, {1000, 1100}}, {5, {1150, 1360}}, {6, {1200}},
};
const EnergyTech kEnergy[] = {
    {1, 20, 310}, {2, 30, 210}, {3, 40, 290}, {4, 40, 440}, {5, 50, 510}, {6, 50, 550}, {7, 50, 570}, {9, 50, 600},
};

const char* const kTechWords[] = {"Extended Shield ", "Extended Fire ", "Extended Speed ", "Extended Radar ",
                                  "Extended Range "};

}  // namespace

void InitTechTable() {
    TechTable.Fill(TTechDef{});
    int n = 0;
    // A level is a price's position in its list, and the same number is stored as the bonus
    // points. Shield class 0 with 450, 460, 500 gives levels 1, 2 and 3; a class absent from a
    // list gets no entry.
    auto levels = [&](std::uint8_t category, const auto& classes) {
        for (const ClassLevels& c : classes) {
            std::uint8_t level = 0;
            for (std::uint16_t price : c.prices) {
                ++level;
                TechTable[++n] = TTechDef{c.cls, category, level, level, price};
            }
        }
    };
    levels(1, kShield);
    levels(2, kFire);
    levels(3, kSpeed);
    levels(4, kRadar);
    // Here points and level differ: class 4 gets level 1 worth 40 points.
    for (const EnergyTech& e : kEnergy) TechTable[++n] = TTechDef{e.cls, 5, 1, e.points, e.price};
}

int BuildTechRows(TTechCategory category) {
    TechRows.Fill(TTechRow{});
    int n = 0;
    if (category < 1 || category > 5) return n;
    for (const TTechDef& d : TechTable) {
        // Unused entries carry category 0, which the range check above has ruled out, so they
        // never match.
        if (d.Category != category) continue;
        TTechRow& row = TechRows[++n];
        row.Class = d.Class;
        row.Category = category;
        std::string name;
        GetUnitClassName(d.Class, name);
        row.ClassName = name;
        row.TechName = kTechWords[category - 1] + std::to_string(d.Level);
        row.Level = d.Level;
        row.Points = d.Points;
        row.Price = d.Price;
        // For energy the bonus is the points bought: any of them owns it.
        const int bought = TechBonus[1][d.Class][category];
        // With 1 bought, level 1 is owned, level 2 available and level 3 waits for level 2. Energy
        // with 0 bought is available; with 40 it is owned.
        if (d.Level <= bought)
            row.Status = TechOwned;
        else if (d.Level == bought + 1)
            row.Status = TechAvailable;
        else
            row.Status = TechPreviousNeeded;
    }
    return n;
}
