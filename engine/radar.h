#pragma once
// What each side sees: radar scans reveal the cells under a player unit's
// pattern and collect the enemy units a scanner can detect; player scans
// then wait for the player's shot, computer scans fire at once. Hidden enemy
// units leave a last-known mark until the next end of the player phase.
#include <cstdint>

#include "platform/rtl/array.h"

// Word 0: the number of contacts of the current scan; 1..count: front ids.
constexpr int MaxContacts = 20;
extern Array<std::uint16_t, 0, MaxContacts> Contacts;

// The player units the computer has seen this enemy phase: a count and 30
// slots, 0 = free. Slots are freed in place, so the list has holes.
constexpr int SightedSlots = 30;
struct TSightedUnits {
    std::uint16_t Count = 0;
    Array<std::uint16_t, 1, SightedSlots> Slots;
};
extern TSightedUnits SightedPlayerUnits;

// True when the last fire wait ended because the program is closing or the
// game ended inside it; the order that scanned then unwinds.
extern bool FireWaitInterrupted;

constexpr int MaxLastKnownMarks = 29;

// mode 1 reveals and collects contacts (and shoots); mode 0 clears the
// sight of a player unit's pattern.
void RadarScan(std::uint16_t id, std::uint8_t mode);
void ProcessContacts(std::uint16_t id);
void SortContactsByPriority();
void RememberContacts();
void ReportNewContact(std::uint16_t id);
void HideEnemyUnits();
// The code the unit's cell shows while the unit is hidden.
std::uint16_t MarkLastKnownPosition(std::uint16_t id);
void ClearLastKnownMarks();
// Whether a player unit can shoot at a unit (a rear record counts by its own cell).
bool CanDetect(std::uint16_t scanner, std::uint16_t target);

// The player's shot in the fire wait at the unit on a clicked cell (which
// may be a rear record): taken only when the selected unit waits for its
// shot, the target is one of the listed contacts, seen and detectable.
// True when the shot was fired.
bool FireAtContact(std::uint16_t target);
