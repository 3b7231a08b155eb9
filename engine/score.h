#pragma once
// Event points: the one place where game events change the player's
// production points and the mission score.
#include <cstdint>

enum EventCode : std::uint8_t {
    EventMajorStationLiberated = 10,
    EventStationLiberated = 20,
    EventComputerUnitDestroyed = 30,
    EventPlayerUnitDestroyed = 40,
    EventEscortDelivered = 50,
    EventMissionEnd = 100,
};

// type is the unit type for events 30 and 40, else 0. Every call, any event
// number included, refreshes the battle window's two labels.
void AddEventPoints(std::uint8_t event, std::uint8_t type);
