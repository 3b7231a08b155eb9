#pragma once
// The computer's turn: every computer unit acts once, installations first,
// then the units holding position, then the rest, each after the converging
// on what the computer has seen. The rest follow their group's orders:
// travel to a zone, take a free sector, patrol its lines, move on.
#include <cstdint>

// TUnit.AiState values.
constexpr std::uint8_t AiNoOrder = 0;
constexpr std::uint8_t AiToLineEnd = 1;
constexpr std::uint8_t AiPatrolling = 2;
constexpr std::uint8_t AiTravelling = 10;
constexpr std::uint8_t AiInZone = 11;
constexpr std::uint8_t AiAttackingStation = 12;
constexpr std::uint8_t AiHolding = 20;

// The computer's whole phase; AiBusy is 1 while it runs. Stops at once when
// a move inside it has ended the game.
void RunEnemyPhase();

// Group orders, on a group number 1..20.
// Takes a free sector of the group's zone (releasing the one it held), or
// with none free makes every member hold position.
void AssignGroupSector(int g);
// Gives each member a patrol line 1..3 of its sector by the group's size.
void AssignGroupLines(int g);
// Sends every member toward the far end of its line.
void SetGroupLineTargets(int g);
// Sends every active member to the centre of the group's zone; members
// holding position keep holding it.
void SendGroupToZone(int g);

// Unit steps, on a computer unit id.
bool ShouldGroupLeaveZone(std::uint16_t id);
void ChooseNextZone(std::uint16_t id);
bool ZoneHasRoomForGroup(std::uint16_t id);
void CheckLineReached(std::uint16_t id);
void PatrolLine(std::uint16_t id);
void CheckZoneReached(std::uint16_t id);
// Draws a new scan target near a computer aircraft; keeps the old one when
// no cell round it can be taken.
void WanderAirUnit(std::uint16_t id);

// The larger of n and 0.
int ClampNonNegative(int n);

// The number of distinct clock seeds ChooseNextZone tries.
constexpr int ZoneChoiceTries = 99;
