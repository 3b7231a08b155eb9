#pragma once
// Reading a map file BAZE/ZEM/A<n>_OST.TXT into Map, Objects and the zone
// headers of Zones.
#include <cstdint>
#include <string>

// The path of map file n under GamePath.
std::string MapFilePath(std::uint16_t n);

// Reads map file n (0: nothing at all). Callers clear the layers first; the
// loader only adds tiles. A file that cannot be read, or that holds a value
// outside the tables (a size or cell outside 1..100, a 26th station, a zone
// number above 26, a station index above 25) shows "FATAL ERROR LOADING FILE"
// and stops there; what was read before stays.
void LoadMapFile(std::uint16_t n);
// The same reading without the message: a file that cannot be read raises
// its InOutError, a value outside the tables InOutError IoInvalidNumber.
void ReadMapFile(std::uint16_t n);

// The side 1, 2, 3 or 5 of the square a multi-cell object covers.
std::uint8_t ObjectSizeForCode(std::uint8_t code);

// Writes one multi-cell object with its top-left at (x, y); base is 238 for
// codes 58..100 and 254 for codes 121..255. Cells off the map are skipped.
void PlaceMultiCellObject(std::uint8_t code, int base, int x, int y);
