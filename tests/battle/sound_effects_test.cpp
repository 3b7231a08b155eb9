/*
 * Plays effect numbers through the engine and checks which file path reaches the sound channel.
 * PlaySoundEffect turns a number into a path under GamePath, the installed player hands that path
 * to PlaySoundFile, and the channel set with SetSound receives it. The player, the channel and
 * GamePath are globals, so each test installs its own wiring and removes the player and channel
 * afterwards. Most checks use a recording channel; the last one uses the real one with a missing
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "platform/os/sound.h"

namespace {

// Wires the engine's sound numbers to the platform's one sound channel, as
// the program does at start-up, with a recording channel in its place.
class SoundEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No such directory is expected to exist, so the range test compares pure path building.
        GamePath = "/games/orvanta";
        SetSound(&sound);
        SetSoundEffectPlayer([](std::uint8_t, const std::string& path) { PlaySoundFile(path); });
    }
    void TearDown() override {
        // The channel is a member of the fixture and dies with it, so the global pointer to it
        // must be cleared here.
        SetSoundEffectPlayer(nullptr);
        SetSound(nullptr);
    }
    RecordingSound sound;
};

}  // namespace

TEST_F(SoundEffectTest, EachNumberPlaysTheFileOfItsRange) {
    struct Case {
        int code;
        const char* file;  // nullptr: nothing is played
    };
    // Ranges do not all follow the tens. 150 to 153 play one file and 154 to 159 another; 180 and
    // 181 differ from 182 to 189 in the same way, as do 203 and 204. Several ranges share a file:
    // 135 to 139 play the same one as 160 to 169. A change to the mapping needs its first and last
    // numbers here, plus the silent neighbours.
    const Case cases[] = {
        {0, nullptr},
        {1, nullptr},
        {2, "ssMovSU.WAV"},
        {19, "ssMovSU.WAV"},
        {20, "ssMovEX.WAV"},
        {27, "ssMovGB.WAV"},
        {32, "ssMovFR.WAV"},
        {35, "ssMovCR.WAV"},
        {44, "ssMovDE.WAV"},
        {53, "ssMovCR.WAV"},
        {64, "ssMovBB.WAV"},
        {73, "ssMovMM.WAV"},
        {86, "ssMovFT.WAV"},
        {93, "ssMovSU.WAV"},
        {100, nullptr},
        {109, nullptr},
        {113, "10ssBumSU.WAV"},
        {122, nullptr},
        {125, "20ssBumGB.WAV"},
        {132, "25ssBumFR.WAV"},  // a frigate's weapon
        {136, "60ssBumBB.WAV"},  // a war star fires as a battleship does
        {146, "40ssBumDE.WAV"},
        {153, "50ssBumCR.WAV"},
        {154, "56ssBumCH.WAV"},
        {168, "60ssBumBB.WAV"},
        {178, "70ssBumMM.WAV"},
        {181, "80ssBumFT.WAV"},
        {182, "85ssBumIN.WAV"},
        {193, nullptr},
        {203, "90ssBumAR.WAV"},
        {204, "95ssBumAH.WAV"},
        {206, "95ssBumAH.WAV"},
        {207, nullptr},
        {249, nullptr},
        {250, "POTOP.WAV"},
        {251, nullptr},
        {252, nullptr},
        {253, "1CLICK.wav"},
        {254, "1CLICK.wav"},
        {255, nullptr},
        // Each range's first and last number.
        {24, "ssMovEX.WAV"},
        {25, "ssMovGB.WAV"},
        {29, "ssMovGB.WAV"},
        {30, "ssMovFR.WAV"},
        {34, "ssMovFR.WAV"},
        {39, "ssMovCR.WAV"},
        {40, "ssMovDE.WAV"},
        {49, "ssMovDE.WAV"},
        {50, "ssMovCR.WAV"},
        {59, "ssMovCR.WAV"},
        {60, "ssMovBB.WAV"},
        {69, "ssMovBB.WAV"},
        {70, "ssMovMM.WAV"},
        {79, "ssMovMM.WAV"},
        {80, "ssMovFT.WAV"},
        {89, "ssMovFT.WAV"},
        {90, "ssMovSU.WAV"},
        {99, "ssMovSU.WAV"},
        {110, "10ssBumSU.WAV"},
        {119, "10ssBumSU.WAV"},
        {120, nullptr},
        {124, nullptr},
        {129, "20ssBumGB.WAV"},
        {130, "25ssBumFR.WAV"},
        {134, "25ssBumFR.WAV"},
        {135, "60ssBumBB.WAV"},
        {139, "60ssBumBB.WAV"},
        {140, "40ssBumDE.WAV"},
        {149, "40ssBumDE.WAV"},
        {150, "50ssBumCR.WAV"},
        {159, "56ssBumCH.WAV"},
        {160, "60ssBumBB.WAV"},
        {169, "60ssBumBB.WAV"},
        {170, "70ssBumMM.WAV"},
        {179, "70ssBumMM.WAV"},
        {180, "80ssBumFT.WAV"},
        {189, "85ssBumIN.WAV"},
        {190, nullptr},
        {199, nullptr},
        {200, "90ssBumAR.WAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Emptied for each number, so the size checked below counts this call alone and a silent
        // number shows as an empty list.
        sound.played.clear();
        PlaySoundEffect(static_cast<std::uint8_t>(c.code));
        if (c.file == nullptr) {
            EXPECT_TRUE(sound.played.empty());
        } else {
            // Fatal when nothing was played, because the first entry is read next.
            ASSERT_EQ(sound.played.size(), 1u);
            // Names keep their case; the file does not exist, so nothing
            // on disk changes it.
            EXPECT_EQ(sound.played[0], std::string("/games/orvanta/EFF/") + c.file);
        }
    }
}

TEST_F(SoundEffectTest, ANewSoundCutsThePreviousOneButSilentNumbersLeaveIt) {
    const std::filesystem::path dir = std::filesystem::path(ORVANTA_BUILD_DIR) / "test-scratch" / "paint-sounds";
    std::filesystem::create_directories(dir / "EFF");
    // The files only need to exist, as the checks compare paths and not sound data. The file for
    // number 140 is left out on purpose for the last step.
    for (const char* file : {"ssMovFR.WAV", "1CLICK.wav", "POTOP.WAV"}) std::ofstream(dir / "EFF" / file) << "RIFF";
    GamePath = dir.string();
    const std::string eff = (dir / "EFF").string() + "/";

    PlaySoundEffect(32);
    EXPECT_EQ(sound.Playing(), eff + "ssMovFR.WAV");
    // The HQ button: a click, then the silent "window opens".
    PlaySoundEffect(253);
    PlaySoundEffect(251);
    EXPECT_EQ(sound.Playing(), eff + "1CLICK.wav");
    // These come from the gaps between the ranges, such as 105 from 100 to 109 and 230 from 207 to
    // 249. None of them may stop the click that is still playing.
    for (int silent : {0, 1, 105, 121, 195, 230, 252, 255}) PlaySoundEffect(static_cast<std::uint8_t>(silent));
    EXPECT_EQ(sound.Playing(), eff + "1CLICK.wav");
    PlaySoundEffect(250);
    EXPECT_EQ(sound.Playing(), eff + "POTOP.WAV");
    // A missing file plays nothing, and the game goes on.
    EXPECT_NO_THROW(PlaySoundEffect(140));
    // Number 140 does map to a file, 40ssBumDE.WAV, so unlike a silent number it ends the previous
    // sound even though nothing replaces it.
    EXPECT_EQ(sound.Playing(), "");
}

TEST(SoundEffectFiles, AMissingFileIsSilentOnTheRealChannel) {
    GamePath = "/nonexistent/orvanta";
    // A local channel, so both globals are reset at the end, before it goes out of scope.
    SdlSound real;
    SetSound(&real);
    SetSoundEffectPlayer([](std::uint8_t, const std::string& path) { PlaySoundFile(path); });
    EXPECT_NO_THROW(PlaySoundEffect(253));
    // Number 253 has a file name of its own, so zero queued bytes come from the file being absent
    // and not from a silent number.
    EXPECT_EQ(real.QueuedBytes(), 0u);
    SetSoundEffectPlayer(nullptr);
    SetSound(nullptr);
}
