#pragma once
// The turn: the player phase (an order per unit, the next unit selected
// after each, the phase ending by itself when no unit is left to act) and
// the end of the turn (radar clearing, fire reset, aircraft home, enemy
// units hidden, the computer's phase, the end-of-turn check).
#include <cstdint>

// 1 = the selected unit's mark may blink (the battle window's blink timer).
extern std::uint8_t SelectionBlink;

// The computer's whole phase: RunEnemyPhase, unless a test installs a
// stand-in (nullptr: no enemy phase).
using EnemyPhaseRoutine = void (*)();
extern EnemyPhaseRoutine RunEnemyPhaseHook;

void StartPlayerTurn();
void SelectNextUnit();
void EndPlayerPhase();
void SelectUnitAt(int x, int y);
void DeselectUnit();
void CenterViewOn(std::uint16_t id);

struct TRepairProvider {
    std::int32_t Points = 0;
    std::int32_t Provider = 0;  // 1 a station, else the provider's type group (35, 90, 93, 96)
};
TRepairProvider FindRepairProvider(std::uint16_t id);
void UpdateRepairButton(std::uint16_t id);

// A player unit that can still take an order this turn: its own, active,
// not acted, and on the map.
bool CanTakeOrder(std::uint16_t id);
// Whether any of the player's units can still take an order this turn.
bool AnyUnitCanTakeOrder();
