// The hall-of-fame tables and saved games as a player's files: a table that
// is there but cannot be read is never taken for an empty one, and every
// write goes to a temporary of its own that nothing planted can redirect,
// that no failure leaves behind and whose errors name the player's file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/file_replace.h"
#include "engine/hall_of_fame_file.h"
#include "engine/saved_games.h"
#include "engine_test_support.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Opens that fail as in a folder the player may not write or read.
int RefuseOpen(const char*, int, mode_t) {
    errno = EACCES;
    return -1;
}
int RefuseRead(const char*, int) {
    errno = EACCES;
    return -1;
}
// Opens that fail with the error a test picks: a read-only disk, a file
// system that forbids the write, a busy folder, a full disk.
int refusal = 0;
int RefuseWith(const char*, int, mode_t) {
    errno = refusal;
    return -1;
}
// The temporary a write used, as the hook before its rename saw it.
std::string lastTemporary;

class SafeWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch.Dir() / "SAVE");
        table.Fill(TScoreEntry{});
        table[1].Name = "OLD CHAMPION";
        table[1].GameMode = 2;
        table[1].Score = 999;
        WriteScoreFile(ScoreFilePath(2), table);
        before = ReadBytes(File());
    }
    void TearDown() override {
        OpenTemporaryFile = openTemporary;
        OpenScoreFile = openScoreFile;
        BeforeScoreFileRename = nullptr;
    }
    fs::path File() const { return scratch.Dir() / "BAZE" / "SK2.OBJ"; }
    const TemporaryFileOpener openTemporary = OpenTemporaryFile;
    int (*const openScoreFile)(const char*, int) = OpenScoreFile;
    ScratchGameDir scratch{"safe-writes"};
    ScopedRecordingDialogs dialogs;
    TScoreTable table;
    Bytes before;
};

// Only a missing table is empty. A folder in its place or a file that may
// not be read raises the error with the file's name, and is left alone.
TEST_F(SafeWritesTest, AnUnreadableTableIsAnErrorNeverAnEmptyTable) {
    fs::remove(scratch.Dir() / "BAZE" / "SK1.OBJ");
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(1))[1].GameMode, 0);

    fs::create_directories(scratch.Dir() / "BAZE" / "SK3.OBJ");
    try {
        ReadScoreFile(ScoreFilePath(3));
        ADD_FAILURE() << "a folder read as a table";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoAccessDenied);
        EXPECT_NE(std::string(e.what()).find(ScoreFilePath(3)), std::string::npos) << e.what();
    }

    OpenScoreFile = RefuseRead;
    try {
        ReadScoreFile(ScoreFilePath(2));
        ADD_FAILURE() << "a table that may not be read read as empty";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoAccessDenied);
        EXPECT_NE(std::string(e.what()).find(ScoreFilePath(2)), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(File()), before);
}

// A link planted under the name today's game once used, or under the very
// name drawn for the temporary just before it is opened, is never written
// through: the file it points at stays as it was.
TEST_F(SafeWritesTest, APlantedLinkIsNeverFollowed) {
    const fs::path victim = scratch.Dir() / "victim.txt";
    {
        std::ofstream(victim) << "the player's other file";
    }
    fs::create_symlink(victim, File().string() + ".tmp");
    static fs::path planted;
    static int calls;
    planted = victim;
    calls = 0;
    OpenTemporaryFile = [](const char* path, int flags, mode_t mode) {
        // Someone quicker puts a link at the first name drawn.
        std::error_code ec;
        if (++calls == 1) fs::create_symlink(planted, path, ec);
        return ::open(path, flags, mode);
    };
    TScoreTable newer = table;
    newer[1].Name = "NEWCOMER";
    WriteScoreFile(ScoreFilePath(2), newer);
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(2))[1].Name, "NEWCOMER");
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's other file");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    EXPECT_EQ(calls, 2);
}

// Whatever fails, the old file stays byte for byte, no temporary is left,
// and the error names the player's file with the code of what went wrong.
TEST_F(SafeWritesTest, AFailedWriteLeavesNothingBehindAndNamesThePlayersFile) {
    TScoreTable newer = table;
    newer[1].Name = "NEWCOMER";
    const auto names = Names(scratch.Dir() / "BAZE");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string path;
        int code;
    } cases[] = {
        {"a folder that may not be written", [] { OpenTemporaryFile = RefuseOpen; }, ScoreFilePath(2), IoAccessDenied},
        {"cut off before the rename",
         [] {
             BeforeScoreFileRename = [](const std::string& temporary) {
                 lastTemporary = temporary;
                 throw InOutError(IoWriteFailed, ScoreFilePath(2));
             };
         },
         ScoreFilePath(2), IoWriteFailed},
        {"a read-only disk", [] { refusal = EROFS; OpenTemporaryFile = RefuseWith; }, ScoreFilePath(2), IoAccessDenied},
        {"a write the file system forbids", [] { refusal = EPERM; OpenTemporaryFile = RefuseWith; }, ScoreFilePath(2),
         IoAccessDenied},
        {"a busy folder", [] { refusal = EBUSY; OpenTemporaryFile = RefuseWith; }, ScoreFilePath(2), IoAccessDenied},
        {"a full disk", [] { refusal = ENOSPC; OpenTemporaryFile = RefuseWith; }, ScoreFilePath(2), IoWriteFailed},
        {"a file where a folder should be", [] {}, (File() / "SK2.OBJ").string(), IoPathNotFound},
        {"a folder in the file's place", [this] { fs::create_directories(scratch.Dir() / "BAZE" / "SK1.OBJ" / "x"); },
         ScoreFilePath(1), IoAccessDenied},
        {"a folder that does not exist", [] {}, (scratch.Dir() / "NOWHERE" / "SK2.OBJ").string(), IoPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        try {
            WriteScoreFile(c.path, newer);
            ADD_FAILURE() << "written";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.Code(), c.code) << e.what();
            EXPECT_EQ(std::string(e.what()), "I/O error " + std::to_string(c.code) + ": " + c.path);
        }
        TearDown();
        EXPECT_EQ(ReadBytes(File()), before);
        std::vector<std::string> now = Names(scratch.Dir() / "BAZE");
        std::erase(now, "SK1.OBJ");
        std::vector<std::string> expected = names;
        std::erase(expected, "SK1.OBJ");
        EXPECT_EQ(now, expected);
        if (fs::is_directory(scratch.Dir() / "BAZE" / "SK1.OBJ")) {
            EXPECT_EQ(Names(scratch.Dir() / "BAZE" / "SK1.OBJ"), std::vector<std::string>{"x"});
        }
    }
    EXPECT_FALSE(fs::exists(scratch.Dir() / "NOWHERE"));
    // The temporary was a hidden name of our own beside the file it replaces,
    // so a rename never crosses disks and a leftover is found at start-up.
    std::string target;
    EXPECT_EQ(fs::path(lastTemporary).parent_path(), fs::path(ScoreFilePath(2)).parent_path()) << lastTemporary;
    EXPECT_TRUE(IsTemporaryName(fs::path(lastTemporary).filename().string(), &target)) << lastTemporary;
    EXPECT_EQ(target, "SK2.OBJ");

    // A save into a folder that may not be written: access denied, for the
    // file the player chose.
    const fs::path save = scratch.Dir() / "SAVE" / "keep.sav";
    OpenTemporaryFile = RefuseOpen;
    dialogs.dialogs.fileAnswers.push_back((scratch.Dir() / "SAVE" / "Keep").string());
    try {
        SaveGame();
        ADD_FAILURE() << "saved";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoAccessDenied);
        EXPECT_EQ(std::string(e.what()), "I/O error 5: " + save.string());
    }
    EXPECT_TRUE(fs::is_empty(scratch.Dir() / "SAVE"));
}

TEST(TemporaryNames, OnlyOurOwnPatternMatches) {
    struct Case {
        const char* name;
        const char* target;  // nullptr: not one of ours
    } cases[] = {
        {".SK1.OBJ.tmp-a1B2c3", "SK1.OBJ"},
        {".keep.sav.tmp-ZZZZZZ", "keep.sav"},
        {".keep.sav.tmp-A0z9Za", "keep.sav"},
        {".keep.sav.tmp-abc@12", nullptr},
        {".keep.sav.tmp-abc[12", nullptr},
        {".keep.sav.tmp-abc`12", nullptr},
        {".keep.sav.tmp-abc{12", nullptr},
        {".keep.sav.tmp-abc/12", nullptr},
        {".keep.sav.tmp-abc:12", nullptr},
        {"SK1.OBJ.tmp", nullptr},
        {"keep.sav.tmp", nullptr},
        {".keep.sav.tmp-abc12", nullptr},
        {".keep.sav.tmp-abc1234", nullptr},
        {".keep.sav.tmp-abc_12", nullptr},
        {"..tmp-abcdef", nullptr},
        {".keep.sav.tmp_abcdef", nullptr},
        {"x.keep.sav.tmp-abcdef", nullptr},
    };
    for (const Case& c : cases) {
        std::string target;
        EXPECT_EQ(IsTemporaryName(c.name, &target), c.target != nullptr) << c.name;
        if (c.target) {
            EXPECT_EQ(target, c.target) << c.name;
        }
    }
}

}  // namespace
