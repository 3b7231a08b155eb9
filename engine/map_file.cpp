/*
 * Reads a map's text file into the shared map, station and zone tables. The file holds a size
 * line, object lines up to one of kind 0, three heading lines, and zone lines up to number 0.
 * Objectives must be set beforehand, since they decide whether major stations appear. The tables
 * are filled while reading, so a failure midway leaves a partly loaded map.
 */
#include "engine/map_file.h"

#include <cstdlib>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/text_file.h"

namespace {

// A value the tables cannot hold: refused like an unreadable file.
struct MapInputError {};

// Keeps the low byte only, so 257 reads as 1.
std::uint8_t ReadByte(TextReader& in) { return static_cast<std::uint8_t>(in.ReadInt() & 0xFF); }

bool InMapBounds(int v) { return v >= 1 && v <= MapSize; }

bool MapHasMajorStations() {
    for (int i = 1; i <= 2; ++i)
        if (Objectives[i].Kind == 1 || Objectives[i].Kind == 2) return true;
    return false;
}

void AddStation(int code, std::uint8_t x, std::uint8_t y) {
    // Tested before an entry is taken, so the count stays within the table.
    if (Objects.Count >= MaxObjects) throw MapInputError{};
    TMapObject& o = Objects[Objects.Count + 1];
    ++Objects.Count;
    o.X = x;
    o.Y = y;
    // Codes 1 and 3 are the player's, 2 and 4 the computer's; 1 and 2 are major stations.
    o.Owner = (code == 1 || code == 3) ? 1 : 2;
    o.FirstOwner = o.Owner;
    o.Kind = code <= 2 ? 1 : 2;
    o.Liberated = code == 1 ? 1 : 0;
    // ReadMap fills this in once the zones are known.
    o.Zone = 0;
}

void ApplyObjectLine(int code, std::uint8_t x, std::uint8_t y) {
    if (code == 0) return;
    const bool singleCell = code <= 57 || (code >= 101 && code <= 120);
    // Larger objects are exempt because PlaceMultiCellObject clips them cell by cell, so they may
    // hang over the map's edge.
    if (singleCell && !(InMapBounds(x) && InMapBounds(y))) throw MapInputError{};

    if (code <= 4) {
        // Major stations exist only when an objective asks for them.
        if ((code == 1 || code == 2) && !MapHasMajorStations()) code += 2;
        AddStation(code, x, y);
        Map[x][y] = MakeCellCode(code + 36, 0, 0, 0);
    } else if (code <= 7) {
        Map[x][y] = MakeCellCode(code + 36, 0, 0, 0);
    } else if (code <= 12) {
        Map[x][y] = MakeCellCode(code + 362, 0, 0, 0);
    } else if (code <= 57) {
        Map[x][y] = MakeCellCode(code + 542, 0, 0, 0);
    } else if (code <= 100) {
        PlaceMultiCellObject(static_cast<std::uint8_t>(code), 238, x, y);
    } else if (code <= 120) {
        Map[x][y] = MakeCellCode(code - 100, 0, 0, 0);
        ++PlanetCount;
    } else {
        PlaceMultiCellObject(static_cast<std::uint8_t>(code), 254, x, y);
    }
}

void ReadZoneLines(TextReader& in) {
    // All 26 zones, ObjectIndex included: a zone left over from the previous
    // map would otherwise still claim a station.
    for (auto& zone : Zones) {
        zone.Size = 0;
        zone.X = 0;
        zone.Y = 0;
        zone.Links.Fill(0);
        zone.Side = 1;
        zone.ObjectIndex = 0;
    }
    for (int heading = 0; heading < 3; ++heading) {
        in.ReadInt();
        in.ReadLn();
    }
    for (;;) {
        const std::uint8_t n = ReadByte(in);
        if (n == 0) return;
        // The number indexes Zones directly, so one above 26 has to stop the load.
        if (n > MaxZones) throw MapInputError{};
        // In file order: size, x, y, five links, side, station number.
        std::uint8_t values[10];
        for (auto& v : values) v = ReadByte(in);
        in.ReadLn();
        // ReadMap later uses this value as an index into Objects.
        if (values[9] > MaxObjects) throw MapInputError{};
        TZone& zone = Zones[n];
        zone.Size = values[0];
        zone.X = values[1];
        zone.Y = values[2];
        for (int l = 1; l <= 5; ++l) zone.Links[l] = values[2 + l];
        zone.Side = values[8];
        zone.ObjectIndex = values[9];
        // Follows the latest line read, so the highest zone must come last: a list ending with
        // zone 9 gives 5, and ReadMap then visits zones 5..9.
        MissionZoneCount = static_cast<std::uint8_t>(std::abs(n - 4));
    }
}

void ReadMap(const std::string& path) {
    TextReader in(path);

    const std::uint8_t w = ReadByte(in);
    const std::uint8_t h = ReadByte(in);
    const std::uint8_t t = ReadByte(in);
    in.ReadLn();
    if (!InMapBounds(w) || !InMapBounds(h)) throw MapInputError{};
    MapFileWidth = w;
    MapFileHeight = h;
    // Needed before the object lines, as PlaceMultiCellObject clips against these two.
    MapWidth = w;
    MapHeight = h;
    TerrainSet = t;

    for (;;) {
        const std::uint8_t k = ReadByte(in);
        const std::uint8_t c = ReadByte(in);
        const std::uint8_t x = ReadByte(in);
        const std::uint8_t y = ReadByte(in);
        in.ReadString(10);  // the object's label, not used
        in.ReadLn();
        // Tested only after the whole line is consumed, which leaves the reader at the first zone
        // heading. Lines of a kind other than 0 or 1 are passed over.
        if (k == 0) break;
        if (k == 1) ApplyObjectLine(c, x, y);
    }

    ReadZoneLines(in);
    in.Close();

    // Gives each defended station the number of its zone. If two zones name the same station, the
    // higher number stays.
    for (int z = 5; z <= 4 + MissionZoneCount; ++z) {
        const TZone& zone = Zones[z];
        if (zone.Size == 6 && zone.ObjectIndex >= 1) Objects[zone.ObjectIndex].Zone = static_cast<std::uint8_t>(z);
    }
}

}  // namespace

std::string MapFilePath(std::uint16_t n) {
    return ResolveDataPath(GamePath, "/BAZE/ZEM/A" + std::to_string(n) + "_OST.TXT");
}

std::uint8_t ObjectSizeForCode(std::uint8_t code) {
    switch (code) {
        case 58:
        case 212: return 5;
        case 131:
        case 134:
        case 137:
        case 161:
        case 164:
        case 167:
        case 216: return 3;
        case 63:
        case 65:
        case 83:
        case 85:
        case 191:
        case 193:
        case 195:
        case 197:
        case 199:
        case 219:
        case 239: return 2;
        default: return 1;
    }
}

// Pictures lie ten tiles apart from row to row. Code 58 with base 238 puts tile 296 at x, y and
// tile 305 one column left in the row below.
void PlaceMultiCellObject(std::uint8_t code, int base, int x, int y) {
    const int n = ObjectSizeForCode(code);
    // The five-cell object is a disc whose top row starts one column left.
    const int firstColumn = n == 5 ? -1 : 0;
    const int lastColumn = n == 5 ? 3 : n - 1;
    for (int j = 0; j < n; ++j) {
        for (int i = firstColumn; i <= lastColumn; ++i) {
            // Leaves out the four corners, so the disc covers 21 cells.
            if (n == 5 && (i == -1 || i == 3) && (j == 0 || j == 4)) continue;
            const int cx = x + i;
            const int cy = y + j;
            if (cx < 1 || cx > MapWidth || cy < 1 || cy > MapHeight) continue;
            Map[cx][cy] = MakeCellCode(base + code + i + 10 * j, 0, 0, 0);
        }
    }
}

// Returns normally after the message, so a caller that must know about a failure uses ReadMapFile.
void LoadMapFile(std::uint16_t n) {
    try {
        ReadMapFile(n);
    } catch (const InOutError&) {
        CurrentDialogs().MessageBox("FATAL ERROR LOADING FILE");
    }
}

void ReadMapFile(std::uint16_t n) {
    // Number 0 leaves the tables of the previous map untouched.
    if (n == 0) return;
    // AddStation appends and ApplyObjectLine counts planets upwards, so both have to start from
    // nothing.
    Objects.Clear();
    PlanetCount = 0;
    try {
        ReadMap(MapFilePath(n));
    } catch (const MapInputError&) {
        // MapInputError is private to this code; callers get the same error type as for an
        // unreadable file.
        throw InOutError(IoInvalidNumber, MapFilePath(n));
    }
}
