/*
 * Maps a sound number to a WAV file and hands the full path to the current player. PlaySoundEffect
 * looks the number up through SoundEffectFile and stops quietly when there is none. Player holds
 * the one shared target, which SetSoundEffectPlayer replaces for all later sounds.
 */
#include "engine/sound_effects.h"

#include <utility>

#include "engine/game_state.h"
#include "platform/os/sound.h"
#include "platform/rtl/paths.h"

namespace {

// Both ends belong to the range. Code 22 falls in 20 to 24 and plays ssMovEX.WAV, while 122 lies
// in no range and is silent.
struct SoundRange {
    int first;
    int last;
    const char* file;
};

// Sound numbers by range; every number not listed plays nothing.
constexpr SoundRange kSoundTable[] = {
    {2, 19, "ssMovSU.WAV"},      {20, 24, "ssMovEX.WAV"},     {25, 29, "ssMovGB.WAV"},
    {30, 34, "ssMovFR.WAV"},     {35, 39, "ssMovCR.WAV"},     {40, 49, "ssMovDE.WAV"},
    {50, 59, "ssMovCR.WAV"},     {60, 69, "ssMovBB.WAV"},     {70, 79, "ssMovMM.WAV"},
    {80, 89, "ssMovFT.WAV"},     {90, 99, "ssMovSU.WAV"},     {110, 119, "10ssBumSU.WAV"},
    {125, 129, "20ssBumGB.WAV"}, {130, 134, "25ssBumFR.WAV"}, {135, 139, "60ssBumBB.WAV"},
    {140, 149, "40ssBumDE.WAV"}, {150, 153, "50ssBumCR.WAV"}, {154, 159, "56ssBumCH.WAV"},
    {160, 169, "60ssBumBB.WAV"}, {170, 179, "70ssBumMM.WAV"}, {180, 181, "80ssBumFT.WAV"},
    {182, 189, "85ssBumIN.WAV"}, {200, 203, "90ssBumAR.WAV"}, {204, 206, "95ssBumAH.WAV"},
    {250, 250, "POTOP.WAV"},     {253, 254, "1CLICK.wav"},
};

void PlayOnTheSoundChannel(std::uint8_t, const std::string& path) { PlaySoundFile(path); }

// Built on first use, so it is ready even for a call made during static initialisation.
SoundEffectPlayer& Player() {
    static SoundEffectPlayer player = PlayOnTheSoundChannel;
    return player;
}

}  // namespace

const char* SoundEffectFile(std::uint8_t code) {
    for (const auto& range : kSoundTable) {
        // The first match wins, so a new range must not overlap an earlier one.
        if (code >= range.first && code <= range.last) return range.file;
    }
    return nullptr;
}

void PlaySoundEffect(std::uint8_t code) {
    // The HQ window's open and close numbers are kept silent on purpose.
    if (code == 251 || code == 252) return;
    const char* file = SoundEffectFile(code);
    if (file == nullptr) return;
    auto& player = Player();
    if (!player) return;
    player(code, ResolveDataPath(GamePath, std::string("\\EFF\\") + file));
}

void SetSoundEffectPlayer(SoundEffectPlayer player) {
    // An empty function is replaced by the default here, so Player never ends up without a target
    // through this call.
    Player() = player ? std::move(player) : SoundEffectPlayer(PlayOnTheSoundChannel);
}
