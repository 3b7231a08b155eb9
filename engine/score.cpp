/*
 * Turns battle events into changes of PlayerPP and MissionScore, then shows both totals.
 * AddEventPoints picks the rule for the event; destroyed units are valued by their type's price,
 * and the mission end goes to AddEndBonus, which adds points for outcome, turns left and
 * difficulty. Outcome, TurnNumber and Objectives[1] must be settled before that event, and sending
 * it twice adds the bonus twice.
 */
#include "engine/score.h"

#include <string>

#include "engine/battle_view.h"
#include "engine/game_state.h"
#include "engine/scenario.h"
#include "engine/unit_types.h"
#include "platform/rtl/real48.h"
#include "platform/rtl/rounding.h"

namespace {

// Keeps the low 16 bits of the sum, so the score wraps past 65535 and below 0.
void AddScore(long value) { MissionScore = static_cast<std::uint16_t>(MissionScore + value); }

// Turns left under objective 1 when the mission ends.
long TurnsLeft() {
    const TObjective& o = Objectives[1];
    // Stays -1 when the objective kind or the outcome has no limit, which then counts as no turns
    // left.
    int limit = -1;
    if (o.Kind == 1 || o.Kind == 3 || o.Kind == 5) {
        if (Outcome == 1) limit = o.MinorLimit;
        else if (Outcome == 2) limit = o.VictoryLimit;
        else if (Outcome == 3) limit = o.MajorLimit;
    } else if (o.Kind == 2 || o.Kind == 4) {
        if (Outcome >= 1 && Outcome <= 3) limit = o.TurnLimit;
    }
    if (limit < 0) return 0;
    // A mission that ran past its limit has no turns left, not 256 minus the overrun.
    const long left = static_cast<long>(limit) - static_cast<long>(TurnNumber);
    return left > 0 ? left : 0;
}

void AddEndBonus() {
    const long a = TurnsLeft();
    if (Outcome == 1) AddScore(100);
    else if (Outcome == 2) AddScore(300);
    else if (Outcome == 3) AddScore(500);
    // Four turns left add 100 points with a MajorLimit of 10, but only 4 once it is 47 or more.
    AddScore(Objectives[1].MajorLimit < 47 ? a * 25 : a);
    if (Difficulty == 1) {
        // Below 50 the deduction is skipped, since it would wrap the score to above 65000.
        if (MissionScore >= 50) AddScore(-50);
    } else if (Difficulty == 3) {
        AddScore(50);
    }
}

}  // namespace

void AddEventPoints(std::uint8_t event, std::uint8_t type) {
    // The game's 6-byte 0.1 is a little above 0.1, so a product that would be
    // exactly a half rounds up.
    const long double m = AsReal48(0.1L);
    const long double price = UnitTypes[type].Price;
    switch (event) {
        case EventMajorStationLiberated: PlayerPP += 300; break;
        case EventStationLiberated:
            PlayerPP += 150;
            AddScore(8);
            break;
        case EventComputerUnitDestroyed:
            // A price of 1000 brings 140 production points here and 10 score points below; losing
            // such a unit costs 14 production points.
            PlayerPP += static_cast<std::int32_t>(RoundHalfEven(price * 0.14L));
            if (Objectives[1].Kind != 5) AddScore(static_cast<long>(RoundHalfEven(m * 0.1L * price)));
            break;
        case EventPlayerUnitDestroyed:
            PlayerPP -= static_cast<std::int32_t>(RoundHalfEven(m * 0.14L * price));
            break;
        case EventEscortDelivered: PlayerPP += 200; break;
        case EventMissionEnd: AddEndBonus(); break;
        default: break;
    }
    CurrentBattleView().SetProductionPointsLabel("PP:" + std::to_string(PlayerPP));
    CurrentBattleView().SetScoreLabel("BOD:" + std::to_string(MissionScore));
}
