// Shell, mail and sound: the argument vectors, failures, and one channel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/mail.h"
#include "platform/os/process.h"
#include "platform/os/shell.h"
#include "platform/os/sound.h"

namespace fs = std::filesystem;

namespace {

// Swaps in a recording launcher for the length of a scope, so tests can queue results and inspect
// argument vectors without starting programs. The destructor clears the launcher even when a
// failed ASSERT leaves the test early. Nesting two would not work: the inner one resets to null,
// not to the outer.
class ScopedLauncher {
public:
    ScopedLauncher() { SetLauncher(&launcher); }
    ~ScopedLauncher() { SetLauncher(nullptr); }
    // Built before the constructor body runs and destroyed after the destructor body, so the
    // registered pointer stays valid for as long as it is installed.
    RecordingLauncher launcher;
};

// A directory that lasts as long as the object and is then deleted with its contents. Paths
// returned by File are plain strings and point to nothing after that.
class TempDir {
public:
    TempDir() {
        // The process id keeps test programs running side by side apart, and the counter separates
        // several directories within one process.
        path = fs::temp_directory_path() / ("orvanta_os_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string File(const std::string& name, const std::string& text = "x", bool executable = false) {
        fs::path p = path / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the mode changes or the file is started.
        std::ofstream(p) << text;
        // Without this the new file has no execute bit, which the access-denied case relies on.
        if (executable) ::chmod(p.c_str(), 0755);
        return p.string();
    }
    fs::path path;
    static inline int count = 0;
};

TEST(OsShell, StartsTheDisplayModeScriptWithAnArgumentVector) {
    ScopedLauncher fake;
    TempDir dir;
    std::string script = dir.File("tavrelin.bat", "#!/bin/sh\n", true);
    int result = ShellStartProgram(script, {"/w800", "/h600", "/b32"});
    EXPECT_GT(result, 32);
    ASSERT_EQ(fake.launcher.launched.size(), 1u);
    // The program itself comes first, and each argument remains a separate element rather than one
    // joined command line.
    std::vector<std::string> expected{script, "/w800", "/h600", "/b32"};
    EXPECT_EQ(fake.launcher.launched[0], expected);
}

TEST(OsShell, ReportsFailuresAsThirtyTwoOrLess) {
    ScopedLauncher fake;
    TempDir dir;
    std::string script = dir.File("tavrelin.bat", "#!/bin/sh\n", true);
    // A missing script is never handed to the launcher.
    EXPECT_EQ(ShellStartProgram((dir.path / "missing.bat").string(), {}), ShellError::FileNotFound);
    EXPECT_TRUE(fake.launcher.launched.empty());
    struct Case {
        int error;
        int expected;
    } cases[] = {{EACCES, ShellError::AccessDenied}, {ENOENT, ShellError::FileNotFound}, {ENOEXEC, ShellError::Failed}};
    for (const Case& c : cases) {
        // The queued result must be in place before the call that consumes it. Its fields are
        // whether the program started, the errno value and the exit status.
        fake.launcher.results.push_back(LaunchResult{false, c.error, -1});
        int result = ShellStartProgram(script, {"/w800"});
        EXPECT_EQ(result, c.expected) << c.error;
        EXPECT_LE(result, 32);
    }
}

TEST(OsShell, OpensDocumentsWithTheDesktopOpener) {
    ScopedLauncher fake;
    TempDir dir;
    std::string page = dir.File("help.htm", "<html></html>");
    EXPECT_GT(ShellOpenDocument(page), 32);
    ASSERT_EQ(fake.launcher.launched.size(), 1u);
    EXPECT_EQ(fake.launcher.launched[0], (std::vector<std::string>{"xdg-open", page}));
    // No opener installed; no such page.
    fake.launcher.results.push_back(LaunchResult{false, ENOENT, -1});
    // The same ENOENT that means a missing file for a program means no association here, because
    // the page exists and it is the opener that could not be found.
    EXPECT_EQ(ShellOpenDocument(page), ShellError::NoAssociation);
    EXPECT_EQ(ShellOpenDocument((dir.path / "nothere.htm").string()), ShellError::FileNotFound);
}

// No recording launcher is installed here, so these calls start real processes.
TEST(OsShell, TheRealLauncherTellsAStartedProgramFromOneThatCouldNotStart) {
    TempDir dir;
    std::string ok = dir.File("ok.sh", "#!/bin/sh\nexit 0\n", true);
    std::string plain = dir.File("plain.sh", "#!/bin/sh\nexit 0\n", false);
    EXPECT_GT(ShellStartProgram(ok, {"/w800", "/h600", "/b32"}), 32);
    EXPECT_EQ(ShellStartProgram(plain, {}), ShellError::AccessDenied);
    SystemLauncher real;
    LaunchResult missing = real.Launch({(dir.path / "none").string()}, true);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, ENOENT);
    // Arguments reach the program as they are, blanks and quotes included.
    std::string echo = dir.File("echo.sh", "#!/bin/sh\n[ \"$1\" = 'a b;\"c' ] && [ $# -eq 1 ]\n", true);
    // The script does the checking itself: it exits with 0 only if it received exactly one
    // argument equal to the quoted text. A shell in between would split at the blank or the
    // semicolon and change the exit status.
    LaunchResult r = real.Launch({echo, "a b;\"c"}, true);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 0);
}

TEST(OsMail, BuildsTheXdgEmailCommand) {
    MailMessage m;
    m.to = "score@example.org";
    m.subject = "OV TX Score Submission";
    m.body = "NICK NAME:Ann EMAIL: Score included:MISSION  c1:\xE9";
    m.attachments = {"/g/BAZE/SK1.OBJ", "/g/BAZE/SK2.OBJ", "/g/BAZE/SK3.OBJ"};
    // Every attachment gets its own --attach and the recipient comes last. The body's 0xE9 becomes
    // C3 A9, in keeping with --utf8.
    std::vector<std::string> expected{"xdg-email", "--utf8",
                                      "--subject", "OV TX Score Submission",
                                      "--body", "NICK NAME:Ann EMAIL: Score included:MISSION  c1:\xC3\xA9",
                                      "--attach", "/g/BAZE/SK1.OBJ",
                                      "--attach", "/g/BAZE/SK2.OBJ",
                                      "--attach", "/g/BAZE/SK3.OBJ",
                                      "score@example.org"};
    EXPECT_EQ(MailCommand(m), expected);
    // Without a recipient the client asks for one.
    m.to.clear();
    m.attachments.clear();
    // Six elements remain: the program, --utf8 and two pairs of option and value. The body is
    // therefore the last one, with no empty recipient after it.
    EXPECT_EQ(MailCommand(m).size(), 6u);
    EXPECT_EQ(MailCommand(m).back(), "NICK NAME:Ann EMAIL: Score included:MISSION  c1:\xC3\xA9");
}

TEST(OsMail, ReportsWhenNoMailClientCanBeStarted) {
    ScopedLauncher fake;
    MailMessage m;
    m.to = "score@example.org";
    struct Case {
        LaunchResult launch;
        MailResult expected;
    } cases[] = {
        {{true, 0, 0}, MailResult::Handed},
        {{false, ENOENT, -1}, MailResult::NoMailClient},  // no xdg-email
        {{true, 0, 3}, MailResult::NoMailClient},         // no mail client
        {{true, 0, 4}, MailResult::NoMailClient},
        {{true, 0, 1}, MailResult::Failed},
    };
    for (const Case& c : cases) {
        // Being started is not enough for success: exit status 3 or 4 still counts as no mail
        // client, and 1 as a general failure.
        fake.launcher.results.push_back(c.launch);
        EXPECT_EQ(SendMail(m), c.expected) << c.launch.exitStatus;
    }
    EXPECT_EQ(fake.launcher.launched.size(), 5u);
    // An address that would read as an option is not passed on.
    m.to = "--help";
    EXPECT_EQ(SendMail(m), MailResult::Failed);
    // Still the five launches of the loop, which proves the message was refused before the
    // launcher was reached.
    EXPECT_EQ(fake.launcher.launched.size(), 5u);
}

// A 16-bit mono WAV of n samples.
void WriteWav(const std::string& path, int rate, int samples) {
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, so the lowest byte is pushed first.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Copies exactly four characters and leaves out the terminating zero, so the tag must have at
    // least that many.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    tag("RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. For 1000 samples that is 36 + 2000 = 2036.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample, matching the block size of 2 below.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    // A sawtooth that repeats every 50 samples and peaks at 49 * 600 = 29400, within the signed
    // 16-bit range.
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 600));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(OsSound, ANewSoundCutsThePreviousOneAndAMissingFileIsSilent) {
    TempDir dir;
    std::string longSound = (dir.path / "move.wav").string();
    std::string shortSound = (dir.path / "click.wav").string();
    WriteWav(longSound, 22050, 22050 * 5);  // five seconds
    WriteWav(shortSound, 11025, 1000);
    SdlSound sound;
    sound.Play(longSound);
    // Asked only after the first Play, and before any check on the queue, since the byte counts
    // mean nothing without a device.
    if (!sound.DeviceOpen()) GTEST_SKIP() << "no audio device, not even a dummy one";
    std::uint32_t longQueued = sound.QueuedBytes();
    // Five seconds come to 441000 bytes and the bound is 352800, so the device may already have
    // taken up to a second of sound.
    EXPECT_GT(longQueued, 22050u * 4u * 4u);  // most of five seconds of 16-bit stereo
    sound.Play(shortSound);
    // What is queued is the short sound alone: 1000 samples at half the
    // rate, converted to 22050 Hz 16-bit stereo, at most.
    EXPECT_LE(sound.QueuedBytes(), 2000u * 4u + 1024u);
    // The long sound is queued again so that the zero below shows the missing file cut it off, not
    // that the queue had run dry.
    sound.Play(longSound);
    sound.Play((dir.path / "nothere.wav").string());
    EXPECT_EQ(sound.QueuedBytes(), 0u);
    // Begins like a WAV file but holds no usable chunks. The queue is already empty here, so the
    // check is that nothing gets added.
    std::string broken = dir.File("broken.wav", "RIFF....WAVEjunk");
    sound.Play(broken);
    EXPECT_EQ(sound.QueuedBytes(), 0u);
}

TEST(OsSound, TheRecordingSoundKeepsWhatWouldBeHeard) {
    TempDir dir;
    std::string a = dir.File("a.wav");
    RecordingSound sound;
    SetSound(&sound);
    PlaySoundFile(a);
    EXPECT_EQ(sound.Playing(), a);
    PlaySoundFile((dir.path / "b.wav").string());
    // The missing file replaces the first sound with silence, yet both requests are counted as
    // played. The first file holds only an x, so its existence matters here and not its content.
    EXPECT_EQ(sound.Playing(), "");
    EXPECT_EQ(sound.played.size(), 2u);
    // Must happen before the local sound object is destroyed, or the installed pointer would
    // dangle for later tests.
    SetSound(nullptr);
}

}  // namespace
