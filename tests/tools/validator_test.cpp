// The validator refuses a data set that breaks any one consistency rule.
#include "tools/validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/scenario.h"
#include "platform/rtl/typed_file.h"
#include "tools/text_files.h"
#include "tools_test_support.h"

using namespace tools_test;
namespace fs = std::filesystem;

namespace {

// Proves the validator from both sides: the generated data set and a good fixture map must pass,
// and then a table of cases breaks one rule after another and looks for the matching message. A
// case spoils its own copy of the base set by editing a scenario record, changing text in
// TAKT.TXT, swapping the file of map 80, or removing or overwriting a file. The order is copy,
// spoil, validate, and the shared base set itself must stay unchanged.
void EditRecord(const std::string& dir, long n, const std::function<void(TScenarioRecord&)>& edit) {
    FileOf<TScenarioRecord> file(dir + "/BAZE/SCEN/SCENARIO.FLS");
    file.Reset();
    file.Seek(n - 1);
    TScenarioRecord r;
    file.Read(r);
    edit(r);
    // Reading moves the file on to the next record, so the position must be set back; without this
    // an edit of record 5 would overwrite record 6.
    file.Seek(n - 1);
    file.Write(r);
    file.Close();
}

// Replaces the first match only, so the text to find must be specific: the newline in front of "65
// computer" keeps it from matching inside a longer number such as 165. A missing text fails the
// test by name, but ASSERT leaves just this helper and the caller carries on.
void ReplaceInFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadBytes(path);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteBytes(path, text);
}

// The small fixture maps stand in for map 80, which only "Orbital Shield"
// (record 21: conquer, the player has a fighter) uses.
void UseFixtureMap(const std::string& dir, const std::string& fixture) {
    // The copied set already has a file for map 80, and copy_file reports an error for an existing
    // target unless overwriting is asked for.
    fs::copy_file(std::string(ORVANTA_FIXTURES) + "/tools/" + fixture, dir + "/BAZE/ZEM/A80_OST.TXT",
                  fs::copy_options::overwrite_existing);
}

// The first line of a task-force block: its key line.
std::string BlockLine(const std::string& dir, int key) {
    const std::string text = ReadBytes(dir + "/BAZE/TAKT.TXT");
    const std::string head = std::to_string(key) + " ";
    // The last line that starts with the key and a space is taken, which passes over earlier lines
    // that happen to begin with the same number.
    std::size_t at = text.rfind("\n" + head);
    // The search starts one past the newline just matched, or it would find that one again; at
    // then marks the end of the heading.
    at = text.find('\n', at + 1);
    // Returns the line after the heading, without its newline. If the file ends there, find gives
    // npos and substr cuts the length to what is left.
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The spoil function gets the folder of the copy, and expected is a piece of the message rather
// than all of it. The pictures flag is off by default because the base set is made without
// pictures.
struct BadCase {
    const char* name;
    std::function<void(const std::string&)> spoil;
    const char* expected;
    bool pictures = false;
};

std::string Joined(const ValidationReport& r) {
    std::string s;
    for (const std::string& p : r.problems) s += p + "\n";
    return s;
}

const std::string TaktPath(const std::string& dir) { return dir + "/BAZE/TAKT.TXT"; }

}  // namespace

TEST(Validator, TheGeneratedSetAndTheGoodFixturePass) {
    const ValidationReport report = ValidateDataSet(BaseDataSet(), false);
    EXPECT_TRUE(report.Ok()) << Joined(report);
    // A known gap is listed apart from the problems and does not make Ok() false, so the set
    // passes with this one present.
    ASSERT_EQ(report.knownGaps.size(), 1u);
    EXPECT_NE(report.knownGaps[0].find("campaign 240 lists mission 50"), std::string::npos);

    TempDir dir("validator_fixture");
    fs::copy(BaseDataSet(), dir.str(), fs::copy_options::recursive);
    // Shows that swapping the map does no harm in itself, so a failure with another fixture comes
    // from what is wrong in that fixture.
    UseFixtureMap(dir.str(), "map_good.txt");
    const ValidationReport fixture = ValidateDataSet(dir.str(), false);
    EXPECT_TRUE(fixture.Ok()) << Joined(fixture);
}

TEST(Validator, RefusesEachBrokenRule) {
    const std::vector<BadCase> cases = {
        {"record number", [](const std::string& d) { EditRecord(d, 5, [](TScenarioRecord& r) { r.RecordNo = 9; }); },
         "record 5 holds RecordNo 9"},
        {"campaign entry", [](const std::string& d) { EditRecord(d, 49, [](TScenarioRecord& r) { r.CampaignMissions[2] = 98; }); },
         "campaign 242 lists mission 98"},
        {"map file", [](const std::string& d) { fs::remove(d + "/BAZE/ZEM/A31_OST.TXT"); }, "A31_OST.TXT is missing"},
        {"terrain sheet", [](const std::string& d) { UseFixtureMap(d, "map_no_terrain_sheet.txt"); }, "terrain sheet", true},
        {"truncated map", [](const std::string& d) { UseFixtureMap(d, "map_truncated.txt"); }, "ends early"},
        {"task force block", [](const std::string& d) { ReplaceInFile(TaktPath(d), "\n65 computer", "\n99965 computer"); },
         "no block 65"},
        {"map width", [](const std::string& d) { UseFixtureMap(d, "map_narrow.txt"); }, "cannot be previewed"},
        {"map height", [](const std::string& d) { UseFixtureMap(d, "map_short.txt"); }, "at least 14"},
        {"conquer without target", [](const std::string& d) { UseFixtureMap(d, "map_no_computer_major.txt"); },
         "no computer major station"},
        {"defend too few", [](const std::string& d) {
             EditRecord(d, 4, [](TScenarioRecord& r) { r.Objective1.MajorLimit = 8; r.Objective1.VictoryLimit = 7; });
         }, "player major stations"},
        {"eliminate too many", [](const std::string& d) { EditRecord(d, 3, [](TScenarioRecord& r) { r.Objective1.UnitCount = 50; }); },
         "asks for 50"},
        {"escort target", [](const std::string& d) { EditRecord(d, 9, [](TScenarioRecord& r) { r.Objective1.TargetObject = 30; }); },
         "target station 30"},
        {"escort ships", [](const std::string& d) { EditRecord(d, 9, [](TScenarioRecord& r) { r.Objective1.UnitType = 8; }); },
         "to escort"},
        {"threshold order", [](const std::string& d) { EditRecord(d, 21, [](TScenarioRecord& r) { r.Objective1.MajorLimit = 20; }); },
         "must rise"},
        {"aircraft base", [](const std::string& d) { UseFixtureMap(d, "map_no_player_station.txt"); },
         "player's aircraft have no base"},
        {"station reach", [](const std::string& d) { UseFixtureMap(d, "map_enclosed_station.txt"); }, "cannot reach station 2"},
        {"station base cells", [](const std::string& d) { UseFixtureMap(d, "map_no_base_cells.txt"); },
         "station 2 has no light object cell"},
        {"dark base cells", [](const std::string& d) { UseFixtureMap(d, "map_dark_base_only.txt"); },
         "station 2 has no light object cell"},
        {"home side", [](const std::string& d) { UseFixtureMap(d, "map_missing_home_side.txt"); }, "no home zone for side 4"},
        {"home heading", [](const std::string& d) { UseFixtureMap(d, "map_bad_heading.txt"); }, "heading must be 0 or 4"},
        {"home block", [](const std::string& d) { UseFixtureMap(d, "map_home_blocked.txt"); }, "not a free 6x6 block"},
        {"values far off the map", [](const std::string& d) { UseFixtureMap(d, "map_far_values.txt"); },
         "a station lies off the map"},
        {"nations", [](const std::string& d) { EditRecord(d, 21, [](TScenarioRecord& r) { r.EnemyNation = 3; }); }, "same side"},
        {"zone order", [](const std::string& d) { UseFixtureMap(d, "map_zones_descending.txt"); }, "must ascend"},
        {"station zone", [](const std::string& d) { UseFixtureMap(d, "map_station_zone_without_station.txt"); }, "names no station"},
        {"zone links", [](const std::string& d) { UseFixtureMap(d, "map_unlinked_zone.txt"); }, "not linked from the home zones"},
        {"planet labels", [](const std::string& d) { UseFixtureMap(d, "map_few_planets.txt"); }, "fewer planet labels"},
        {"name label in open space", [](const std::string& d) { UseFixtureMap(d, "map_label_in_space.txt"); },
         "name label 3 at 18,22 stands on no station"},
        {"name labels swapped", [](const std::string& d) { UseFixtureMap(d, "map_labels_swapped.txt"); },
         "name label 1 at 27,16 does not stand beside station 1"},
        {"name label astray", [](const std::string& d) { UseFixtureMap(d, "map_label_astray.txt"); },
         "name label 1 at 12,16 does not stand beside station 1"},
        {"station without its label", [](const std::string& d) { UseFixtureMap(d, "map_labels_swapped.txt"); },
         "station 2 shows no name label"},
        {"name set", [](const std::string& d) { EditRecord(d, 21, [](TScenarioRecord& r) { r.NameSet = 0; }); }, "name set 0"},
        {"fixed type", [](const std::string& d) { EditRecord(d, 1, [](TScenarioRecord& r) { r.FixedPositions[1].Type = 99; }); },
         "lacks"},
        {"computer ids", [](const std::string& d) { EditRecord(d, 12, [](TScenarioRecord& r) { r.ObjectDefences = 5000; }); },
         "at most 99"},
        {"player ids", [](const std::string& d) {
             std::string many = "0 2 45 3 45";
             for (int i = 0; i < 76; ++i) many += " 0";
             ReplaceInFile(TaktPath(d), BlockLine(d, 62), many);
         }, "at most 89"},
        {"group size", [](const std::string& d) { ReplaceInFile(TaktPath(d), BlockLine(d, 91), "0 13 5" + BlockLine(d, 91).substr(6)); },
         "at most four units"},
        {"installation", [](const std::string& d) { ReplaceInFile(TaktPath(d), BlockLine(d, 91), "0 100 3" + BlockLine(d, 91).substr(6)); },
         "would never be placed"},
        {"unknown type", [](const std::string& d) { ReplaceInFile(TaktPath(d), BlockLine(d, 91), "0 11 3" + BlockLine(d, 91).substr(6)); },
         "is no unit type"},
        {"group gap", [](const std::string& d) { ReplaceInFile(TaktPath(d), BlockLine(d, 91), "0 0 3" + BlockLine(d, 91).substr(6)); },
         "without gaps"},
        {"hall of fame", [](const std::string& d) { WriteBytes(d + "/BAZE/SK3.OBJ", "short"); }, "780 bytes"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("validator_bad");
        fs::copy(BaseDataSet(), dir.str(), fs::copy_options::recursive);
        c.spoil(dir.str());
        const ValidationReport report = ValidateDataSet(dir.str(), c.pictures);
        EXPECT_FALSE(report.Ok());
        EXPECT_NE(Joined(report).find(c.expected), std::string::npos) << Joined(report);
    }
}
