#pragma once
// When and how a mission ends: the first objective judged after every
// action of a player unit and at the end of every enemy phase; the station
// events after a move (liberation and conquest, with the orders they give
// the computer's groups); the escort objective's arrivals; and EndGame.
#include <cstdint>

// Raised each time EndGame runs. A loop that may have ended the game (the
// fire wait, the installations at turn start, a group order) notes it before
// and stops when it has changed: the ended game's turn goes no further.
extern std::uint32_t GamesEnded;

void CheckPlayerPhaseVictory();
void CheckEndOfTurnVictory();
void EndGame();

void CheckObjectsUnderUnit(std::uint16_t id, std::uint8_t owner);
bool CaptureObjectAt(std::uint16_t id, std::uint8_t owner);
void ToggleObjectOwner(int k);
void GroupHoldObject(int k, std::uint16_t id);
void AlertObjectGroup(int k);
void HoldObjectIfReached(std::uint16_t id);
bool IsEscortAtDestination(std::uint16_t id);
void RemoveEscortedShip(std::uint16_t id);
