#pragma once
// One shot of one unit at another, the artillery's turn toward its target,
// the record of the weapons a unit was hit by, the attack report and the
// removal of a destroyed unit. Every shot hits and takes one shield point.
#include <cstdint>

// target may be a rear record; the shot then hits its front.
void FireAtUnit(std::uint16_t attacker, std::uint16_t target);
void TurnTowardTarget(std::uint16_t id, std::uint8_t fromX, std::uint8_t fromY, std::uint8_t toX, std::uint8_t toY);
void RecordAttackKind(std::uint16_t attacker, std::uint16_t target);
void ShowAttackInfo(std::uint16_t attacker, std::uint16_t target);
// id is a front record.
void DestroyUnit(std::uint16_t id);

// The facing whose direction has the signs of (dx, dy); -1 for (0, 0).
int FacingToward(int dx, int dy);
// The pause after a computer shot at a player unit, in ms.
int PauseAfterShot(int attackerType, bool destroyed);

constexpr int MaxDestroyedUnits = 101;
