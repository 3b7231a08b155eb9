#pragma once
// The built-in place names of the missions' name sets, and the display name
// of a station.
#include <cstdint>
#include <string>

constexpr int NameSetCount = 17;
constexpr int PlacesPerSet = 10;

// Name and kind of place k (1..10) of set MissionRecord.NameSet (1..17);
// both empty for any other k or set.
void GetObjectNames(std::uint8_t k, std::string& name, std::string& kind);

// "Major Station " or "Station ", then the place name (and its kind unless
// the kind is "Station"), or the station's cell as "X-Y" when the map has
// fewer than k planets or the place has no name.
std::string FormatObjectName(std::uint8_t k);
