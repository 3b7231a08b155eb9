// The data-set validator.
#include "tools/validator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/scenario.h"
#include "engine/unit_types.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/text_file.h"
#include "platform/rtl/typed_file.h"
#include "tools/art.h"
#include "tools/maps.h"
#include "tools/names.h"
#include "tools/setup_check.h"
#include "tools/task_forces.h"

namespace fs = std::filesystem;

namespace {

// Campaign 240 lists mission 50, for which the scenario base has no
// record; the campaign code skips it.
constexpr int KnownMissingCampaignId = 50;
// Both ids must match for the gap to count as known; mission 50 missing from another campaign is
// still a problem.
constexpr int KnownMissingCampaign = 240;

// Cells of ships (aircraft and installations start off the map) that the
// home zones of one side can take.
constexpr int HomeCellsPerSide = 72;

// Opens in binary so the bytes arrive unchanged. False means the file could not be opened, and
// text is then left alone; an empty file gives true and an empty text.
bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

std::string Resolve(const std::string& dir, const std::string& rel) { return ResolveDataPath(dir, rel); }

// Gives the side, 1 or 2, on which a nation starts. It follows from the nation alone except when 2
// meets 11: both would be on side 2, so 11 moves to side 1. SideClass(11, 2, 11) is 1 and
// SideClass(2, 2, 11) is 2.
int SideClass(int nation, int player, int enemy) {
    const bool pair211 = (player == 2 && enemy == 11) || (player == 11 && enemy == 2);
    if (pair211 && nation == 11) return 1;
    switch (nation) {
        case 1: case 3: case 5: case 6: case 9: case 10: return 1;
        default: return 2;
    }
}

// The range test comes first because it guards the index into UnitTypes. A code within the range
// can still be unused, which shows as an empty name.
bool IsKnownType(int t) { return t >= 1 && t <= LastTypeCode && !UnitTypes[t].Name.Empty(); }

// What the mission checks need from one TAKT.TXT block, added up over its slots by ReadForce. A
// missing or unreadable block leaves everything at zero.
struct Force {
    std::map<int, int> count;  // units by type
    // Units of all types together, compared with the id limits in CheckMission.
    int ids = 0;
    // Cells the ships take up: three ships of a two-cell type and two of a one-cell type make 8.
    // Aircraft and installations add nothing.
    int shipCells = 0;
    bool aircraft = false;
};

class Checker {
public:
    Checker(const std::string& dir, bool pictures, bool setUps) : dir_(dir), pictures_(pictures), setUps_(setUps) {}

    ValidationReport Run() {
        // IsKnownType looks names up in UnitTypes, so the table has to be filled before a force is
        // read.
        InitUnitTypes();
        ReadScenario();
        // The right side of || runs only when the read fails. takt_ is then empty, so the missions
        // go on to report their own blocks as missing.
        ReadWholeFile(Resolve(dir_, "/BAZE/TAKT.TXT"), takt_) || Problem("BAZE/TAKT.TXT is missing");
        CheckCampaigns();
        for (const TScenarioRecord& r : records_)
            if (r.GameKind == 1 || r.GameKind == 2) CheckMission(r);
        // maps_ holds just the maps that CheckMission has asked for, which is why the missions
        // come first. A map that could not be parsed was already reported by Map.
        for (const auto& [n, m] : maps_)
            if (m.ok) CheckMap(n, m);
        CheckOtherFiles();
        if (pictures_) CheckPictures(dir_, report_.problems);
        // Setting the missions up needs every file they read to be sound.
        if (setUps_ && report_.problems.empty()) CheckMissionSetUps(dir_, records_, report_.problems);
        return report_;
    }

private:
    // Returns false so that a call can stand as the right side of || in Run.
    bool Problem(const std::string& text) {
        report_.problems.push_back(text);
        return false;
    }

    void ReadScenario() {
        const std::string path = Resolve(dir_, "/BAZE/SCEN/SCENARIO.FLS");
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (ec) {
            Problem("BAZE/SCEN/SCENARIO.FLS is missing");
            return;
        }
        // Checked before reading so that the typed reads below end exactly at the end of the file.
        // At 260 bytes a record, 520 bytes pass and 521 do not; the largest size accepted is 255 *
        // 260 = 66300.
        if (size % sizeof(TScenarioRecord) != 0 || size == 0 || size / sizeof(TScenarioRecord) > 255) {
            Problem("SCENARIO.FLS: " + std::to_string(size) + " bytes is not a whole number of 260-byte records");
            return;
        }
        FileOf<TScenarioRecord> file(path);
        file.Reset();
        for (long n = 1; !file.Eof(); ++n) {
            TScenarioRecord r;
            file.Read(r);
            if (r.RecordNo != n)
                Problem("SCENARIO.FLS: record " + std::to_string(n) + " holds RecordNo " + std::to_string(r.RecordNo));
            // A record with a wrong number is kept all the same, so the later checks still look at
            // it.
            records_.push_back(r);
        }
        file.Close();
    }

    // The first record with this id decides. If it is of another kind the result is null, even
    // when a later record has the same id. The pointer leads into records_, so it holds only while
    // no record is added.
    const TScenarioRecord* FindPlayable(int id) const {
        for (const TScenarioRecord& r : records_)
            if (r.MissionId == id) return (r.GameKind == 1 || r.GameKind == 2) ? &r : nullptr;
        return nullptr;
    }

    void CheckCampaigns() {
        for (const TScenarioRecord& r : records_) {
            if (r.GameKind != 3) continue;
            // The list ends at the first 0 or after 16 entries; ids behind a 0 are not looked at.
            for (long i = 1; i <= 16 && r.CampaignMissions[i] != 0; ++i) {
                const int id = r.CampaignMissions[i];
                if (FindPlayable(id)) continue;
                const std::string text = "campaign " + std::to_string(r.MissionId) + " lists mission " +
                                         std::to_string(id) + ", which has no record";
                if (id == KnownMissingCampaignId && r.MissionId == KnownMissingCampaign)
                    report_.knownGaps.push_back(text);
                else
                    Problem(text);
            }
        }
    }

    // Loads a map at its first use and keeps the result even when it failed, so a bad file is
    // reported once however many missions use it. The result is never null; callers test ok
    // instead. Entries of a std::map stay in place, so earlier pointers remain valid when more
    // maps are loaded.
    const ParsedMap* Map(int n) {
        auto it = maps_.find(n);
        if (it != maps_.end()) return &it->second;
        char rel[64];
        std::snprintf(rel, sizeof rel, "/BAZE/ZEM/A%d_OST.TXT", n);
        std::string text;
        ParsedMap m;
        if (!ReadWholeFile(Resolve(dir_, rel), text)) {
            m.error = "missing";
            // rel + 9 skips "/BAZE/ZEM", so for map 7 the message reads BAZE/ZEM/A7_OST.TXT.
            Problem(std::string("map ") + std::to_string(n) + ": BAZE/ZEM" + (rel + 9) + " is missing");
        } else {
            m = ParseMapText(text);
            if (!m.ok) Problem("map " + std::to_string(n) + ": " + m.error);
        }
        return &maps_.emplace(n, std::move(m)).first->second;
    }

    // Checks one block and adds it up. After a missing or unreadable block the empty force goes on
    // to the objective check, which may then report ships that are lacking as well.
    Force ReadForce(const std::string& who, int key, bool computer) {
        Force f;
        const TaskForceBlock b = ReadTaskForceBlock(takt_, key);
        if (!b.found) {
            Problem(who + ": TAKT.TXT has no block " + std::to_string(key));
            return f;
        }
        if (!b.error.empty()) {
            Problem(who + ": TAKT.TXT block " + std::to_string(key) + " cannot be read: " + b.error);
            return f;
        }
        bool ended = false;
        for (int s = 0; s < 20; ++s) {
            const TaskForceSlot& slot = b.slots[s];
            const std::string where = who + ", block " + std::to_string(key) + " slot " + std::to_string(s + 1);
            if (slot[0] == 0) {
                // Remembers the first slot without a first type. The player's block may have gaps,
                // but for the computer each filled slot after this one is reported.
                ended = true;
                if (slot[2] != 0 && slot[3] != 0) Problem(where + ": a second type without a first is never made");
                continue;
            }
            if (computer && ended) Problem(where + ": computer groups must fill their slots from slot 1 without gaps");
            int ships = 0;
            for (int half = 0; half < 2; ++half) {
                const int type = slot[half * 2], n = slot[half * 2 + 1];
                // A half with no count or no type adds nothing, and its other number is not
                // checked.
                if (n == 0) continue;
                if (type == 0) continue;
                if (!IsKnownType(type)) Problem(where + ": type " + std::to_string(type) + " is no unit type");
                if (IsInstallation(type)) Problem(where + ": installation " + std::to_string(type) + " would never be placed");
                // Types reported just above are counted too, so the totals show what the file asks
                // for.
                f.count[type] += n;
                f.ids += n;
                if (IsAircraft(type)) f.aircraft = true;
                else if (!IsInstallation(type)) f.shipCells += n * (IsTwoCellType(type) ? 2 : 1);
                // Aircraft count towards the four units of a group although they take no home
                // cells.
                if (!IsInstallation(type)) ships += n;
            }
            if (computer && ships > 4) Problem(where + ": a computer group holds at most four units");
        }
        return f;
    }

    // Uses find because operator[] would add an entry and does not work on a const map.
    static int Count(const Force& f, int type) {
        auto it = f.count.find(type);
        return it == f.count.end() ? 0 : it->second;
    }

    // Kinds 1, 3 and 5 are measured in turns, where fewer is better, so limits of 10, 14 and 20
    // pass. Kinds 2 and 4 are measured in counts, where more is better, so 3, 2 and 1 pass. The
    // switch then tests whether the map and the starting forces can supply what the objective asks
    // for.
    void CheckObjective(const std::string& who, const TScenarioRecord& r, const ParsedMap* m, const Force& player,
                        const Force& computer) {
        const TObjective& o = r.Objective1;
        const std::string what = who + ": objective kind " + std::to_string(o.Kind);
        if (o.Kind == 1 || o.Kind == 3 || o.Kind == 5) {
            // The smallest limits that pass are 1, 2 and 2; equal neighbours are allowed by the
            // next test.
            if (o.MajorLimit < 1 || o.VictoryLimit < 2 || o.MinorLimit < 2)
                Problem(what + ": thresholds too small for the admiral's change");
            if (!(o.MajorLimit <= o.VictoryLimit && o.VictoryLimit <= o.MinorLimit))
                Problem(what + ": turn thresholds must rise from major victory to minor victory");
        }
        if (o.Kind == 2 || o.Kind == 4) {
            if (!(o.MajorLimit >= o.VictoryLimit && o.VictoryLimit >= o.MinorLimit && o.MinorLimit >= 1))
                Problem(what + ": count thresholds must fall from major victory to minor victory, down to at least 1");
            if (o.TurnLimit < 3) Problem(what + ": turn limit below 3 leaves the admiral no turn");
        }
        if (o.Kind == 3 && o.TurnLimit == 1) Problem(what + ": turn limit 1 wraps at the admiral's change");
        // Both counts stay 0 when the map did not load, so kinds 1 and 2 then report missing
        // stations in addition to the map's own problem.
        int playerMajors = 0, computerMajors = 0;
        if (m && m->ok)
            for (const MapStation& s : m->stations) {
                if (s.code == 1) ++playerMajors;
                if (s.code == 2) ++computerMajors;
            }
        switch (o.Kind) {
            case 1:
                if (computerMajors == 0) Problem(what + ": the map has no computer major station to conquer");
                break;
            case 2:
                // At least one station is required, even if MajorLimit is 0.
                if (playerMajors < std::max<int>(1, o.MajorLimit))
                    Problem(what + ": the map has " + std::to_string(playerMajors) + " player major stations, fewer than " +
                            std::to_string(o.MajorLimit));
                break;
            case 3:
                if (o.UnitCount < 1 || Count(computer, o.UnitType) < o.UnitCount)
                    Problem(what + ": the computer's force has " + std::to_string(Count(computer, o.UnitType)) +
                            " of type " + std::to_string(o.UnitType) + ", the objective asks for " +
                            std::to_string(o.UnitCount));
                break;
            case 4:
                // TargetObject counts the stations from 1, in the order of the map's list.
                if (!m || !m->ok || o.TargetObject < 1 || o.TargetObject > static_cast<int>(m->stations.size()))
                    Problem(what + ": target station " + std::to_string(o.TargetObject) + " is not on the map");
                if (Count(player, o.UnitType) < std::max<int>(1, o.MajorLimit))
                    Problem(what + ": the player's force has " + std::to_string(Count(player, o.UnitType)) +
                            " ships of type " + std::to_string(o.UnitType) + " to escort");
                break;
            default:
                break;
        }
    }

    // A side with aircraft needs a station of its own with a base cell.
    bool SideHasAirBase(const ParsedMap& m, bool player) const {
        for (const MapStation& s : m.stations) {
            // Codes 1 and 3 belong to the player, 2 and 4 to the computer. The objective check
            // counts only 1 and 2, the major stations.
            const bool own = player ? (s.code == 1 || s.code == 3) : (s.code == 2 || s.code == 4);
            if (own && BaseCellsNear(m, s) > 0) return true;
        }
        return false;
    }

    // Counts the object cells that are not dark in the 7 by 7 block around the station, 49 cells
    // or fewer at the map's edge. The callers only ask whether there is at least one.
    static int BaseCellsNear(const ParsedMap& m, const MapStation& s) {
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (m.inside(s.x + dx, s.y + dy)) {
                    const MapCellInfo& c = m.at(s.x + dx, s.y + dy);
                    if (c.object && !c.dark) ++n;
                }
        return n;
    }

    static int MinedCells(const ParsedMap& m) {
        int n = 0;
        for (const MapCellInfo& c : m.cells)
            if (c.object && c.objectNo == 59) ++n;
        return n;
    }

    void CheckMission(const TScenarioRecord& r) {
        const std::string who = "record " + std::to_string(r.RecordNo) + " (" + r.Name.str() + ")";
        if (r.NameSet < 1 || r.NameSet > 15) Problem(who + ": name set " + std::to_string(r.NameSet) + " is not 1..15");
        if (r.PlayerNation < 1 || r.PlayerNation > 12 || r.EnemyNation < 1 || r.EnemyNation > 12)
            Problem(who + ": nations must be 1..12");
        else if (SideClass(r.PlayerNation, r.PlayerNation, r.EnemyNation) ==
                 SideClass(r.EnemyNation, r.PlayerNation, r.EnemyNation))
            Problem(who + ": both nations start on the same side of the map");
        const ParsedMap* m = Map(r.MapNo);
        if (m->ok && pictures_) {
            const std::string sheet = "/BMP/ssMR_ZEM" + std::to_string(m->terrain) + ".BMP";
            if (!fs::exists(Resolve(dir_, sheet))) Problem(who + ": the map's terrain sheet BMP" + sheet.substr(4) + " is missing");
        }
        // The keys are the ones MakeTaskForceText writes: the mission's id for the player and the
        // next number for the computer.
        const Force player = ReadForce(who + ", player", r.MissionId, false);
        const Force computer = ReadForce(who + ", computer", r.MissionId + 1, true);
        if (player.ids > 89) Problem(who + ": the player's force has " + std::to_string(player.ids) + " units, at most 89");
        if (player.shipCells > HomeCellsPerSide || computer.shipCells > HomeCellsPerSide)
            Problem(who + ": more ships than the home zones can take");
        int defences = 0;
        if (m->ok) {
            // Integer division: 0 gives no defences, 1 to 99 give one for each station, 100 to 199
            // two, and 250 gives 3.
            const int perObject = r.ObjectDefences == 0 ? 0 : r.ObjectDefences / 100 + 1;
            for (const MapStation& s : m->stations)
                if (s.code == 2 || s.code == 4) defences += perObject;
            // With a percentage above 0 each cell of object 59 is counted as if it got a defence,
            // so the sum is the worst case.
            if (r.FieldDefences59Percent > 0) defences += MinedCells(*m);
        }
        // For example, 20 units, four computer stations with 3 defences each and 30 cells of
        // object 59 need up to 62 ids, which passes.
        if (computer.ids + defences > 99)
            Problem(who + ": the computer's force and its defences need up to " + std::to_string(computer.ids + defences) +
                    " ids, at most 99");
        CheckObjective(who, r, m, player, computer);
        if (m->ok) {
            if (player.aircraft && !SideHasAirBase(*m, true)) Problem(who + ": the player's aircraft have no base");
            if (computer.aircraft && !SideHasAirBase(*m, false)) Problem(who + ": the computer's aircraft have no base");
        }
        // Units on given cells: each needs a unit of its type in the force and an open cell.
        std::map<int, int> wanted;
        for (long i = 1; i <= 15; ++i) {
            const TFixedPosition& p = r.FixedPositions[i];
            // X = 0 marks an unused entry. The loop goes on to the end, so gaps between entries
            // are allowed.
            if (p.X == 0) continue;
            // Counts the positions of a type as it goes: with two units of type 43 in the force,
            // the third position for 43 is the first to be reported.
            if (++wanted[p.Type] > Count(player, p.Type))
                Problem(who + ": fixed position " + std::to_string(i) + " wants type " + std::to_string(p.Type) +
                        ", which the player's force lacks");
            if (m->ok && (!m->inside(p.X, p.Y) || m->at(p.X, p.Y).object))
                Problem(who + ": fixed position " + std::to_string(i) + " is off the map or on an object");
        }
    }

    // The map shows label t as the name of place t, and the messages call
    // station k by place k while k is within the label count: so label t
    // must stand beside station t, and each station so named shows its
    // label, or a player looks for a name in empty space.
    void CheckNameLabels(const std::string& who, const ParsedMap& m) {
        const int stations = static_cast<int>(m.stations.size());
        auto beside = [&](int k, int x, int y) {
            const MapStation& s = m.stations[k - 1];
            return std::max(std::abs(s.x - x), std::abs(s.y - y)) <= 1;
        };
        std::set<int> shown;
        for (int y = 1; y <= m.height; ++y)
            for (int x = 1; x <= m.width; ++x) {
                const int t = m.at(x, y).planet;
                if (t == 0) continue;
                const std::string label = who + ": name label " + std::to_string(t) + " at " + std::to_string(x) +
                                          "," + std::to_string(y);
                if (t > stations)
                    Problem(label + " stands on no station (the map has " + std::to_string(stations) + ")");
                else if (!beside(t, x, y))
                    Problem(label + " does not stand beside station " + std::to_string(t));
                else
                    shown.insert(t);
            }
        for (int k = 1; k <= std::min({stations, m.planetCount, 20}); ++k)
            if (!shown.count(k)) Problem(who + ": station " + std::to_string(k) + " shows no name label beside it");
    }

    void CheckMap(int n, const ParsedMap& m) {
        const std::string who = "map " + std::to_string(n);
        if (m.width < 14 || m.height < 14) Problem(who + ": sides must be at least 14");
        if (!IsPreviewWidth(m.width)) Problem(who + ": width " + std::to_string(m.width) + " cannot be previewed");
        if (m.stations.size() > 25) Problem(who + ": more than 25 stations");
        if (m.planetCount < static_cast<int>(m.stations.size())) Problem(who + ": fewer planet labels than stations");
        for (const MapStation& s : m.stations)
            if (!m.inside(s.x, s.y)) Problem(who + ": a station lies off the map");
        CheckNameLabels(who, m);

        std::map<int, const MapZoneLine*> zones;
        int last = 0;
        for (const MapZoneLine& z : m.zones) {
            if (z.n <= last) Problem(who + ": zone lines must ascend (zone " + std::to_string(z.n) + ")");
            if (z.n > 25) Problem(who + ": zone " + std::to_string(z.n) + " is beyond the table");
            last = z.n;
            zones[z.n] = &z;
        }
        // Home zones: one per side value, at an edge, facing inward, on open space.
        std::vector<MapCell> starts;
        for (int side = 1; side <= 4; ++side) {
            const MapZoneLine* home = nullptr;
            for (int z = 1; z <= 4; ++z)
                if (zones.count(z) && zones[z]->side == side) home = zones[z];
            if (!home) {
                Problem(who + ": no home zone for side " + std::to_string(side));
                continue;
            }
            if (home->size != 0 && home->size != 4) Problem(who + ": home zone heading must be 0 or 4");
            bool open = home->x >= 1 && home->y >= 1 && home->x + 5 <= m.width && home->y + 5 <= m.height;
            for (int y = home->y; open && y < home->y + 6; ++y)
                for (int x = home->x; x < home->x + 6; ++x)
                    if (m.at(x, y).object || m.at(x, y).station) open = false;
            if (!open) Problem(who + ": home zone " + std::to_string(home->n) + " is not a free 6x6 block on the map");
            else starts.push_back({home->x, home->y});
        }
        // Mission zones: station zones carry their station, the others are
        // reachable from the home zones through the links.
        std::set<int> stationsWithZone;
        for (const MapZoneLine& z : m.zones) {
            if (z.n < 5) continue;
            if (z.size == 0 || z.size % 6 != 0) Problem(who + ": zone " + std::to_string(z.n) + " size must be a multiple of 6");
            if (z.size == 6) {
                if (z.object < 1 || z.object > static_cast<int>(m.stations.size()))
                    Problem(who + ": station zone " + std::to_string(z.n) + " names no station");
                else
                    stationsWithZone.insert(z.object);
            }
            for (int l : z.links)
                if (l != 0 && !zones.count(l)) Problem(who + ": zone " + std::to_string(z.n) + " links to a missing zone");
        }
        for (std::size_t k = 1; k <= m.stations.size(); ++k)
            if (!stationsWithZone.count(static_cast<int>(k)))
                Problem(who + ": station " + std::to_string(k) + " has no defence zone");
        std::set<int> linked;
        std::deque<int> queue = {1, 2, 3, 4};
        while (!queue.empty()) {
            const int z = queue.front();
            queue.pop_front();
            if (!zones.count(z)) continue;
            for (int l : zones[z]->links)
                if (l >= 5 && zones.count(l) && zones[l]->size != 6 && linked.insert(l).second) queue.push_back(l);
        }
        for (const MapZoneLine& z : m.zones)
            if (z.n >= 5 && z.size != 6 && !linked.count(z.n))
                Problem(who + ": open zone " + std::to_string(z.n) + " is not linked from the home zones");
        if (linked.empty()) Problem(who + ": the home zones link to no open zone");

        // Ships reach every station; every station has rock cells for bases.
        std::vector<std::uint8_t> seen(m.cells.size(), 0);
        std::deque<MapCell> cells(starts.begin(), starts.end());
        for (const MapCell& c : starts) seen[(c.y - 1) * m.width + (c.x - 1)] = 1;
        while (!cells.empty()) {
            const MapCell c = cells.front();
            cells.pop_front();
            const int nx[4] = {c.x - 1, c.x + 1, c.x, c.x}, ny[4] = {c.y, c.y, c.y - 1, c.y + 1};
            for (int d = 0; d < 4; ++d) {
                if (!m.inside(nx[d], ny[d]) || m.at(nx[d], ny[d]).object) continue;
                const int i = (ny[d] - 1) * m.width + (nx[d] - 1);
                if (seen[i]) continue;
                seen[i] = 1;
                cells.push_back({nx[d], ny[d]});
            }
        }
        for (std::size_t k = 0; k < m.stations.size(); ++k) {
            const MapStation& s = m.stations[k];
            if (!m.inside(s.x, s.y)) continue;
            if (!seen[(s.y - 1) * m.width + (s.x - 1)])
                Problem(who + ": ships cannot reach station " + std::to_string(k + 1));
            if (BaseCellsNear(m, s) == 0)
                Problem(who + ": station " + std::to_string(k + 1) + " has no light object cell within 3");
        }
    }

    void CheckOtherFiles() {
        for (int n = 1; n <= 12; ++n) {
            const std::string rel = "/BAZE/IME/F30_N" + NationFileCodes()[n - 1] + ".TXT";
            std::string text;
            if (!ReadWholeFile(Resolve(dir_, rel), text)) {
                Problem(rel.substr(1) + " is missing");
                continue;
            }
            // Holds the number found in the first four characters of each line. A line that does
            // not start with a number adds a 0. Only the presence of a block's key is tested, not
            // the names under it.
            std::set<int> heads;
            std::istringstream lines(text);
            std::string line;
            while (std::getline(lines, line)) heads.insert(std::atoi(line.substr(0, 4).c_str()));
            for (int key : NameClassKeys())
                if (!heads.count(key)) Problem(rel.substr(1) + " has no block " + std::to_string(key));
        }
        // Presence is enough for these files; their content is not read.
        for (const char* rel : {"/BAZE/LEVEL.TXT", "/BAZE/RANK/1RANK.TXT", "/help/help.htm", "/BIN/AUT/tavrelin.bat"})
            if (!fs::exists(Resolve(dir_, rel))) Problem(std::string(rel + 1) + " is missing");
        for (int n = 1; n <= 3; ++n) {
            std::error_code ec;
            const std::string path = Resolve(dir_, "/BAZE/SK" + std::to_string(n) + ".OBJ");
            // A missing file makes file_size return its error value, which is not 780, so a
            // missing file and one of the wrong size give the same message.
            if (fs::file_size(path, ec) != 15 * 52 || ec) Problem("BAZE/SK" + std::to_string(n) + ".OBJ must hold 780 bytes");
        }
        // A plain file called SAVE fails this test too.
        if (!fs::is_directory(Resolve(dir_, "/SAVE"))) Problem("SAVE/ is missing");
    }

    std::string dir_;
    bool pictures_;
    bool setUps_;
    ValidationReport report_;
    // In file order, so record n stands at index n - 1. It must not grow after ReadScenario, since
    // FindPlayable returns pointers into it.
    std::vector<TScenarioRecord> records_;
    // The whole task-force text; each ReadForce call searches it from the beginning.
    std::string takt_;
    std::map<int, ParsedMap> maps_;
};

}  // namespace

// Makes a new Checker for each call, so findings and loaded maps do not carry over from one folder
// to the next.
ValidationReport ValidateDataSet(const std::string& gameDir, bool checkPictures, bool checkSetUps) {
    return Checker(gameDir, checkPictures, checkSetUps).Run();
}
