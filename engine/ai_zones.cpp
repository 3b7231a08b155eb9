/*
 * Lays patrol lines over the mission zones, working in place on the shared Zones table. For each
 * zone SplitZoneIntoSectors has to run first, since it resets SectorCount and sets the line
 * coordinates that FitSectorLines turns into end points, grades and capacities. The diagonals are
 * appended after the strips and move their own ends off blocked cells. Cells are tested through
 * DecodeCell and CellInfo, so the map must be in place before the build.
 */
#include "engine/ai_zones.h"

#include <algorithm>

#include "engine/map.h"

namespace {

// Sectors are numbered from 1, so this is also the highest index used. SectorCountOf in
// ai_support.h caps at the same 30, and the two must change together.
constexpr int SectorTableSize = 30;

bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// A cell a patrol line may end on: on the map and not part of a map object
// (a unit standing there does not matter).
bool IsFreeCell(int x, int y) {
    // The range test comes first so that DecodeCell is not called for a cell outside the map.
    if (!OnMap(x, y)) return false;
    DecodeCell(x, y);
    return CellInfo.ObjectCell == 0;
}

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }

void ClampToMap(std::int32_t& x, std::int32_t& y) {
    // std::clamp needs a lower bound that is not above the upper one, so a map width of 0 counts
    // as 1.
    x = std::clamp<std::int32_t>(x, 1, std::max(1, MapWidth));
    y = std::clamp<std::int32_t>(y, 1, std::max(1, MapHeight));
}

}  // namespace

// Equal coordinates give +1, not 0, so a step is always diagonal: from (10, 5) toward (4, 5) it is
// (-1, +1).
TStep StepSign(int ax, int ay, int bx, int by) { return {ax > bx ? -1 : 1, ay > by ? -1 : 1}; }

int StripSectorsPerAxis(int z) {
    const TZone& zone = Zones[z];
    const int n = zone.Size / 6;
    // Both axes take n sectors, so the room is halved. A zone of size 100 without a station would
    // give 16, cut to 12, and 2 * 12 + 6 fills the table exactly.
    const int room = zone.ObjectIndex != 0 ? SectorTableSize / 2 : (SectorTableSize - 6) / 2;
    return std::min(n, room);
}

void InitAiZones() {
    for (int z = 5; z <= 4 + MissionZoneCount && z <= MaxZones; ++z) {
        SplitZoneIntoSectors(z);
        FitSectorLines(z);
        if (Zones[z].ObjectIndex == 0) AddBorderSectors(z);
    }
}

void SplitZoneIntoSectors(int z) {
    TZone& zone = Zones[z];
    const int n = StripSectorsPerAxis(z);
    zone.SectorCount = Byte(2 * n);
    static const int lineOffsets[3] = {0, 3, 5};
    // Horizontal strips take indexes 1 to n, vertical ones n + 1 to 2n. With zone.Y = 10, strip 2
    // has its lines on rows 16, 19 and 21.
    for (int i = 1; i <= n; ++i) {
        TSector& h = zone.Sectors[i];
        TSector& v = zone.Sectors[n + i];
        h = TSector{};
        v = TSector{};
        h.Kind = 'H';
        v.Kind = 'V';
        for (int l = 1; l <= 3; ++l) {
            h.Lines[l].Coord = Byte(zone.Y + 6 * (i - 1) + lineOffsets[l - 1]);
            v.Lines[l].Coord = Byte(zone.X + 6 * (i - 1) + lineOffsets[l - 1]);
        }
    }
}

void FitSectorLines(int z) {
    TZone& zone = Zones[z];
    const int S = zone.Size;
    for (int s = 1; s <= zone.SectorCount; ++s) {
        TSector& sector = zone.Sectors[s];
        if (sector.Kind != 'H' && sector.Kind != 'V') continue;
        const bool horizontal = sector.Kind == 'H';
        int shortLines = 0;
        for (int l = 1; l <= 3; ++l) {
            TSectorLine& line = sector.Lines[l];
            const int c = line.Coord;
            auto cell = [&](int j, int& x, int& y) {
                x = horizontal ? zone.X - 1 + j : c;
                y = horizontal ? c : zone.Y - 1 + j;
            };
            bool found = false;
            for (int j = 1; j <= S && !found; ++j) {
                int x, y;
                cell(j, x, y);
                if (IsFreeCell(x, y)) {
                    line.X1 = x;
                    line.Y1 = y;
                    found = true;
                }
            }
            // With a single free cell both ends meet on it. Blocked cells between the ends are not
            // looked for, so the length below is measured end to end and is not a count of free
            // cells.
            for (int j = S; j >= 1 && found; --j) {
                int x, y;
                cell(j, x, y);
                if (IsFreeCell(x, y)) {
                    line.X2 = x;
                    line.Y2 = y;
                    break;
                }
            }
            int freeLength = 0;
            if (found) {
                freeLength = horizontal ? line.X2 + 1 - line.X1 : line.Y2 + 1 - line.Y1;
                freeLength &= 0xFF;
            } else {
                // No cell of the line is free: it keeps the strip's own ends,
                // brought onto the map, and counts as a short line.
                cell(1, line.X1, line.Y1);
                cell(std::max(S, 1), line.X2, line.Y2);
                ClampToMap(line.X1, line.Y1);
                ClampToMap(line.X2, line.Y2);
            }
            line.Grade = 2;
            // For S = 30 the whole-number limits are 22 and 13: a length of 22 or more is grade 3,
            // 13 to 21 stays 2, and less than 13 is 1.
            if (S * 75 / 100 <= freeLength) line.Grade = 3;
            if (S * 45 / 100 > freeLength) line.Grade = 1;
            if (line.Grade == 1) ++shortLines;
        }
        // Each short line costs one place, so a strip with three of them ends with capacity 0.
        sector.Capacity = Byte(3 - shortLines);
    }
}

void AddBorderSectors(int z) {
    TZone& zone = Zones[z];
    const int first = zone.SectorCount + 1;
    if (zone.SectorCount + 6 > SectorTableSize) return;
    const std::uint8_t X = zone.X;
    const std::uint8_t Y = zone.Y;
    const std::uint8_t R = Byte(X + zone.Size - 1);
    const std::uint8_t B = Byte(Y + zone.Size - 1);
    struct TDiagonal {
        int x1, y1, x2, y2, capacity;
    };
    // The first and fourth entries are the main diagonals, the others run parallel to them, 4
    // cells to one side. With X = Y = 10 and Size 20, the second goes from (10, 14) to (25, 29).
    const TDiagonal diagonals[6] = {
        {X, Y, R, B, 3},
        {X, Byte(Y + 4), Byte(R - 4), B, 1},
        {Byte(X + 4), Y, R, Byte(B - 4), 1},
        {X, B, R, Y, 3},
        {Byte(X + 4), B, R, Byte(Y + 4), 1},
        {X, Byte(B - 4), Byte(R - 4), Y, 1},
    };
    for (int k = 1; k <= 6; ++k) {
        const TDiagonal& d = diagonals[k - 1];
        TSector& sector = zone.Sectors[first + k - 1];
        sector = TSector{};
        sector.Kind = 'K';
        sector.Capacity = Byte(d.capacity);
        // A main diagonal repeats the same ends in all three lines, matching its capacity of 3.
        const int lines = (k == 1 || k == 4) ? 3 : 1;
        for (int l = 1; l <= lines; ++l) {
            TSectorLine& line = sector.Lines[l];
            line.Coord = 0;
            line.Grade = 3;
            line.X1 = d.x1;
            line.Y1 = d.y1;
            line.X2 = d.x2;
            line.Y2 = d.y2;
        }
    }

    // Ends on an object cell (or off the map) step along the diagonal toward
    // the other end, at most 5 cells.
    auto forEachLine = [&](auto&& action) {
        for (int k = 1; k <= 6; ++k) {
            TSector& sector = zone.Sectors[first + k - 1];
            const int lines = (k == 1 || k == 4) ? 3 : 1;
            for (int l = 1; l <= lines; ++l) action(sector.Lines[l]);
        }
    };
    forEachLine([](TSectorLine& line) {
        // Both coordinates move together, which keeps the end on its diagonal. It may still be
        // blocked after the fifth step.
        for (int steps = 0; steps < 5 && !IsFreeCell(line.X1, line.Y1); ++steps) {
            const TStep d = StepSign(line.X1, line.Y1, line.X2, line.Y2);
            line.X1 += d.dx;
            line.Y1 += d.dy;
        }
    });
    forEachLine([](TSectorLine& line) {
        for (int steps = 0; steps < 5 && !IsFreeCell(line.X2, line.Y2); ++steps) {
            const TStep d = StepSign(line.X2, line.Y2, line.X1, line.Y1);
            line.X2 += d.dx;
            line.Y2 += d.dy;
        }
        // A zone that reaches past the map's edge could leave an end off
        // the map; ships are never sent there.
        ClampToMap(line.X1, line.Y1);
        ClampToMap(line.X2, line.Y2);
    });
    // SplitZoneIntoSectors resets this count; without that, a second call would append six more
    // sectors if they fit.
    zone.SectorCount = Byte(zone.SectorCount + 6);
}
