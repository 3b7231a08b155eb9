// The map generator: stations with their bases and defence zones, planets,
// rock fields and the computer's zones, laid out from a plan and a fixed
// seed, so every build writes the same maps.
#include "tools/maps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "engine/scenario_builder.h"
#include "engine/unit_types.h"
#include "platform/rtl/text_file.h"

namespace {

// density and darkShare are percentages: of the map's cells to cover with rock, and of single
// rocks to draw dark. field59 is the number of mined cells. The four station counts are read only
// for maps without an entry in HandPlaced, which is why rows 10, 81, 140 and 171 hold zeros there.
// playerRight swaps the halves in which the two sides' stations are drawn.
struct PlanRow {
    int number, width, height, terrain, density, darkShare, field59;
    int playerMajors, playerStations, computerMajors, computerStations;
    bool playerRight;
};

// clang-format off
// map   W   H  terrain density dark mined | stations: player major, player, computer major, computer | player side
constexpr PlanRow PlanRows[] = {
    { 10, 48, 36, 1, 10, 20, 0,   0, 0, 0, 0, false},
    { 20, 42, 32, 2, 10, 20, 0,   1, 2, 2, 2, false},
    { 30, 54, 40, 1, 10, 20, 0,   1, 3, 2, 3, false},
    { 31, 36, 28, 3,  8, 20, 0,   1, 1, 1, 2, false},
    { 40, 48, 48, 3, 12, 60, 0,   1, 2, 2, 2, false},
    { 60, 42, 36, 2, 10, 20, 0,   1, 2, 2, 2, false},
    { 70, 36, 30, 1,  8, 20, 0,   1, 1, 1, 2, false},
    { 71, 44, 36, 2, 10, 20, 0,   1, 2, 2, 2, false},
    { 80, 36, 30, 1,  8, 20, 0,   1, 1, 1, 2, false},
    { 81, 42, 28, 1,  6, 20, 0,   0, 0, 0, 0, false},
    { 90, 42, 32, 2, 10, 20, 4,   1, 2, 2, 2, false},
    {100, 54, 40, 1, 10, 20, 0,   1, 3, 2, 3, false},
    {101, 36, 30, 3,  8, 20, 0,   1, 1, 1, 2, true },
    {110, 48, 36, 2, 10, 20, 0,   1, 2, 2, 2, true },
    {112, 42, 32, 3, 10, 30, 0,   1, 2, 2, 2, false},
    {120, 60, 44, 1, 10, 20, 0,   1, 3, 2, 3, false},
    {121, 48, 40, 2, 10, 20, 0,   1, 2, 2, 2, false},
    {130, 54, 42, 3, 10, 20, 0,   1, 3, 2, 3, false},
    {131, 42, 36, 1, 10, 20, 0,   1, 2, 2, 2, false},
    {140, 60, 58, 2, 10, 20, 6,   0, 0, 0, 0, false},
    {150, 66, 48, 1, 10, 20, 0,   1, 3, 2, 3, false},
    {160, 48, 40, 3, 22, 30, 0,   1, 2, 2, 2, false},
    {170, 54, 40, 2, 10, 20, 0,   1, 3, 2, 3, false},
    {171, 48, 34, 1,  6, 20, 4,   0, 0, 0, 0, false},
    {175, 36, 30, 3, 12, 40, 0,   1, 1, 1, 2, false},
    {180, 48, 40, 1, 10, 20, 0,   1, 2, 2, 2, false},
    {190, 54, 44, 2, 12, 20, 0,   1, 3, 2, 3, false},
    {200, 42, 34, 3, 10, 20, 0,   1, 2, 2, 2, false},
};

// Maps whose stations are placed by hand: where the missions put units on
// given cells, and where an escort needs its destination at a set number.
struct HandStations {
    int number;
    // The position in the list is the station's number, counted from 1: it becomes the object
    // value of the station's zone and the number ParseMapText stores in the cell. Inserting an
    // entry renumbers the stations after it.
    std::vector<MapStation> stations;
};
const HandStations HandPlaced[] = {
    // The bank (station 5) sits in the middle, between both fronts.
    { 10, {{1, 12, 17}, {3, 14, 6}, {3, 15, 30}, {2, 37, 17}, {3, 24, 18}, {4, 34, 6}, {4, 33, 30}}},
    // Station 7 is the convoy's destination, a short run from the player's edge.
    { 81, {{3, 12, 5}, {4, 26, 5}, {4, 33, 14}, {3, 12, 24}, {4, 25, 13}, {4, 28, 22}, {3, 17, 15}}},
    // Stations 4 and 5 are the computer's strongholds; the player's lie south.
    {140, {{1, 34, 48}, {3, 48, 30}, {3, 22, 50}, {2, 14, 26}, {2, 30, 10}, {4, 44, 8}, {4, 24, 30}, {4, 38, 20},
           {3, 50, 50}}},
    // Six major stations to hold, each beside the units posted to guard it.
    {171, {{1, 22, 6}, {1, 8, 15}, {1, 20, 17}, {1, 13, 24}, {1, 33, 22}, {1, 26, 24}, {2, 40, 10}, {4, 41, 18},
           {4, 32, 8}}},
};
// clang-format on

// Our own small generator (xorshift), so the maps do not depend on the
// standard library's distributions.
struct Rng {
    // The state must not be zero: shifts and XORs of zero give zero again, so each draw would
    // return 0.
    std::uint32_t s;
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    // Both ends are included: Range(3, 7) is 3 + Below(5), so 3 to 7.
    int Range(int a, int b) { return a + Below(b - a + 1); }
};

// MapObjectSize must return 5, 3 and 2 for the codes in these three tables, because TryPlace takes
// the footprint from there, while PlaceFields adds a fixed 21, 9 or 4 cells for a hit.
constexpr int Disc5[] = {58, 212};
constexpr int Square3[] = {131, 134, 137, 161, 164, 167, 216};
constexpr int Square2[] = {63, 65, 83, 85, 191, 193, 195, 197, 199, 219, 239};
constexpr int MinedFieldCode = 130;  // the field the missions may arm with artillery
constexpr int FirstGreyRock = 18;    // 18..37: light rock, bases may stand there
constexpr int FirstDarkRock = 38;    // 38..57: dark rock

// Top row of the upper home blocks. With h = 36 it is max(2, 9 - 2) = 7; the lower blocks start at
// min(31, 27 - 3) = 24.
int HomeRowA(int h) { return std::max(2, h / 4 - 2); }
int HomeRowB(int h) { return std::min(h - 5, 3 * h / 4 - 3); }

struct Line {
    int code, x, y;
    const char* label;
};

class Builder {
public:
    // The plan is held by reference and must outlive the builder. The reservations are made here,
    // before Build, because the station search and the rock placement both test them.
    Builder(const MapPlan& plan, const std::vector<MapCell>& keepFree)
        : plan_(plan), w_(plan.width), h_(plan.height), rng_{plan.seed * 2654435761u + 12345u} {
        occupied_.assign(w_ * h_, 0);
        reserved_.assign(w_ * h_, 0);
        stationArea_.assign(w_ * h_, 0);
        ReserveHomeBlocks();
        for (const MapCell& c : keepFree) ReserveAround(c.x, c.y, 1);
    }

    // The order matters. Bases, planets and zones are laid out from the stations, and planets
    // reserve their cells before rock is scattered. The mined cells come before the ordinary rock,
    // while the middle of the map still has room. One generator serves the steps, so an extra draw
    // in one changes those after it.
    std::string Build() {
        PlaceStations();
        PlaceBases();
        PlacePlanets();
        PlaceMinedField();
        PlaceFields();
        return Text();
    }

private:
    bool Inside(int x, int y) const { return x >= 1 && y >= 1 && x <= w_ && y <= h_; }
    // Coordinates start at 1 and rows are stored one after another: on a 48-wide map (1, 2) is
    // index 48. The cell must be Inside, as no check is made here.
    int Index(int x, int y) const { return (y - 1) * w_ + (x - 1); }

    void Reserve(int x, int y) {
        if (Inside(x, y)) reserved_[Index(x, y)] = 1;
    }
    void ReserveAround(int x, int y, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) Reserve(x + dx, y + dy);
    }
    void ReserveRect(int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) Reserve(x, y);
    }

    // The home zones' 6x6 blocks, and the four columns further in that the
    // third placement pass uses, stay open so every ship finds a cell.
    void ReserveHomeBlocks() {
        const int a = HomeRowA(h_), b = HomeRowB(h_);
        ReserveRect(1, a - 1, 7, a + 6);
        ReserveRect(w_ - 6, a - 1, w_, a + 6);
        ReserveRect(1, b - 1, 11, b + 6);
        ReserveRect(w_ - 10, b - 1, w_, b + 6);
        ReserveRect(1, a - 1, 11, a + 6);  // the third pass shifts inward on every edge
        ReserveRect(w_ - 10, a - 1, w_, a + 6);
    }

    bool StationFits(int x, int y) const {
        // The margin keeps the 7x7 area around a station on the map: x = 4 reaches column 1 and x
        // = w - 3 reaches column w.
        if (x < 4 || y < 4 || x > w_ - 3 || y > h_ - 3) return false;
        if (reserved_[Index(x, y)]) return false;
        // Seven cells apart in the larger of the two directions means that two 7x7 areas can touch
        // but not overlap: one at x = 10 ends at 13, the next at 17 begins at 14.
        for (const MapStation& s : stations_)
            if (std::max(std::abs(s.x - x), std::abs(s.y - y)) < 7) return false;
        return true;
    }

    void PlaceGenerated(int code, bool playerSide, bool rightHalf) {
        (void)playerSide;
        int x1 = rightHalf ? w_ * 58 / 100 : std::max(9, w_ * 15 / 100);
        int x2 = rightHalf ? std::min(w_ - 8, w_ * 85 / 100) : w_ * 42 / 100;
        for (int attempt = 0; attempt < 2000; ++attempt) {
            if (attempt == 800) {  // widen to the whole map when a half is crowded
                x1 = 4;
                x2 = w_ - 3;
            }
            int x = rng_.Range(x1, x2), y = rng_.Range(4, h_ - 3);
            // After 2000 misses the function ends without adding a station, and those placed later
            // take numbers one lower.
            if (StationFits(x, y)) {
                stations_.push_back({code, x, y});
                return;
            }
        }
    }

    void PlaceStations() {
        for (const HandStations& hand : HandPlaced)
            if (hand.number == plan_.number) stations_ = hand.stations;
        if (stations_.empty()) {
            const PlanRow* row = nullptr;
            for (const PlanRow& r : PlanRows)
                if (r.number == plan_.number) row = &r;
            if (row) {
                const bool right = row->playerRight;
                // This order fixes the station numbers. With counts 1, 2, 2, 2 the player's major
                // station is 1, the other player stations 2 and 3, the computer's majors 4 and 5,
                // its remaining ones 6 and 7, provided each finds a place.
                for (int i = 0; i < row->playerMajors; ++i) PlaceGenerated(1, true, right);
                for (int i = 0; i < row->playerStations; ++i) PlaceGenerated(3, true, right);
                for (int i = 0; i < row->computerMajors; ++i) PlaceGenerated(2, false, !right);
                for (int i = 0; i < row->computerStations; ++i) PlaceGenerated(4, false, !right);
            }
        }
        for (const MapStation& s : stations_) {
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (Inside(s.x + dx, s.y + dy)) stationArea_[Index(s.x + dx, s.y + dy)] = 1;
            Reserve(s.x, s.y);
        }
    }

    bool Free(int x, int y) const { return Inside(x, y) && !occupied_[Index(x, y)] && !reserved_[Index(x, y)]; }

    void Occupy(int x, int y) { occupied_[Index(x, y)] = 1; }

    // Rock cells three steps from each station: room for the computer's
    // artillery, for bought installations and for aircraft bases, clear of
    // the rows where the station's guards are posted.
    void PlaceBases() {
        static constexpr int Ring[8][2] = {{-3, 0}, {3, 0}, {0, -3}, {0, 3}, {-3, -3}, {3, -3}, {-3, 3}, {3, 3}};
        int k = 0;
        for (const MapStation& s : stations_) {
            for (const auto& o : Ring) {
                int x = s.x + o[0], y = s.y + o[1];
                if (!Free(x, y) || IsStationCell(x, y)) continue;
                // Codes run through the 20 light rocks 18 to 37 and start again. The rock is set
                // without the connectivity test of TryPlace, so a changed ring must leave open
                // space in one piece: with a pocket cut off, later placements would fail unless
                // they filled it.
                lines_.push_back({FirstGreyRock + (k++ % 20), x, y, "BASE"});
                Occupy(x, y);
            }
        }
    }

    bool IsStationCell(int x, int y) const {
        for (const MapStation& s : stations_)
            if (s.x == x && s.y == y) return true;
        return false;
    }

    // Label k lies beside station k and carries its name, and only stations
    // are labelled: the game names station k after label k, so a label out
    // in the open would name a station nobody can find.
    void PlacePlanets() {
        int k = 0;
        for (const MapStation& s : stations_) {
            if (k == 20) break;
            planets_.push_back({101 + k, s.x + 1, s.y + 1, "PLANET"});
            ++k;
        }
        // Up to two open cells stay clear of rock, drawn just as before, so
        // that every map keeps the layout its saved games were played on.
        int extra = std::min<int>(2, 10 - static_cast<int>(stations_.size()));
        for (int attempt = 0; attempt < 500 && extra > 0; ++attempt) {
            int x = rng_.Range(8, w_ - 7), y = rng_.Range(3, h_ - 2);
            if (!Free(x, y) || stationArea_[Index(x, y)] || IsPlanet(x, y)) continue;
            --extra;
            Reserve(x, y);
        }
        for (const Line& p : planets_) Reserve(p.x, p.y);
    }

    bool IsPlanet(int x, int y) const {
        for (const Line& p : planets_)
            if (p.x == x && p.y == y) return true;
        return false;
    }

    // Connected open space: every cell a ship may enter is reachable from
    // the first home zone.
    bool OpenSpaceConnected() const {
        std::vector<std::uint8_t> seen(w_ * h_, 0);
        int open = 0;
        for (int i = 0; i < w_ * h_; ++i)
            if (!occupied_[i]) ++open;
        std::deque<int> queue;
        // The start cell lies in a home block reserved by the constructor, and rock is put only on
        // Free cells, so the search never begins inside rock.
        int start = Index(1, HomeRowA(h_));
        seen[start] = 1;
        queue.push_back(start);
        int reached = 0;
        while (!queue.empty()) {
            int i = queue.front();
            queue.pop_front();
            ++reached;
            int x = i % w_ + 1, y = i / w_ + 1;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int d = 0; d < 4; ++d) {
                if (!Inside(nx[d], ny[d])) continue;
                int j = Index(nx[d], ny[d]);
                if (seen[j] || occupied_[j]) continue;
                // Marking a cell when it is queued, not when it is taken out, keeps it from being
                // queued twice and counted twice in reached.
                seen[j] = 1;
                queue.push_back(j);
            }
        }
        return reached == open;
    }

    // Tries to put one object down; keeps it only if no open cell is cut off.
    bool TryPlace(int code, int x, int y, const char* label, bool clearOfStations) {
        std::vector<MapCell> cells;
        int n = MapObjectSize(code);
        for (int j = 0; j < n; ++j)
            for (int i = (n == 5 ? -1 : 0); i < (n == 5 ? 4 : n); ++i) {
                // A size 5 object is a disc: 5x5 without its corners, 21 cells. Its x is the
                // second column, so it spans x - 1 to x + 3; smaller objects start at x.
                // ParseMapText repeats this shape, and the two must stay alike.
                if (n == 5 && (i == -1 || i == 3) && (j == 0 || j == 4)) continue;
                cells.push_back({x + i, y + j});
            }
        for (const MapCell& c : cells) {
            if (c.x < 2 || c.y < 2 || c.x > w_ - 1 || c.y > h_ - 1) return false;
            if (!Free(c.x, c.y)) return false;
            if (clearOfStations && stationArea_[Index(c.x, c.y)]) return false;
        }
        // The cells have to be marked before the search can judge the map with the object in it.
        // Undoing with 0 restores the old state, because each cell was Free a moment ago.
        for (const MapCell& c : cells) Occupy(c.x, c.y);
        if (!OpenSpaceConnected()) {
            for (const MapCell& c : cells) occupied_[Index(c.x, c.y)] = 0;
            return false;
        }
        lines_.push_back({code, x, y, label});
        return true;
    }

    void PlaceMinedField() {
        int left = plan_.field59Cells;
        for (int attempt = 0; attempt < 2000 && left > 0; ++attempt) {
            int x = rng_.Range(w_ * 35 / 100, w_ * 65 / 100), y = rng_.Range(3, h_ - 2);
            if (TryPlace(MinedFieldCode, x, y, "MINES", true)) --left;
        }
    }

    void PlaceFields() {
        // Multiplying before dividing keeps the precision: 48 * 36 * 10 / 100 is 172. Bases and
        // mines do not count towards this target.
        const int target = w_ * h_ * plan_.density / 100;
        int covered = 0;
        for (int attempt = 0; attempt < 4000 && covered < target; ++attempt) {
            int x = rng_.Range(2, w_ - 1), y = rng_.Range(2, h_ - 1);
            int kind = rng_.Below(100);
            if (kind < 45) {
                int n = rng_.Range(3, 7);
                for (int c = 0; c < n; ++c) {
                    bool dark = rng_.Below(100) < plan_.darkShare;
                    int code = dark ? FirstDarkRock + rng_.Below(20) : FirstGreyRock + rng_.Below(20);
                    if (TryPlace(code, x + rng_.Range(-2, 2), y + rng_.Range(-2, 2), dark ? "DARKROCK" : "ROCK", true))
                        covered += 1;
                }
            } else if (kind < 70) {
                if (TryPlace(Square2[rng_.Below(std::size(Square2))], x, y, "ASTEROID", true)) covered += 4;
            } else if (kind < 88) {
                if (TryPlace(Square3[rng_.Below(std::size(Square3))], x, y, "ASTEROID", true)) covered += 9;
            } else {
                if (TryPlace(Disc5[rng_.Below(std::size(Disc5))], x, y, "MOON", true)) covered += 21;
            }
        }
    }

    // n is the position in the vector plus one. links holds zone numbers, with 0 for an unused
    // slot, and object the station number, or 0 for a zone without a station.
    struct Zone {
        int n, size, x, y, links[5], side, object;
    };

    std::vector<Zone> Zones() const {
        std::vector<Zone> zones;
        const int a = HomeRowA(h_), b = HomeRowB(h_);
        zones.push_back({1, 0, 1, a, {}, 1, 0});
        zones.push_back({2, 4, w_ - 5, a, {}, 2, 0});
        zones.push_back({3, 0, 1, b, {}, 3, 0});
        zones.push_back({4, 4, w_ - 5, b, {}, 4, 0});
        int n = 5;
        for (std::size_t k = 0; k < stations_.size(); ++k) {
            const MapStation& s = stations_[k];
            // The 6x6 zone starts two cells left of and above the station, moved back where it
            // would leave the map: at width 36 a station at x = 34 gives 31, not 32.
            int x = std::clamp(s.x - 2, 1, w_ - 5), y = std::clamp(s.y - 2, 1, h_ - 5);
            zones.push_back({n++, 6, x, y, {}, 1, static_cast<int>(k + 1)});
        }
        // Open zones in a grid over the middle of the map, between the edges.
        const int size = std::min(w_, h_) < 40 ? 12 : 18;
        // Six columns on each side are left to the home zones. On a 48x36 map with zones of size
        // 12, avail = 36 gives 3 columns and 34 / 12 gives 2 rows. The loops below aim at 25 zones
        // or fewer in total, giving up rows before columns.
        const int avail = w_ - 12;
        int cols = std::max(1, avail / size);
        int rows = std::max(1, (h_ - 2) / size);
        while (4 + static_cast<int>(stations_.size()) + cols * rows > 25 && rows > 1) --rows;
        while (4 + static_cast<int>(stations_.size()) + cols * rows > 25 && cols > 1) --cols;
        const int x0 = 7 + (avail - cols * size) / 2, y0 = 2 + ((h_ - 2) - rows * size) / 2;
        const int first = n;
        // Gives a grid zone's number before that zone exists, so links can point ahead. It holds
        // only while the loops below number zones row by row: with first = 12 and 3 columns,
        // column 1 of row 1 is 16.
        auto gridZone = [&](int c, int r) { return first + r * cols + c; };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                Zone z{n++, size, x0 + c * size, y0 + r * size, {}, 1, 0};
                int l = 0;
                // Open neighbours first: the computer's groups draw among
                // the first links that are not station zones.
                if (c > 0) z.links[l++] = gridZone(c - 1, r);
                if (c + 1 < cols) z.links[l++] = gridZone(c + 1, r);
                if (r > 0) z.links[l++] = gridZone(c, r - 1);
                if (r + 1 < rows) z.links[l++] = gridZone(c, r + 1);
                // Then the stations that lie in or nearest to this zone,
                // the targets of the computer's station attacks.
                std::vector<std::pair<int, int>> near;
                for (std::size_t k = 0; k < stations_.size(); ++k) {
                    int cx = z.x + size / 2, cy = z.y + size / 2;
                    int d = std::max(std::abs(stations_[k].x - cx), std::abs(stations_[k].y - cy));
                    near.push_back({d, static_cast<int>(k)});
                }
                std::sort(near.begin(), near.end());
                for (const auto& [d, k] : near) {
                    if (l == 5) break;
                    // The list is sorted, so the first station farther than one zone size ends the
                    // search. At most four slots went to neighbours, which leaves room for at
                    // least one station in range.
                    if (d > size) break;
                    // Station zones follow the four home zones, so station index k, counted from
                    // 0, has zone 5 + k.
                    z.links[l++] = 5 + k;
                }
                zones.push_back(z);
            }
        // The left home zones link to the first grid column and the right ones to the last. Upper
        // zones list rows from the top, lower ones from the bottom: with first = 12, 3 columns and
        // 2 rows, zone 1 gets 12 and 15, zone 3 gets 15 and 12.
        for (int r = 0; r < rows && r < 5; ++r) {
            zones[0].links[r] = gridZone(0, r);
            zones[2].links[r] = gridZone(0, rows - 1 - r);
            zones[1].links[r] = gridZone(cols - 1, r);
            zones[3].links[r] = gridZone(cols - 1, rows - 1 - r);
        }
        return zones;
    }

    std::string Text() const {
        std::ostringstream out;
        out << plan_.width << ' ' << plan_.height << ' ' << plan_.terrain << "   map " << plan_.number << '\n';
        // Larger objects first, so nothing later overwrites part of them;
        // stations last.
        std::vector<Line> ordered = lines_;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const Line& a, const Line& b) { return MapObjectSize(a.code) > MapObjectSize(b.code); });
        for (const Line& l : ordered) out << "1 " << l.code << ' ' << l.x << ' ' << l.y << ' ' << l.label << '\n';
        for (const Line& p : planets_) out << "1 " << p.code << ' ' << p.x << ' ' << p.y << ' ' << p.label << '\n';
        for (const MapStation& s : stations_)
            out << "1 " << s.code << ' ' << s.x << ' ' << s.y << ' ' << (s.code <= 2 ? "MAJOR" : "STATION") << '\n';
        out << "0 0 0 0 end of objects\n";
        // ParseMapText skips exactly three lines between the objects and the zones, each starting
        // with a number. Adding or removing one here needs the same change there.
        out << "0 zones 1-4: home zones on the edges (size = heading)\n";
        out << "0 zones 5 and up: station zones (size 6), then open zones\n";
        out << "0 N SIZE X Y L1 L2 L3 L4 L5 SIDE OBJECT\n";
        for (const Zone& z : Zones()) {
            out << z.n << ' ' << z.size << ' ' << z.x << ' ' << z.y;
            for (int l : z.links) out << ' ' << l;
            out << ' ' << z.side << ' ' << z.object << '\n';
        }
        out << "0 0 0 0 0 0 0 0 0 0 0\n";
        return out.str();
    }

    const MapPlan& plan_;
    int w_, h_;
    Rng rng_;
    // occupied_ marks rock and other solid objects, reserved_ cells that must stay open,
    // stationArea_ the surroundings of stations. Reserved cells count as open in the connectivity
    // search.
    std::vector<std::uint8_t> occupied_, reserved_, stationArea_;
    std::vector<MapStation> stations_;
    std::vector<Line> lines_;
    std::vector<Line> planets_;
};

}  // namespace

const std::vector<MapPlan>& MapPlans() {
    // Built once on the first call and not changed later, so the pointers FindMapPlan returns stay
    // valid while the program runs.
    static const std::vector<MapPlan> plans = [] {
        std::vector<MapPlan> v;
        for (const PlanRow& r : PlanRows) {
            MapPlan p;
            p.number = r.number;
            p.width = r.width;
            p.height = r.height;
            p.terrain = r.terrain;
            p.seed = 1000u + static_cast<std::uint32_t>(r.number) * 7919u;
            p.density = r.density;
            p.darkShare = r.darkShare;
            p.field59Cells = r.field59;
            v.push_back(p);
        }
        return v;
    }();
    return plans;
}

const MapPlan* FindMapPlan(int number) {
    for (const MapPlan& p : MapPlans())
        if (p.number == number) return &p;
    return nullptr;
}

std::string MakeMapText(const MapPlan& plan, const std::vector<MapCell>& keepFree) {
    return Builder(plan, keepFree).Build();
}

void WriteMaps(const std::string& gameDir) {
    for (const MapPlan& plan : MapPlans()) {
        std::vector<MapCell> keep;
        // Table and position arrays are read from index 1. Several scenarios may use one map, so
        // the cells of each are gathered before the map is made.
        for (long i = 1; i <= ScenarioTableSize; ++i) {
            const TScenarioRecord& r = ScenarioTable[i];
            if (r.RecordNo == 0 || r.MapNo != plan.number) continue;
            for (long f = 1; f <= 15; ++f) {
                const TFixedPosition& p = r.FixedPositions[f];
                if (p.X == 0) continue;
                keep.push_back({p.X, p.Y});
                keep.push_back({p.X + 1, p.Y});  // where the unit goes when the cell is taken
                if (IsTwoCellType(p.Type)) {
                    // A two-cell unit also needs its second cell, which depends on the heading.
                    // For a unit at (10, 5) with heading 0 that is (9, 5), so with (11, 5) and the
                    // border the constructor adds, columns 8 to 12 of rows 4 to 6 stay free.
                    // Naming a cell twice, as heading 4 does, changes nothing.
                    switch (r.FixedHeading) {
                        case 0: keep.push_back({p.X - 1, p.Y}); break;
                        case 2: keep.push_back({p.X, p.Y - 1}); break;
                        case 4: keep.push_back({p.X + 1, p.Y}); break;
                        default: keep.push_back({p.X, p.Y + 1}); break;
                    }
                }
            }
        }
        char name[64];
        std::snprintf(name, sizeof name, "/BAZE/ZEM/A%d_OST.TXT", plan.number);
        WriteTextFile(gameDir + name, MakeMapText(plan, keep));
    }
}

// ---- Reading ----

int MapObjectSize(int code) {
    switch (code) {
        case 58: case 212: return 5;
        case 131: case 134: case 137: case 161: case 164: case 167: case 216: return 3;
        case 63: case 65: case 83: case 85: case 191: case 193: case 195: case 197: case 199: case 219: case 239:
            return 2;
        default: return 1;
    }
}

bool IsPreviewWidth(int w) {
    return (w >= 18 && w <= 36) || (w >= 42 && w <= 48) || (w >= 54 && w <= 60) || (w >= 66 && w <= 96);
}

namespace {

// A value of the map text as an int. Values far beyond any map are held at
// a million, so that adding an object's cell offsets cannot overflow; they
// stay just as far outside every table.
int ReadValue(TextReader& in) {
    constexpr std::int64_t Limit = 1000000;
    return static_cast<int>(std::clamp<std::int64_t>(in.ReadInt(), -Limit, Limit));
}

void MarkObject(ParsedMap& m, int x, int y, int objectNo) {
    if (!m.inside(x, y)) return;
    MapCellInfo& c = m.cells[(y - 1) * m.width + (x - 1)];
    // Starting from an empty record lets the later object win entirely: no station or planet mark
    // is left from before.
    c = MapCellInfo{};
    c.object = true;
    c.objectNo = objectNo;
    // In map codes, dark cells are 17, 38 to 57 and 121 to 126: 38 - 8 = 30, and 126 - 71 = 55.
    c.dark = objectNo == 9 || (objectNo >= 30 && objectNo <= 55);
}

}  // namespace

ParsedMap ParseMapText(const std::string& text) {
    ParsedMap m;
    TextReader in;
    in.OpenText(text);
    try {
        m.width = ReadValue(in);
        m.height = ReadValue(in);
        m.terrain = ReadValue(in);
        in.ReadLn();
        if (m.width < 1 || m.height < 1 || m.width > 100 || m.height > 100) {
            m.error = "map size outside 1..100";
            return m;
        }
        m.cells.assign(m.width * m.height, MapCellInfo{});
        for (;;) {
            MapObjectLine l;
            l.k = ReadValue(in);
            l.code = ReadValue(in);
            l.x = ReadValue(in);
            l.y = ReadValue(in);
            in.ReadLn();
            if (l.k == 0) break;
            if (l.k != 1) continue;
            // A line with first value 1 is recorded here even when its code or position leads to
            // no mark on the cells.
            m.objects.push_back(l);
            const int c = l.code;
            if (c >= 1 && c <= 4) {
                m.stations.push_back({c, l.x, l.y});
                if (m.inside(l.x, l.y)) {
                    MapCellInfo& cell = m.cells[(l.y - 1) * m.width + (l.x - 1)];
                    cell = MapCellInfo{};
                    // The station is counted even when it lies off the map, so numbers follow the
                    // order of the lines.
                    cell.station = static_cast<int>(m.stations.size());
                    cell.stationCode = c;
                }
            } else if (c >= 8 && c <= 12) {
                MarkObject(m, l.x, l.y, c - 8);
            } else if (c >= 13 && c <= 57) {
                MarkObject(m, l.x, l.y, c - 8);
            } else if (c >= 101 && c <= 120) {
                ++m.planetCount;
                if (m.inside(l.x, l.y)) {
                    MapCellInfo& cell = m.cells[(l.y - 1) * m.width + (l.x - 1)];
                    cell = MapCellInfo{};
                    cell.planet = c - 100;
                }
            } else if ((c >= 58 && c <= 100) || c >= 121) {
                const int n = MapObjectSize(c);
                // Codes 58 to 100 become 185 to 227, and those from 121 start at 50. Numbers rise
                // by 1 per column and 10 per row: code 131 of size 3 gives 60 to 62, then 70 to 72
                // and 80 to 82.
                const int first = c <= 100 ? c + 127 : c - 71;
                for (int j = 0; j < n; ++j)
                    for (int i = (n == 5 ? -1 : 0); i < (n == 5 ? 4 : n); ++i) {
                        if (n == 5 && (i == -1 || i == 3) && (j == 0 || j == 4)) continue;
                        MarkObject(m, l.x + i, l.y + j, first + i + 10 * j);
                    }
            }
        }
        for (int i = 0; i < 3; ++i) {
            in.ReadInt();
            in.ReadLn();
        }
        for (;;) {
            MapZoneLine z;
            z.n = ReadValue(in);
            z.size = ReadValue(in);
            z.x = ReadValue(in);
            z.y = ReadValue(in);
            for (int& l : z.links) l = ReadValue(in);
            z.side = ReadValue(in);
            z.object = ReadValue(in);
            in.ReadLn();
            if (z.n == 0) break;
            m.zones.push_back(z);
        }
    } catch (const std::exception& e) {
        // What was read before the failure stays in m, but ok is set to true only at the very end,
        // so callers must test it first.
        m.error = std::string("the file ends early or holds a value that is not a number (") + e.what() + ")";
        return m;
    }
    m.ok = true;
    return m;
}
