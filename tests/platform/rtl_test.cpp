#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/os/clock.h"
#include "platform/rtl/array.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/random.h"
#include "platform/rtl/real48.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/short_string.h"
#include "platform/rtl/text_file.h"
#include "platform/rtl/typed_file.h"
#include "tests/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const std::string& name) { return TestScratchDir(name); }

// Binary mode keeps line ends as given, and the stream closes on return, so the file is complete
// for the caller.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(Real48, TenthIsTheGamesConstant) {
    Real48 tenth = Real48::FromValue(0.1L);
    EXPECT_NEAR(static_cast<double>(tenth.Value()), 0.10000000000002274, 1e-17);
    // 0.1 is 1.6 * 2^-4. The fraction 0.6 * 2^39 ends in .8 and rounds up, which adds 0.2 * 2^-43,
    // about 2.27e-14.
    EXPECT_GT(tenth.Value(), 0.1L);
    // Exact bytes: exponent 125, fraction 0x4CCCCCCCCD (0.6 rounded up).
    const std::uint8_t expected[6] = {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C};
    // The exponent byte comes first, then the fraction from its lowest byte up; the sign is the
    // top bit of the last byte, clear here.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tenth.bytes[i], expected[i]) << i;
}

TEST(Real48, RoundTripsAndSpecialValues) {
    struct Case {
        long double value;
        long double expected;
    };
    // Values are compared exactly, as these fit the format without rounding. 1e-50 is the
    // exception: it is too small for the exponent and becomes 0.
    const Case cases[] = {
        {0, 0},          {1, 1},        {-1, -1},         {0.5L, 0.5L},   {1.25L, 1.25L},
        {-2.75L, -2.75L}, {1000, 1000}, {1e-50L, 0},      {65535, 65535}, {0.75L, 0.75L},
    };
    for (const Case& c : cases) EXPECT_EQ(Real48::FromValue(c.value).Value(), c.expected) << (double)c.value;
    // Every value that fits in 40 bits survives unchanged.
    EXPECT_EQ(Real48::FromValue(1099511627775.0L).Value(), 1099511627775.0L);
    // A zero exponent byte is what marks the value zero.
    EXPECT_EQ(Real48::FromValue(0).bytes[0], 0);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        long double value;
        std::int64_t expected;
    };
    // 2.4999 and 2.5001 show that the even rule applies to exact halves only.
    const Case cases[] = {{0.5L, 0},  {1.5L, 2},   {2.5L, 2},   {3.5L, 4},   {-0.5L, 0}, {-1.5L, -2},
                          {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}, {-2.6L, -3}, {7, 7},     {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << (double)c.value;
    // Truncation goes towards zero; rounding down would give -3.
    EXPECT_EQ(Truncate(-2.7L), -2);
    EXPECT_EQ(Truncate(2.7L), 2);
}

TEST(Random, FollowsTheRunTimeGenerator) {
    RandSeed = 0;
    EXPECT_EQ(Random(100), 0);  // seed 1: 100 * 1 >> 32
    EXPECT_EQ(RandSeed, 1u);
    // The seed steps to 1 * 134775813 + 1, and 100 * 134775814 / 2^32 is 3.14, cut to 3.
    EXPECT_EQ(Random(100), 3);  // seed 134775814
    EXPECT_EQ(RandSeed, 134775814u);
    RandSeed = 12345;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20; ++i) {
        seed = seed * 134775813u + 1u;
        // The seed wraps at 32 bits, but this product needs 64, since the result is its upper
        // half.
        int expected = static_cast<int>((std::uint64_t(seed) * 37u) >> 32);
        EXPECT_EQ(Random(37), expected);
    }
    RandSeed = 0xFFFFFFFFu;
    long double r = RandomReal();
    // The step wraps in unsigned arithmetic before it becomes a long double: 4160191484 / 2^32,
    // about 0.969.
    EXPECT_EQ(r, static_cast<long double>(0xFFFFFFFFu * 134775813u + 1u) / 4294967296.0L);
    // A range of 0 yields 0, with no division by it.
    EXPECT_EQ(Random(0), 0);
}

TEST(Clock, TestClockMovesOnReadsAndPauses) {
    ScopedTestClock scoped(1000);
    // A read returns the time and then moves it on by 1 ms. After two reads the clock stands at
    // 1002, so Pause(200) makes the next read 1202 and Randomize gets 1203.
    EXPECT_EQ(CurrentClock().UtcTimeOfDayMs(), 1000u);
    EXPECT_EQ(CurrentClock().UtcTimeOfDayMs(), 1001u);
    CurrentClock().Pause(200);
    EXPECT_EQ(CurrentClock().UtcTimeOfDayMs(), 1202u);
    Randomize();
    EXPECT_EQ(RandSeed, 1203u);
    scoped.clock.SetUtcTimeOfDay(MsPerDay - 1);
    EXPECT_EQ(CurrentClock().UtcTimeOfDayMs(), MsPerDay - 1);
    EXPECT_EQ(CurrentClock().UtcTimeOfDayMs(), 0u);  // midnight wraps
}

TEST(Array, IndexOutsideTheBoundsThrows) {
    // Both bounds are inclusive, so -10 and 10 are valid and 11 and -11 are the first to throw.
    Array<int, -10, 10> grid;
    grid[-10] = 1;
    grid[10] = 2;
    EXPECT_EQ(grid[-10] + grid[10], 3);
    EXPECT_THROW(grid[11], RangeError);
    EXPECT_THROW(grid[-11], RangeError);
    Array<Array<std::uint16_t, 1, 100>, 1, 100> map;
    // Here the inner index is out of range, in the next line the outer one: both levels check.
    EXPECT_THROW(map[1][101], RangeError);
    EXPECT_THROW(map[0][1], RangeError);
    // The elements are all that is stored, 20000 bytes, with no room taken by the bounds.
    EXPECT_EQ(sizeof(map), 100u * 100u * 2u);
}

TEST(ShortString, LayoutTruncationAndClamp) {
    ShortString<15> s = "THIS NAME IS TOO LONG";
    // One length byte and 15 characters.
    EXPECT_EQ(sizeof(s), 16u);
    EXPECT_EQ(s.str(), "THIS NAME IS TO");
    EXPECT_EQ(s.length, 15);
    // A length byte from a file beyond the capacity.
    s.length = 200;
    // Length() caps the value it returns, while the stored byte stays 200 until Clamp rewrites it.
    EXPECT_EQ(s.Length(), 15u);
    s.Clamp();
    EXPECT_EQ(s.length, 15);
    ShortString<4> t = "AB";
    EXPECT_EQ(t.chars[2], 0);
    EXPECT_TRUE(t == "AB");
}

TEST(TextReader, IntegersStringsAndLines) {
    TextReader r;
    r.OpenText("  12 -7\r\n\r\n  300\nNAME OF IT  \nABCDEFGHIJ\n5");
    EXPECT_EQ(r.ReadInt(), 12);
    EXPECT_EQ(r.ReadInt(), -7);
    EXPECT_EQ(r.ReadInt(), 300);  // crosses two line ends
    // ReadInt stops right behind the digits. Without this call ReadLine would return the empty
    // rest of the "300" line.
    r.ReadLn();
    EXPECT_EQ(r.ReadLine(), "NAME OF IT  ");
    EXPECT_EQ(r.ReadString(4), "ABCD");
    EXPECT_EQ(r.ReadString(4), "EFGH");
    EXPECT_EQ(r.ReadString(4), "IJ");  // a short field stops at the line end
    EXPECT_TRUE(r.Eoln());
    // ReadString left the line end unread; ReadInt skips it as white space.
    EXPECT_EQ(r.ReadInt(), 5);
    EXPECT_TRUE(r.Eof());
    EXPECT_THROW(r.ReadInt(), InOutError);
}

TEST(TextReader, ErrorsAreInOutErrors) {
    struct Case {
        const char* text;
        int code;
    };
    // White space alone counts as running out of text, while a lone sign or a letter touching the
    // digits is a bad number.
    const Case cases[] = {{"", IoReadPastEnd}, {"   \n  \n", IoReadPastEnd}, {"12x", IoInvalidNumber},
                          {"abc", IoInvalidNumber}, {"-", IoInvalidNumber}, {"7\x1a 8", IoReadPastEnd}};
    for (const Case& c : cases) {
        TextReader r;
        r.OpenText(c.text);
        // Only this case starts with a good number. It is read first so that the next read meets
        // the Ctrl-Z, and the 8 behind it is never reached.
        if (std::string(c.text).rfind("7", 0) == 0) {
            EXPECT_EQ(r.ReadInt(), 7);  // Ctrl-Z ends the text
        }
        try {
            r.ReadInt();
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.text;
        }
    }
    EXPECT_THROW(TextReader("/nonexistent/file.txt"), InOutError);
    TextReader closed;
    EXPECT_THROW(closed.ReadInt(), InOutError);
}

struct Record {
    std::uint16_t a;
    ShortString<5> name;
};

TEST(TypedFile, RoundTripAndShortLastRecord) {
    fs::path dir = FreshDir("typed");
    std::string path = (dir / "records.dat").string();
    {
        FileOf<Record> f(path);
        f.Rewrite();
        f.Write({1, "ONE"});
        f.Write({2, "TWO"});
        f.Close();
    }
    // The file is bare records, with no header or separators.
    EXPECT_EQ(fs::file_size(path), 2 * sizeof(Record));
    FileOf<Record> f(path);
    f.Reset();
    EXPECT_EQ(f.FileSize(), 2);
    Record r{};
    f.Read(r);
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(r.name.str(), "ONE");
    // Records are numbered from 0, so this is the second one.
    f.Seek(1);
    f.Read(r);
    EXPECT_EQ(r.name.str(), "TWO");
    EXPECT_TRUE(f.Eof());
    EXPECT_THROW(f.Read(r), InOutError);
    f.Close();

    // A truncated file: the last record is short and reading it fails.
    fs::resize_file(path, sizeof(Record) + 3);
    f.Reset();
    // One whole record and three bytes: the partial record is counted too.
    EXPECT_EQ(f.FileSize(), 2);
    f.Read(r);
    // Three bytes are left, so a loop that runs until Eof still tries the short record and gets
    // the error.
    EXPECT_FALSE(f.Eof());
    EXPECT_THROW(f.Read(r), InOutError);

    FileOf<Record> missing((dir / "missing.dat").string());
    try {
        // Constructing the object with a missing path is no error; Reset is what looks for the
        // file.
        missing.Reset();
        ADD_FAILURE();
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Code(), IoFileNotFound);
    }
    EXPECT_THROW(missing.Read(r), InOutError);
}

TEST(Paths, ResolvesBothSlashesWhateverTheCase) {
    fs::path dir = FreshDir("paths");
    fs::create_directories(dir / "BAZE" / "ZEM");
    fs::create_directories(dir / "bmp" / "Meni");
    WriteBytes(dir / "BAZE" / "ZEM" / "A1_OST.TXT", "x");
    WriteBytes(dir / "bmp" / "Meni" / "Ssmeni.BMP", "x");
    std::string base = dir.string();
    struct Case {
        const char* relative;
        const char* expected;
    };
    // Parts that exist take their spelling from the disk, one by one; a part that does not exist,
    // such as SAVE, stays as written.
    const Case cases[] = {
        {"\\BAZE\\ZEM\\A1_OST.TXT", "/BAZE/ZEM/A1_OST.TXT"},
        {"/baze/zem/a1_ost.txt", "/BAZE/ZEM/A1_OST.TXT"},
        {"\\BMP\\MENI\\SSmeni.bmp", "/bmp/Meni/Ssmeni.BMP"},
        {"BAZE/zem\\New_File.txt", "/BAZE/ZEM/New_File.txt"},  // new names keep the written case
        {"\\SAVE\\Game1.sav", "/SAVE/Game1.sav"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveDataPath(base, c.relative), base + c.expected) << c.relative;
    // A slash at the end of the base is not doubled.
    EXPECT_EQ(ResolveDataPath(base + "/", "\\BAZE"), base + "/BAZE");
}

// A folder's listing is read once and kept; a name it lacks, or one that has
// gone from the disk, has the folder read again. The folder's time is set an
// hour back before each look-up, so only a change the lookup can see (the
// folder's time moving, a file the game says it made) can refresh it.
TEST(Paths, TheKeptListingFindsFilesMadeAndRenamedAfterTheFirstLookup) {
    fs::path dir = FreshDir("path-cache");
    fs::create_directories(dir / "EFF");
    WriteBytes(dir / "EFF" / "ssMovSU.WAV", "x");
    const std::string base = dir.string();
    const auto before = fs::last_write_time(dir / "EFF") - std::chrono::hours(1);
    const auto backdate = [&] { fs::last_write_time(dir / "EFF", before); };
    backdate();
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\ssmovsu.wav"), base + "/EFF/ssMovSU.WAV");
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\late.wav"), base + "/EFF/late.wav");

    // Made by someone else: the folder's time moved.
    WriteBytes(dir / "EFF" / "Late.WAV", "x");
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\late.wav"), base + "/EFF/Late.WAV");
    // Renamed: the kept name is gone.
    fs::rename(dir / "EFF" / "ssMovSU.WAV", dir / "EFF" / "SSMOVSU.wav");
    backdate();
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\ssmovsu.wav"), base + "/EFF/SSMOVSU.wav");
    fs::rename(dir / "EFF" / "Late.WAV", dir / "EFF" / "LATE.wav");
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\late.wav"), base + "/EFF/LATE.wav");

    // Made by the game, on a disk whose folder times are too coarse to show it.
    backdate();
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\save1.txt"), base + "/EFF/save1.txt");
    WriteTextFile((dir / "EFF" / "Save1.TXT").string(), "x");
    backdate();
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\save1.txt"), base + "/EFF/Save1.TXT");
    FileOf<char> made((dir / "EFF" / "Made.DAT").string());
    made.Rewrite();
    made.Close();
    backdate();
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\MADE.dat"), base + "/EFF/Made.DAT");

    // Names alike but for case: the first the folder lists, as always.
    WriteBytes(dir / "EFF" / "twin.wav", "x");
    WriteBytes(dir / "EFF" / "TWIN.WAV", "x");
    std::string first;
    for (const auto& entry : fs::directory_iterator(dir / "EFF"))
        if (first.empty() && LowerAscii(entry.path().filename().string()) == "twin.wav")
            first = entry.path().filename().string();
    EXPECT_EQ(ResolveDataPath(base, "\\EFF\\Twin.Wav"), base + "/EFF/" + first);
}

TEST(Strings, AsciiCaseAndTrim) {
    // Only ASCII letters change; the byte C8 passes through as it is.
    EXPECT_EQ(LowerAscii("SAVE\\Game\xC8.SAV"), "save\\game\xC8.sav");
    EXPECT_EQ(UpperAscii("abc1"), "ABC1");
    EXPECT_EQ(Trim("  STATION 1   "), "STATION 1");
    EXPECT_EQ(Trim("   "), "");
}

}  // namespace
