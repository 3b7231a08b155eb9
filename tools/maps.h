#pragma once
// The maps of the data set: one plan per map number, turned into the map
// file text by a generator with a fixed seed, and a reader of that text
// that the validator and the tests use.
#include <cstdint>
#include <string>
#include <vector>

struct MapCell {
    int x = 0;
    int y = 0;
};

struct MapStation {
    int code = 0;  // 1 player's major, 2 computer's major, 3 player's, 4 computer's
    int x = 0;
    int y = 0;
};

struct MapPlan {
    int number = 0;
    int width = 0;
    int height = 0;
    int terrain = 1;
    std::uint32_t seed = 0;
    int density = 10;       // percent of the open space covered by object fields
    int darkShare = 20;     // percent of single rock cells that are dark
    int field59Cells = 0;   // cells of the mined field the missions may arm
    std::vector<MapStation> stations;
};

// Every map the scenario table names, in ascending map number.
const std::vector<MapPlan>& MapPlans();
const MapPlan* FindMapPlan(int number);

// The map file text for a plan; keepFree lists cells (fixed unit positions)
// that must stay open space.
std::string MakeMapText(const MapPlan& plan, const std::vector<MapCell>& keepFree);

// Writes BAZE/ZEM/A<n>_OST.TXT for every plan; the fixed positions of the
// scenario table (which must be filled) are kept free.
void WriteMaps(const std::string& gameDir);

// ---- Reading a map file back ----

struct MapObjectLine {
    int k = 0, code = 0, x = 0, y = 0;
};

struct MapZoneLine {
    int n = 0, size = 0, x = 0, y = 0;
    int links[5] = {0, 0, 0, 0, 0};
    int side = 0, object = 0;
};

// What each cell holds once every object line is applied.
struct MapCellInfo {
    bool object = false;   // ships cannot enter
    bool dark = false;     // no artillery, no aircraft base
    int objectNo = -1;     // the object's picture number, -1 for none
    int station = 0;       // station number 1..25, 0 none
    int stationCode = 0;   // the station line's code 1..4
    int planet = 0;        // planet tile 1..20, 0 none
};

struct ParsedMap {
    bool ok = false;
    std::string error;
    int width = 0, height = 0, terrain = 0;
    std::vector<MapObjectLine> objects;  // the lines with K = 1
    std::vector<MapZoneLine> zones;      // in file order
    std::vector<MapCellInfo> cells;      // width * height, row by row
    std::vector<MapStation> stations;    // station k at index k - 1
    int planetCount = 0;

    const MapCellInfo& at(int x, int y) const { return cells[(y - 1) * width + (x - 1)]; }
    bool inside(int x, int y) const { return x >= 1 && y >= 1 && x <= width && y <= height; }
};

ParsedMap ParseMapText(const std::string& text);

// The side of a multi-cell object's square for an object code.
int MapObjectSize(int code);

// Widths the scenario preview can draw.
bool IsPreviewWidth(int width);
