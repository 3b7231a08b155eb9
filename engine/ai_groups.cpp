#include "engine/ai_groups.h"

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"

void BuildAiGroups() {
    const int homeSide = GetNationSide(EnemyNation);
    // A count read from a saved game could pass the computer's records;
    // beyond them lie the rear records of two-cell ships, never members.
    for (int i = 1; i <= Side2Count && i <= LastComputerRecord; ++i) {
        const auto id = static_cast<std::uint16_t>(Side2Base + i);
        const TUnit& u = Units[id];
        // Installations hold their ground and never join a group.
        if (IsInstallation(u.Type)) continue;
        // The group number comes from the record (a saved game's too): a
        // unit outside the table, or beyond a group's four slots, stays
        // out of every group.
        const int g = u.Group;
        if (g < 1 || g > MaxGroups) continue;
        TAiGroup& group = Groups[g];
        int slot = 0;
        for (int m = 1; m <= 4 && slot == 0; ++m)
            if (group.Members[m] == 0) slot = m;
        if (slot == 0) continue;

        group.MemberCount = static_cast<std::uint8_t>(group.MemberCount + 1);
        for (int z = 1; z <= 4; ++z) {
            if (Zones[z].Side == homeSide) {
                group.Zone = static_cast<std::uint8_t>(z);
                group.PrevZone = static_cast<std::uint8_t>(z);
            }
        }
        group.Members[slot] = id;
    }
}
