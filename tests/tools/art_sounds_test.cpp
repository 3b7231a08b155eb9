// The synthesised sound files: valid PCM WAV of the agreed format, quiet
// enough, faded in and out, reproducible, and one for every sound number
// the game plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/sound_effects.h"
#include "platform/rtl/paths.h"
#include "tests/scratch_dir.h"
#include "tools/art.h"
#include "tools/sound_synth.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, not an error, so a missing sound stops at
// the 44-byte size assertion before its header is read.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The bytes are joined lowest first: 22 56 00 00 in hex gives 0x5622, which is 22050. The top byte
// is widened to unsigned before its shift, since 0x80 or more moved up 24 places would land in an
// int's sign bit. Nothing checks the range, so the caller must have at + 3 inside the buffer.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

}  // namespace

TEST(ArtSounds, EveryFileIsShortQuietPcmWav) {
    const fs::path dir = TestScratchDir("sounds");
    MakeSounds(dir.string());
    for (const std::string& name : SoundFileNames()) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> b = ReadAll(ResolveDataPath(dir.string(), "\\EFF\\" + name));
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        // The RIFF size counts what follows the tag and the size field itself, hence 8 less than
        // the file.
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(Le32(b, 16), 16u);
        EXPECT_EQ(Le16(b, 20), 1);   // PCM
        EXPECT_EQ(Le16(b, 22), 1);   // mono
        EXPECT_EQ(Le32(b, 24), 22050u);
        // Bytes per second: 22050 samples of 2 bytes each.
        EXPECT_EQ(Le32(b, 28), 44100u);
        EXPECT_EQ(Le16(b, 32), 2);
        EXPECT_EQ(Le16(b, 34), 16);
        EXPECT_EQ(Tag(b, 36), "data");
        const std::uint32_t bytes = Le32(b, 40);
        // Fatal on a mismatch, because the sample loop trusts this count and would otherwise index
        // past the buffer.
        ASSERT_EQ(bytes, b.size() - 44);
        const std::size_t n = bytes / 2;
        const double seconds = n / 22050.0;
        EXPECT_GE(seconds, 0.009);
        EXPECT_LE(seconds, 1.5);
        int peak = 0;
        // The cast brings back the sign that Le16 drops. abs then works on an int, so even -32768
        // gives 32768 without overflow.
        for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<std::int16_t>(Le16(b, 44 + 2 * i))));
        EXPECT_GT(peak, 3000) << "silent";
        // 32767 * 10^(-3/20) is about 23197.
        EXPECT_LE(peak, 23197) << "louder than -3 dBFS";
        // Faded at both ends: no click when a sound starts or is cut.
        EXPECT_EQ(static_cast<std::int16_t>(Le16(b, 44)), 0);
        EXPECT_EQ(static_cast<std::int16_t>(Le16(b, 44 + 2 * (n - 1))), 0);
    }
}

TEST(ArtSounds, EverySoundNumberHasItsFileAndNoFileIsSpare) {
    std::set<std::string> needed;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop. Codes with no sound give null and are skipped.
    for (int code = 0; code <= 255; ++code)
        if (const char* f = SoundEffectFile(static_cast<std::uint8_t>(code))) needed.insert(f);
    const std::set<std::string> made(SoundFileNames().begin(), SoundFileNames().end());
    EXPECT_EQ(made, needed);
    EXPECT_EQ(made.size(), 23u);
}

TEST(ArtSounds, SynthesisIsReproducible) {
    // Both runs happen in one process, so any state the first leaves behind in the synthesis would
    // show as a difference in the second.
    const fs::path a = TestScratchDir("a"), b = TestScratchDir("b");
    MakeSounds(a.string());
    MakeSounds(b.string());
    for (const std::string& name : SoundFileNames())
        EXPECT_EQ(ReadAll(a / "EFF" / name), ReadAll(b / "EFF" / name)) << name;
    EXPECT_TRUE(SynthesizeSound("NOSUCH.WAV").empty());
}
