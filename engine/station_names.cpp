/*
 * Finds the built-in name of a place and builds the text shown for a station. FormatObjectName
 * takes the station from Objects, asks GetObjectNames for its name in the mission's set and falls
 * back to the cell's coordinates when there is none. Both depend on MissionRecord.NameSet, so the
 * mission must be loaded first.
 */
#include "engine/station_names.h"

#include "engine/map.h"
#include "engine/scenario.h"

namespace {

// An unused place has either empty strings, like the last two of set 8, or null pointers, as in
// sets 16 and 17, whose empty braces zero every entry.
struct Place {
    const char* name;
    const char* kind;
};

// Sets 16 and 17 are empty.
constexpr Place kPlaces[NameSetCount][PlacesPerSet] = {
    {{"Alpha", "Station"}, {"Bravo", "Station"}, {"Charlie", "Station"}, {"Delta", "Station"},
     {"Echo", "Station"}, {"Baker", "Station"}, {"Fox", "Station"}, {"Golf", "Station"},
     {"Lima", "Station"}, {"King", "Station"}},
    {{"Fox", "Station"}, {"Golf", "Station"}, {"Hotel", "Station"}, {"India", "Station"},
     {"Juliet", "Station"}, {"Jig", "Station"}, {"Lima", "Station"}, {"King", "Station"},
     {"Victor", "Station"}, {"Whiskey", "Station"}},
    {{"Lima", "Station"}, {"King", "Station"}, {"Nan", "Station"}, {"Mike", "Station"},
     {"Oscar", "Station"}, {"Papa", "Station"}, {"Queen", "Station"}, {"Romeo", "Station"},
     {"Sugar", "Station"}, {"Tango", "Station"}},
    {{"Queen", "Station"}, {"Romeo", "Station"}, {"Roger", "Station"}, {"Sierra", "Station"},
     {"Victor", "Station"}, {"Whiskey", "Station"}, {"Yankee", "Station"}, {"Zulu", "Station"},
     {"Uncle", "Station"}, {"Zebra", "Station"}},
    {{"Alabama", ""}, {"New Alaska", ""}, {"Arkansas", ""}, {"Space Dakota", ""}, {"Michigan", ""},
     {"Minnesota", ""}, {"Missouri", ""}, {"Montana", ""}, {"Nebraska", ""}, {"Nevada", ""}},
    {{"Ohio", "Station"}, {"Kentucky", "Station"}, {"New Idaho", "Station"}, {"Louisiana", "Station"},
     {"Oklahoma", "Station"}, {"Oregon", "Station"}, {"Delaware", "Station"}, {"Florida", "Station"},
     {"Georgia", "Station"}, {"Hawaii", "Station"}},
    {{"Illinois", ""}, {"Indiana", ""}, {"New Iowa", ""}, {"Kansas", ""}, {"New Maine", ""},
     {"Maryland", ""}, {"Colorado", ""}, {"Vermont", ""}, {"New Texas", ""}, {"New Utah", ""}},
    {{"Vegas", ""}, {"New", "Miami"}, {"New", "Jersey"}, {"Blue", "Texax"}, {"Elba", ""},
     {"Leipzig", ""}, {"Berlin", ""}, {"Munich", ""}, {"", ""}, {"", ""}},
    {{"Vega", ""}, {"Sirius", ""}, {"Gemini", ""}, {"Ripley", ""}, {"", ""}, {"", ""}, {"", ""},
     {"", ""}, {"", ""}, {"", ""}},
    {{"Aachen", "Station"}, {"Kiel", "Station"}, {"Mainz", "Station"}, {"Bochum", "Station"},
     {"Bayern", "Station"}, {"Cologne", "Station"}, {"Erfurt", "Station"}, {"Munster", "Station"},
     {"Kassel", "Station"}, {"Potsdam", "Station"}},
    {{"Freiburg", ""}, {"Furth", ""}, {"Hessen", ""}, {"Munich", ""}, {"Sachsen", ""}, {"Siegen", ""},
     {"Ulm", ""}, {"Donau", ""}, {"Lubeck", ""}, {"Altena", ""}},
    {{"Veneto", "Station"}, {"Milano", "Station"}, {"Puglia", "Station"}, {"Monza", "Station"},
     {"Bari", "Station"}, {"Napoli", "Station"}, {"Lazio", "Station"}, {"Ancona", "Station"},
     {"Torino", "Station"}, {"Lecco", "Station"}},
    {{"Genova", "Station"}, {"Modena", "Station"}, {"Ferrara", "Station"}, {"Aoste", "Station"},
     {"Varese", "Station"}, {"Rimini", "Station"}, {"Bologna", "Station"}, {"Roma", "Station"},
     {"Como", "Station"}, {"Parma", "Station"}},
    {{"Lenin-", "grad"}, {"Riga", ""}, {"Smolensk", ""}, {"Moscow", ""}, {"Ural", ""}, {"Minsk", ""},
     {"Lavov", ""}, {"Kerch", ""}, {"Kiev", ""}, {"Stalin-", "grad"}},
    {{"Tokio", "Station"}, {"Osaka", "Station"}, {"Kyuto", "Station"}, {"Narita", "Station"},
     {"Beeing", "Station"}, {"Macao", "Station"}, {"Hong", "Station"}, {"Toyota", "Station"},
     {"Mazda", "Station"}, {"Sanio", "Station"}},
    {},
    {},
};

// A station at X 12, Y 7 with the plain prefix becomes "Station 12-7".
std::string CellName(const std::string& prefix, const TMapObject& o) {
    return prefix + std::to_string(o.X) + "-" + std::to_string(o.Y);
}

}  // namespace

void GetObjectNames(std::uint8_t k, std::string& name, std::string& kind) {
    // Cleared before the checks, so the caller's old text never survives an early return.
    name.clear();
    kind.clear();
    const int set = MissionRecord.NameSet;
    // Sets and places count from 1; 0 is refused here because the subtraction below would turn it
    // into index -1.
    if (k < 1 || k > PlacesPerSet || set < 1 || set > NameSetCount) return;
    // Set 3, place 1 reads kPlaces[2][0], which is "Lima".
    const Place& p = kPlaces[set - 1][k - 1];
    // Assigning a null pointer to a std::string is undefined, and the entries of sets 16 and 17
    // are null, so both fields are tested.
    if (p.name) name = p.name;
    if (p.kind) kind = p.kind;
}

std::string FormatObjectName(std::uint8_t k) {
    // Read before any check on k, so k must be a valid index of Objects; the tests below only
    // choose the wording.
    const TMapObject& o = Objects[k];
    const std::string prefix = o.Kind == 1 ? "Major Station " : "Station ";
    if (k > PlanetCount) return CellName(prefix, o);
    std::string name, kind;
    GetObjectNames(k, name, kind);
    // Catches unnamed places, an unknown set and any k above 10, since GetObjectNames leaves the
    // name empty for all of them.
    if (name.empty()) return CellName(prefix, o);
    // The prefix already says "Station", so this kind is dropped: "Ohio" gives "Station Ohio", not
    // "Station Ohio Station".
    if (kind == "Station") return prefix + name;
    // Here kind is the second half of the name: "New" and "Miami" give "Station New Miami". The
    // space is added for an empty kind too, so "Vegas" yields "Station Vegas " with a space at the
    // end, which matters when comparing the text.
    return prefix + name + " " + kind;
}
