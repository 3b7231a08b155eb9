// The generated game folder: the engine reads every map, the task forces
// and name files hold what the game looks up, and the maker is repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/scenario.h"
#include "engine/scenario_builder.h"
#include "engine/unit_types.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/text_file.h"
#include "tools/art.h"
#include "tools/maps.h"
#include "tools/names.h"
#include "tools/task_forces.h"
#include "tools/text_files.h"
#include "tools/validator.h"
#include "tools_test_support.h"

using namespace tools_test;
namespace fs = std::filesystem;

// Each map is read twice, by the engine's loader into the game's globals and by the tools' parser
// into m, and the two results must agree.
TEST(DataSet, EveryMapLoadsWithTheEngineLoader) {
    const std::string dir = BaseDataSet();
    ScopedGamePath path(dir);
    FillScenarioTable();
    std::set<int> seen;
    for (int n = 1; n <= 47; ++n) {
        const TScenarioRecord& r = ScenarioTable[n];
        // A fresh recorder for every mission, so a message found below belongs to this map alone.
        ScopedRecordingDialogs dialogs;
        LoadMission(static_cast<std::uint8_t>(n));
        ResetGameState();
        LoadMapFile(r.MapNo);
        // The text after << is evaluated only when the check fails, which is when shown has a
        // first element to print.
        EXPECT_TRUE(dialogs.dialogs.shown.empty()) << "map " << r.MapNo << ": " << dialogs.dialogs.shown[0].text;
        const ParsedMap m = ParseMapText(ReadBytes(MapFilePath(r.MapNo)));
        ASSERT_TRUE(m.ok) << m.error;
        EXPECT_EQ(MapWidth, m.width);
        EXPECT_EQ(MapHeight, m.height);
        EXPECT_EQ(TerrainSet, m.terrain);
        EXPECT_EQ(Objects.Count, m.stations.size()) << "map " << r.MapNo;
        EXPECT_EQ(PlanetCount, m.planetCount);
        // Zone numbers up to 4 are not mission zones: if the last zone in the file is number 7,
        // the engine must count 3.
        EXPECT_EQ(MissionZoneCount, m.zones.back().n - 4);
        // Every station knows its defence zone once the map is read.
        for (std::size_t k = 1; k <= m.stations.size(); ++k) EXPECT_NE(Objects[k].Zone, 0) << r.MapNo;
        seen.insert(r.MapNo);
    }
    // 47 missions share 28 maps, so a set is needed to count each map once.
    EXPECT_EQ(seen.size(), 28u);
    EXPECT_EQ(MapPlans().size(), 28u);
}

// The map draws ground tile t as the name of place t, and the messages call
// station k by place k: on every mission's map each name stands beside the
// station it names, and every station shows its own.
TEST(DataSet, EveryNameOnAMapStandsBesideTheStationItNames) {
    ScopedGamePath path(BaseDataSet());
    FillScenarioTable();
    for (int n = 1; n <= 47; ++n) {
        const TScenarioRecord& r = ScenarioTable[n];
        ScopedRecordingDialogs dialogs;
        LoadMission(static_cast<std::uint8_t>(n));
        ResetGameState();
        LoadMapFile(r.MapNo);
        std::set<long> labelled;
        for (int y = 1; y <= MapHeight; ++y)
            for (int x = 1; x <= MapWidth; ++x) {
                const long t = Map[x][y] / 100;
                if (t < 1 || t > 20) continue;
                ASSERT_LE(t, static_cast<long>(Objects.Count))
                    << "map " << r.MapNo << ": the name of place " << t << " at " << x << "," << y << " names no station";
                EXPECT_LE(std::max(std::abs(Objects[t].X - x), std::abs(Objects[t].Y - y)), 1)
                    << "map " << r.MapNo << ": name " << t << " at " << x << "," << y;
                labelled.insert(t);
            }
        EXPECT_EQ(labelled.size(), Objects.Count) << "map " << r.MapNo;
        EXPECT_EQ(PlanetCount, Objects.Count) << "map " << r.MapNo;
    }
}

TEST(DataSet, TaskForcesFitTheIdLimitsAndUseKnownTypes) {
    const std::string dir = BaseDataSet();
    InitUnitTypes();
    FillScenarioTable();
    const std::string takt = ReadBytes(dir + "/BAZE/TAKT.TXT");
    std::istringstream lines(takt);
    std::string line;
    std::set<int> keys;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        ASSERT_FALSE(line.empty()) << "blank line " << lineNo;
        const int first = std::atoi(line.c_str());
        // Key lines and data lines alternate; data lines open with 0.
        if (lineNo % 2 == 1) {
            EXPECT_TRUE(keys.insert(first).second) << "key " << first << " twice";
        } else {
            EXPECT_EQ(first, 0) << "line " << lineNo;
        }
    }
    for (int n = 1; n <= 47; ++n) {
        const TScenarioRecord& r = ScenarioTable[n];
        for (int side = 0; side < 2; ++side) {
            // A mission owns two consecutive keys, its MissionId for side 0 and the next number
            // for side 1. A mission with id 20 therefore needs blocks 20 and 21.
            const TaskForceBlock b = ReadTaskForceBlock(takt, r.MissionId + side);
            ASSERT_TRUE(b.found) << r.MissionId + side;
            int units = 0;
            for (const TaskForceSlot& s : b.slots) {
                if (s[0] == 0) continue;
                // A slot holds two pairs of type and count: h = 0 reads s[0] and s[1], h = 1 reads
                // s[2] and s[3]. A pair with count 0 is unused and its type is not looked at.
                for (int h = 0; h < 2; ++h) {
                    if (s[h * 2 + 1] == 0) continue;
                    EXPECT_FALSE(UnitTypes[s[h * 2]].Name.Empty()) << "type " << s[h * 2];
                    EXPECT_FALSE(IsInstallation(s[h * 2])) << "installation in a task force";
                    units += s[h * 2 + 1];
                }
                // Side 1 may have at most four units in a slot, both pairs together: 3 + 1 passes,
                // 3 + 2 does not.
                if (side == 1) {
                    EXPECT_LE(s[1] + s[3], 4) << r.MissionId;
                }
            }
            EXPECT_GT(units, 0);
            // The bounds are exclusive: at most 89 units for side 0 and 99 for side 1.
            EXPECT_LT(units, side == 0 ? 90 : 100);
        }
    }
}

TEST(DataSet, NameFilesHoldTwentyShortUniqueNamesPerClass) {
    for (int nation = 1; nation <= 12; ++nation) {
        const std::string text = MakeNameFileText(nation);
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        // Every class takes five lines, a key line and four lines of names, so block b starts at
        // line b * 5.
        ASSERT_EQ(lines.size(), NameClassKeys().size() * 5);
        for (std::size_t b = 0; b < NameClassKeys().size(); ++b) {
            const int key = NameClassKeys()[b];
            EXPECT_EQ(std::atoi(lines[b * 5].substr(0, 4).c_str()), key);
            std::set<std::string> names;
            for (int l = 1; l <= 4; ++l) {
                const std::string& line = lines[b * 5 + l];
                // The fourth line repeating the key is what makes the block 20 names.
                EXPECT_EQ(std::atoi(line.substr(0, 4).c_str()), key);
                // A 4-column key and five 16-column fields make 84 characters. It is fatal because
                // the fixed offsets below would run off a shorter line.
                ASSERT_EQ(line.size(), 4u + 5 * 16);
                for (int i = 0; i < 5; ++i) {
                    // Field i starts at column 4 + 16 * i, so the third name (i = 2) fills columns
                    // 36 to 51.
                    const std::string name = Trim(line.substr(4 + i * 16, 16));
                    EXPECT_FALSE(name.empty());
                    EXPECT_LE(name.size(), 15u) << name;
                    // The last column of a field stays blank, which keeps a full 15-character name
                    // apart from the next one.
                    EXPECT_EQ(line[4 + i * 16 + 15], ' ') << name;
                    names.insert(name);
                }
            }
            // Repeats collapse in the set, so 20 means four lines of five different names. The set
            // is new for each key, so only names within one class are compared.
            EXPECT_EQ(names.size(), 20u) << "nation " << nation << " key " << key;
        }
    }
}

TEST(DataSet, RankAndPanelFilesReadAsTheGameReadsThem) {
    TextReader ranks;
    ranks.OpenText(MakeRankText());
    for (int r = 1; r <= 28; ++r) {
        EXPECT_EQ(ranks.ReadInt(), r);
        // The six columns between the number and the name must be consumed first, or the 23-column
        // name would be cut from the wrong place.
        ranks.ReadString(6);
        const std::string name = Trim(ranks.ReadString(23));
        EXPECT_FALSE(name.empty()) << r;
        ranks.ReadLn();
    }
    EXPECT_TRUE(ranks.SeekEof());

    TextReader level;
    level.OpenText(MakeLevelText());
    InitUnitTypes();
    while (!level.Eof()) {
        // Declarators in one declaration are initialised left to right, so a to d take the numbers
        // in file order. As arguments of a single call their order would not be fixed.
        const auto a = level.ReadInt(), b = level.ReadInt(), c = level.ReadInt(), d = level.ReadInt();
        level.ReadLn();
        // The first number decides how the rest is read: below 10, d is a unit type; from 10 up, d
        // must be 10 or lie in 0 to 7.
        if (a < 10) {
            EXPECT_TRUE(a >= 1 && a <= 3 && b >= 1 && b <= 5 && c >= 1 && c <= 5);
            EXPECT_FALSE(UnitTypes[d].Name.Empty()) << d;
            // The picture also takes row c + 1, so with five rows c can be 4 at most.
            if (IsTwoCellType(static_cast<int>(d))) {
                EXPECT_LE(c, 4) << "a two-cell picture needs the row below";
            }
        } else {
            EXPECT_TRUE(d == 10 || (d >= 0 && d <= 7));
        }
    }
}

// The battle window selects on the left button and takes moves, group moves
// and shots on the right; STR shows 28x28 cells, not the whole map. The help
// page and the battle help picture tell the player so.
TEST(DataSet, TheHelpTextsTellTheMouseButtonsAndWhatTheStrategicViewShows) {
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    // The page's list items, and the picture's sections, as plain texts.
    std::vector<std::string> page;
    const std::string html = MakeHelpPage();
    for (std::size_t at = html.find("<li>"); at != std::string::npos; at = html.find("<li>", at + 1))
        page.push_back(lower(html.substr(at, html.find("</li>", at) - at)));
    std::map<std::string, std::string> picture;
    for (const HelpSection& s : BattleHelpSections()) picture[s.heading] = lower(s.text);

    struct Case {
        const char* order;
        const char* pageItem;   // a phrase that finds the page's item
        const char* section;    // the picture's section
        const char* says;
    };
    const Case cases[] = {
        {"select", "to select it", "SELECT", "left-click"},
        {"move", "move there", "MOVE", "right-click"},
        {"group move", "several ships", "GROUP", "right-click"},
        {"fire", "fire", "FIRE", "right-click"},
        {"strategic view", "strategic view", "VIEW", "28x28 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const auto item = std::find_if(page.begin(), page.end(),
                                       [&](const std::string& t) { return t.find(c.pageItem) != std::string::npos; });
        ASSERT_NE(item, page.end()) << "help.htm tells nothing of it";
        EXPECT_NE(item->find(c.says), std::string::npos) << "help.htm: " << *item;
        ASSERT_TRUE(picture.count(c.section));
        EXPECT_NE(picture[c.section].find(c.says), std::string::npos) << "picture: " << picture[c.section];
    }
    EXPECT_EQ(lower(html).find("whole battlefield"), std::string::npos);
    EXPECT_EQ(picture["VIEW"].find("whole battlefield"), std::string::npos);
}

TEST(DataSet, RefreshKeepsThePlayersResults) {
    TempDir dir("refresh");
    WriteBaseFolder(dir.str());
    EXPECT_EQ(fs::file_size(dir.str() + "/BAZE/SK2.OBJ"), 780u);
    EXPECT_TRUE(fs::is_directory(dir.str() + "/SAVE"));
    // The filler has the size of a fresh file, so only its bytes can tell whether the second run
    // left it alone.
    WriteBytes(dir.str() + "/BAZE/SK2.OBJ", std::string(780, '\x07'));
    WriteBytes(dir.str() + "/SAVE/game.sav", "saved");
    // The counterpart to the two files above: generated data has to be replaced by the second run,
    // while results and saves stay.
    WriteBytes(dir.str() + "/BAZE/TAKT.TXT", "stale");
    WriteBaseFolder(dir.str());
    EXPECT_EQ(ReadBytes(dir.str() + "/BAZE/SK2.OBJ"), std::string(780, '\x07'));
    EXPECT_EQ(ReadBytes(dir.str() + "/SAVE/game.sav"), "saved");
    EXPECT_NE(ReadBytes(dir.str() + "/BAZE/TAKT.TXT"), "stale");
    const auto perms = fs::status(dir.str() + "/BIN/AUT/tavrelin.bat").permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
}

TEST(DataSet, TheMakerWritesTheSameBytesTwice) {
    TempDir a("maker_a"), b("maker_b");
    const std::string maker = std::string(ORVANTA_BUILD_DIR) + "/tools/orvanta_data";
    ASSERT_TRUE(fs::exists(maker));
    // The maker runs as a separate program each time, so the second run inherits nothing in memory
    // from the first.
    ASSERT_EQ(std::system((maker + " " + a.str() + " > /dev/null").c_str()), 0);
    ASSERT_EQ(std::system((maker + " " + b.str() + " > /dev/null").c_str()), 0);
    std::size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a.str())) {
        const fs::path rel = fs::relative(entry.path(), a.str());
        const std::string name = rel.filename().string();
        // The save folder and files whose names start with SK are left out of the comparison;
        // rfind with position 0 matches only at the start of the name.
        if (rel.begin()->string() == "SAVE" || name.rfind("SK", 0) == 0) continue;
        const fs::path other = fs::path(b.str()) / rel;
        ASSERT_TRUE(fs::exists(other)) << rel;
        // A directory only has to exist in the second folder; contents are compared for regular
        // files.
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(other.string())) << rel;
        ++compared;
    }
    // Guards against a pass with nothing compared, as would happen if the maker left the folder
    // almost empty.
    EXPECT_GT(compared, 100u);
}

TEST(DataSet, TheShippedFolderPassesTheValidator) {
    const ValidationReport report = ValidateDataSet(ORVANTA_GAME_DIR, true, true);
    for (const std::string& p : report.problems) ADD_FAILURE() << p;
    // Exactly one gap is accepted, so a new one fails here. Being fatal, it also protects the [0]
    // that follows.
    ASSERT_EQ(report.knownGaps.size(), 1u);
    EXPECT_NE(report.knownGaps[0].find("lists mission 50"), std::string::npos);
}
