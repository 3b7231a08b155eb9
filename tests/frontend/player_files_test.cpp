// The player's own files as the windows meet them: a hall-of-fame table that
// is there but cannot be read is named in a box and never written over; the
// load dialog offers only saved games; a start removes what killed writes
// left behind, and nothing else.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_replace.h"
#include "engine/map.h"
#include "engine/saved_games.h"
#include "frontend/startup.h"
#include "platform/ui/message_dialogs.h"
#include "tests/frontend/end_screens_fixture.h"

namespace {

namespace fs = std::filesystem;

class PlayerFilesTest : public EndScreensTest {
protected:
    void SetUp() override {
        EndScreensTest::SetUp();
        Objects.Clear();
        Objectives.Fill(TObjective{});
        Objectives[1].Kind = 1;
        EnemyForceValue = 0;
        MissionRecord.MissionId = 90;
        MissionRecord.Name = "Task Force Canada";
    }
    void TearDown() override {
        OpenScoreFile = openScoreFile;
        EndScreensTest::TearDown();
    }
    int Boxes(const std::string& naming) const {
        int n = 0;
        for (const auto& s : dialogs.dialogs.shown)
            if (s.kind == "message" && s.text.find(naming) != std::string::npos) ++n;
        return n;
    }
    // A won mission that would take place 1 of the mission table.
    void FinishAQualifyingMission() {
        Outcome = 3;
        MissionScore = 1450;
        ClickOn(backend, F85_KRAJ->SBtOK);
        backend.Then([&] {
            EXPECT_FALSE(F85_KRAJ->edIME.Visible) << "no name entry for a table that cannot be read";
            EXPECT_FALSE(F88_SKOR->Visible);
        });
        F85_KRAJ->ShowModal();
        EXPECT_FALSE(F85_KRAJ->Visible) << "the screen still closes";
    }
    int (*const openScoreFile)(const char*, int) = OpenScoreFile;
};

TEST_F(PlayerFilesTest, ATableThatCannotBeReadIsNamedAndNeverWrittenOver) {
    // A folder where the mission table should be.
    fs::remove(ScoreFile(2));
    fs::create_directories(ScoreFile(2) / "kept");
    ScoreTableKind = 2;
    backend.Then([&] {
        EXPECT_EQ(Boxes(ScoreFilePath(2)), 1);
        EXPECT_EQ(ScoreTable[1].GameMode, 0);
        F88_SKOR->Repaint();
        F88_SKOR->Repaint();
        EXPECT_EQ(Boxes(ScoreFilePath(2)), 1) << "told once, not on every paint";
        SaveScreen("hall-of-fame-unreadable");
    });
    ClickOn(backend, F88_SKOR->btOK);
    F88_SKOR->ShowModal();
    dialogs.dialogs.shown.clear();
    FinishAQualifyingMission();
    EXPECT_EQ(Boxes(ScoreFilePath(2)), 1);
    EXPECT_NE(dialogs.dialogs.shown.back().text.find("cannot be entered in the hall of fame"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(ScoreFile(2) / "kept"));

    // A full table that may not be read stays byte for byte.
    fs::remove_all(ScoreFile(2));
    FillTable(2);
    const auto before = ScoreBytes(2);
    OpenScoreFile = [](const char* path, int flags) {
        if (std::string(path).ends_with("SK2.OBJ")) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags);
    };
    dialogs.dialogs.shown.clear();
    FinishAQualifyingMission();
    EXPECT_EQ(Boxes(ScoreFilePath(2)), 1);
    OpenScoreFile = openScoreFile;
    EXPECT_EQ(ScoreBytes(2), before);
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(2))[1].Name, "P1");
}

// The load dialog lists the saved games of the folder and nothing else: not
// a killed write's temporary, not another file the player keeps there.
TEST_F(PlayerFilesTest, TheLoadDialogOffersOnlySavedGames) {
    const fs::path save = dir / "SAVE";
    fs::remove(save);  // the fixture links the built game's folder
    fs::create_directories(save);
    for (const char* name : {"keep.sav", "OLD.SAV", "keep.sav.tmp", ".keep.sav.tmp-Ab12Cd", "notes.txt", "sav"})
        std::ofstream(save / name) << "x";
    fs::create_directories(save / "folder.sav");
    ScopedRecordingDialogs recording;
    EXPECT_FALSE(LoadGame());  // cancelled
    ASSERT_EQ(recording.dialogs.fileRequests.size(), 1u);
    FileDialogForm dialog(recording.dialogs.fileRequests[0]);
    std::vector<std::string> listed;
    for (int i = 0; i < dialog.lbFILES.Items.Count(); ++i) listed.push_back(dialog.lbFILES.Items[i]);
    EXPECT_EQ(listed, (std::vector<std::string>{"OLD.SAV", "keep.sav"}));
}

// A start removes the temporaries of the game's own files that a killed
// write left in BAZE and SAVE; any other file stays, whatever it is named.
TEST_F(PlayerFilesTest, AStartRemovesOnlyTheLeftoversOfItsOwnWrites) {
    const fs::path save = dir / "SAVE";
    fs::remove(save);
    fs::create_directories(save);
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "x";
    const std::vector<fs::path> leftovers = {dir / "BAZE" / ".SK1.OBJ.tmp-a1B2c3", dir / "BAZE" / ".SK3.OBJ.tmp-ZZZZZZ",
                                             save / ".keep.sav.tmp-Ab12Cd"};
    const std::vector<fs::path> kept = {
        dir / "BAZE" / ".SK4.OBJ.tmp-a1B2c3",  // not a file the game writes
        dir / "BAZE" / "SK1.OBJ.tmp",          // not our pattern
        save / ".notes.txt.tmp-Ab12Cd",        // not a saved game
        save / ".keep.sav.tmp-Ab12C",          // one letter short
        save / "keep.sav.tmp",
        save / "keep.sav",
    };
    for (const auto& p : leftovers) std::ofstream(p) << "x";
    for (const auto& p : kept) std::ofstream(p) << "x";
    fs::create_symlink(victim, save / ".link.sav.tmp-Ab12Cd");
    fs::create_directories(save / ".dir.sav.tmp-Ab12Cd");
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    InitStartupValues();
    fs::current_path(before);
    GamePath = dir.string();
    for (const auto& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_symlink(save / ".link.sav.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::is_directory(save / ".dir.sav.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(victim));
}

}  // namespace
