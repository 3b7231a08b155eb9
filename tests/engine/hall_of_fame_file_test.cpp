// The hall-of-fame files: 15 records of 52 bytes, read without ever failing
// or reading past a field, written whole or not at all.
#include "engine/hall_of_fame_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine_test_support.h"
#include "platform/rtl/errors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A path that cannot be opened gives an empty vector, not an error, so a missing file shows up as
// a failed comparison in the tests.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held; empty bytes leave a file of length zero, which the empty-file
// case relies on. The stream is flushed and closed on return, so the file can be read back at
// once.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A record as the game writes it, zeros past each string.
Bytes RecordBytes(const std::string& name, int nation, int id, const std::string& mission, int mode, int score,
                  int major, int victories, int minor, int rank) {
    // The zeros stay wherever nothing is stored below: past each string and at the reserved byte
    // 45. The name has bytes 1 to 15 and the mission name bytes 19 to 43; the copies check no
    // length, so callers must pass at most 15 and 25 characters.
    Bytes b(52, 0);
    b[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&b[1], name.data(), name.size());
    b[16] = static_cast<std::uint8_t>(nation);
    b[17] = static_cast<std::uint8_t>(id);
    b[18] = static_cast<std::uint8_t>(mission.size());
    std::memcpy(&b[19], mission.data(), mission.size());
    b[44] = static_cast<std::uint8_t>(mode);
    // The score is stored low byte first: 4321 is 0x10E1, so byte 46 gets 0xE1 and byte 47 gets
    // 0x10.
    b[46] = static_cast<std::uint8_t>(score & 0xFF);
    b[47] = static_cast<std::uint8_t>(score >> 8);
    b[48] = static_cast<std::uint8_t>(major);
    b[49] = static_cast<std::uint8_t>(victories);
    b[50] = static_cast<std::uint8_t>(minor);
    b[51] = static_cast<std::uint8_t>(rank);
    return b;
}

// The default mode is not 0, because a record of mode 0 counts as an empty place.
TScoreEntry Entry(const std::string& name, std::uint16_t score, std::uint8_t mode = 2) {
    TScoreEntry e;
    e.Name = name;
    e.Score = score;
    e.GameMode = mode;
    e.Nation = 1;
    return e;
}

class HallOfFameFileTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(scratch.Dir() / "BAZE"); }
    // The hook is global and outlives a test; left set, one that throws or kills would strike the
    // next test that writes a table.
    void TearDown() override { BeforeScoreFileRename = nullptr; }
    std::filesystem::path File(int kind) const { return scratch.Dir() / "BAZE" / ("SK" + std::to_string(kind) + ".OBJ"); }
    ScratchGameDir scratch{"hall-of-fame"};
};

TEST_F(HallOfFameFileTest, ATableRoundTripsByteForByte) {
    Bytes file;
    const Bytes records[] = {
        RecordBytes("ALEXANDRA VOSS", 3, 17, "OPERATION FARLIGHT", 2, 65535, 1, 0, 0, 16),
        RecordBytes("", 12, 200, "THE LONG CAMPAIGN OF STAR", 3, 4321, 5, 6, 4, 1),  // 25-character name
        RecordBytes("X", 1, 0, "", 1, 0, 0, 0, 1, 28),
        RecordBytes("FIFTEEN CHARSXY", 7, 255, "A", 2, 256, 0, 1, 0, 20),
    };
    for (const Bytes& r : records) file.insert(file.end(), r.begin(), r.end());
    file.resize(15 * 52, 0);
    const Bytes last = RecordBytes("LAST PLACE", 2, 5, "B", 1, 3, 0, 0, 1, 28);
    std::copy(last.begin(), last.end(), file.begin() + 14 * 52);
    WriteBytes(File(2), file);
    const TScoreTable table = ReadScoreFile(ScoreFilePath(2));
    EXPECT_EQ(table[15].Name, "LAST PLACE");
    EXPECT_EQ(table[1].Name, "ALEXANDRA VOSS");
    EXPECT_EQ(table[1].Score, 65535);
    EXPECT_EQ(table[2].MissionName, "THE LONG CAMPAIGN OF STAR");
    EXPECT_EQ(table[2].Nation, 12);
    EXPECT_EQ(table[4].Name, "FIFTEEN CHARSXY");
    EXPECT_EQ(table[4].Score, 256);
    EXPECT_EQ(table[5].GameMode, 0);
    std::filesystem::remove(File(2));
    WriteScoreFile(ScoreFilePath(2), table);
    EXPECT_EQ(ReadBytes(File(2)), file);
}

TEST_F(HallOfFameFileTest, BytesPastAStringAndTheReservedByteAreWrittenAsZeros) {
    Bytes file(15 * 52, 0);
    // "AB" fills bytes 1 and 2, which leaves 13 bytes up to 15; "CD" fills bytes 19 and 20, which
    // leaves 23 up to 43. The two fills below cover exactly these.
    Bytes r = RecordBytes("AB", 2, 9, "CD", 1, 100, 0, 0, 1, 25);
    std::memset(&r[3], 'z', 13);   // leftovers of a longer name
    std::memset(&r[21], 'q', 23);  // and of a longer mission name
    r[45] = 0x77;                  // the reserved byte
    std::copy(r.begin(), r.end(), file.begin());
    WriteBytes(File(1), file);
    WriteScoreFile(ScoreFilePath(1), ReadScoreFile(ScoreFilePath(1)));
    const Bytes written = ReadBytes(File(1));
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 52), RecordBytes("AB", 2, 9, "CD", 1, 100, 0, 0, 1, 25));
}

TEST_F(HallOfFameFileTest, MissingShortAndLongFilesReadWithoutErrorAFolderDoesNot) {
    // Missing: 15 empty places.
    TScoreTable table = ReadScoreFile(ScoreFilePath(3));
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(table[i].GameMode, 0) << i;
    EXPECT_EQ(ScorePlace(table, 1), 1);
    EXPECT_EQ(ScorePlace(table, 0), 0);
    // Short: its whole records are kept, a cut-off one and the rest are empty.
    Bytes file = RecordBytes("FIRST", 1, 1, "M", 2, 900, 0, 1, 0, 17);
    Bytes second = RecordBytes("SECOND", 1, 1, "M", 2, 800, 0, 1, 0, 17);
    file.insert(file.end(), second.begin(), second.begin() + 30);
    WriteBytes(File(3), file);
    table = ReadScoreFile(ScoreFilePath(3));
    EXPECT_EQ(table[1].Name, "FIRST");
    EXPECT_EQ(table[2].GameMode, 0);
    EXPECT_EQ(table[2].Name, "");
    // Empty file; a folder where the file should be is no empty table.
    WriteBytes(File(3), {});
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(3))[1].GameMode, 0);
    std::filesystem::remove(File(3));
    std::filesystem::create_directories(File(3));
    EXPECT_THROW(ReadScoreFile(ScoreFilePath(3)), InOutError);
    // Longer than 15 records: the rest is not read.
    Bytes longFile(16 * 52, 0);
    Bytes last = RecordBytes("SIXTEENTH", 1, 1, "M", 2, 5, 0, 0, 0, 28);
    std::copy(last.begin(), last.end(), longFile.begin() + 15 * 52);
    WriteBytes(File(1), longFile);
    table = ReadScoreFile(ScoreFilePath(1));
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(table[i].Name, "") << i;
}

TEST_F(HallOfFameFileTest, DamagedRecordsAreHeldInsideTheirFields) {
    struct Case {
        const char* what;
        int offset, value;
    } cases[] = {
        {"name length past its field", 0, 200},
        {"mission name length past its field", 18, 255},
        {"nation 0", 16, 0},
        {"nation 13", 16, 13},
        {"game mode 9", 44, 9},
        {"game mode 4", 44, 4},
        {"major victories 255", 48, 255},
        {"victories 200", 49, 200},
        {"minor victories 99", 50, 99},
    };
    for (const Case& c : cases) {
        Bytes r = RecordBytes("NAME", 4, 8, "MISSION", 2, 700, 1, 1, 1, 18);
        std::memset(&r[5], 'N', 11);
        std::memset(&r[26], 'M', 18);
        r[static_cast<std::size_t>(c.offset)] = static_cast<std::uint8_t>(c.value);
        const TScoreEntry e = DecodeScoreRecord(r.data());
        EXPECT_LE(e.Name.length, 15) << c.what;
        EXPECT_LE(e.Name.str().size(), 15u) << c.what;
        EXPECT_LE(e.MissionName.str().size(), 25u) << c.what;
        EXPECT_TRUE(e.Nation == 0 || (e.Nation >= 1 && e.Nation <= 12)) << c.what;
        EXPECT_LE(e.GameMode, 3) << c.what;
        EXPECT_LE(e.MajorVictories + e.Victories + e.MinorVictories, MaxScoreMedals) << c.what;
    }
    Bytes r = RecordBytes("NAME", 13, 8, "MISSION", 9, 700, 250, 3, 3, 18);
    r[0] = 200;
    std::memset(&r[5], 'N', 11);
    const TScoreEntry e = DecodeScoreRecord(r.data());
    EXPECT_EQ(e.Name, "NAMENNNNNNNNNNN");  // the whole field, nothing past it
    EXPECT_EQ(e.Nation, 0);                // shown with no badge
    EXPECT_EQ(e.GameMode, 0);              // shown as an empty place
    EXPECT_EQ(e.MajorVictories, 15);
    EXPECT_EQ(e.Victories, 0);
    EXPECT_EQ(e.MinorVictories, 0);
}

TEST_F(HallOfFameFileTest, PlacesAndInsertion) {
    TScoreTable table;
    for (int i = 1; i <= 15; ++i)
        table[i] = Entry(std::string("P").append(std::to_string(i)), static_cast<std::uint16_t>(1600 - 100 * i));
    // 1500, 1400, ..., 100.
    struct Case {
        int score, place;
    } cases[] = {{1501, 1}, {1500, 2}, {65535, 1}, {1450, 2}, {101, 15}, {100, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(ScorePlace(table, static_cast<std::uint16_t>(c.score)), c.place) << c.score;

    // One point above the 15th takes place 15 and drops the old 15th.
    TScoreTable t = table;
    InsertScoreEntry(t, ScorePlace(t, 101), Entry("NEW", 101));
    EXPECT_EQ(t[15].Name, "NEW");
    EXPECT_EQ(t[14].Name, "P14");
    // Above every score: place 1, all others one down, the old 15th lost.
    t = table;
    InsertScoreEntry(t, ScorePlace(t, 2000), Entry("TOP", 2000));
    EXPECT_EQ(t[1].Name, "TOP");
    for (int i = 2; i <= 15; ++i) EXPECT_EQ(t[i].Name, "P" + std::to_string(i - 1)) << i;
    // Two equal scores: the later goes below the earlier.
    t = table;
    InsertScoreEntry(t, ScorePlace(t, 1450), Entry("FIRST", 1450));
    InsertScoreEntry(t, ScorePlace(t, 1450), Entry("SECOND", 1450));
    EXPECT_EQ(t[2].Name, "FIRST");
    EXPECT_EQ(t[3].Name, "SECOND");
    EXPECT_EQ(t[4].Name, "P2");
    // A score that wins no place changes nothing.
    t = table;
    InsertScoreEntry(t, ScorePlace(t, 50), Entry("LOW", 50));
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(t[i].Name, table[i].Name) << i;
}

TEST_F(HallOfFameFileTest, AWriteCutOffBeforeTheRenameKeepsTheOldFile) {
    TScoreTable old;
    old.Fill(TScoreEntry{});
    old[1] = Entry("OLD CHAMPION", 999);
    WriteScoreFile(ScoreFilePath(2), old);
    const Bytes before = ReadBytes(File(2));
    ASSERT_EQ(before.size(), 780u);

    TScoreTable replacement = old;
    InsertScoreEntry(replacement, 1, Entry("NEWCOMER", 2000));
    // The process is killed once the new table is on the disk and before
    // it replaces the old one.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        BeforeScoreFileRename = [](const std::string&) { ::kill(::getpid(), SIGKILL); };
        try {
            WriteScoreFile(ScoreFilePath(2), replacement);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(File(2)), before);
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(2))[1].Name, "OLD CHAMPION");
    // The next write goes through, over the leftover.
    WriteScoreFile(ScoreFilePath(2), replacement);
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(2))[1].Name, "NEWCOMER");
    EXPECT_FALSE(std::filesystem::exists(File(2).string() + ".tmp"));

    // A write that fails leaves the old table and no leftover.
    BeforeScoreFileRename = [](const std::string&) { throw InOutError(IoWriteFailed, "disk full"); };
    EXPECT_THROW(WriteScoreFile(ScoreFilePath(2), old), InOutError);
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(2))[1].Name, "NEWCOMER");
    EXPECT_FALSE(std::filesystem::exists(File(2).string() + ".tmp"));

    // With no folder to write in, the write says so.
    BeforeScoreFileRename = nullptr;
    std::filesystem::remove_all(scratch.Dir() / "BAZE");
    try {
        WriteScoreFile(ScoreFilePath(2), old);
        ADD_FAILURE() << "written";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoPathNotFound) << e.what();
    }
}

TEST_F(HallOfFameFileTest, RankNamesComeFromTheRankFile) {
    std::filesystem::create_directories(scratch.Dir() / "BAZE" / "RANK");
    scratch.Write("BAZE/RANK/1RANK.TXT",
                  " 1      Grand Star Marshal     extra text\r\n"
                  "  2 abcdeCommodore of the Outer Rim Worlds\n"
                  "  3 abcdeABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
                  "258    Wraps To Two\n"
                  "16 xxxxx   Captain  \n"
                  "28 short\n");
    struct Case {
        int rank;
        const char* name;
    } cases[] = {{1, "Grand Star Marshal"}, {2, "Commodore of the Outer"}, {3, "ABCDEFGHIJKLMNOPQRSTUVW"}, {16, "Captain"}, {28, ""}, {5, ""}};
    for (const Case& c : cases) EXPECT_EQ(ReadRankName(static_cast<std::uint8_t>(c.rank)), c.name) << c.rank;
    std::filesystem::remove(scratch.Dir() / "BAZE" / "RANK" / "1RANK.TXT");
    EXPECT_THROW(ReadRankName(1), InOutError);
}

}  // namespace
