#pragma once
// The sectors and patrol lines of the computer's mission zones, built at
// the start of a battle: strips of 6 cells with three lines each, trimmed
// to the cells a ship may enter, and in zones without a station six
// diagonal sectors as well.
#include <cstdint>

// Builds the sectors of zones 5 .. 4 + MissionZoneCount.
void InitAiZones();
// The 'H' and 'V' strips of zone z.
void SplitZoneIntoSectors(int z);
// Trims every strip line of zone z to its free cells and grades it.
void FitSectorLines(int z);
// Adds the six diagonal sectors of zone z.
void AddBorderSectors(int z);

struct TStep {
    int dx = 0;
    int dy = 0;
};
// Per axis -1 when the first point's coordinate is the greater, else +1.
TStep StepSign(int ax, int ay, int bx, int by);

// The most strip sectors per axis that still leave room in the 30-sector
// table: 15 in a station's zone, 12 where six diagonal sectors follow.
int StripSectorsPerAxis(int z);
