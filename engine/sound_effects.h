#pragma once
// Every sound of the game goes through PlaySoundEffect: a sound number (a
// unit type code for its movement, the type code + 100 for its weapon, a few
// numbers above 249 for events and clicks) names a WAV file under EFF.
#include <cstdint>
#include <functional>
#include <string>

// The file a sound number plays, or nullptr for numbers that play nothing.
const char* SoundEffectFile(std::uint8_t code);

// Starts the sound asynchronously; the previous effect is cut off. Numbers
// that play nothing return at once and leave a playing sound alone; a
// missing file is silent.
void PlaySoundEffect(std::uint8_t code);

// Where PlaySoundEffect hands the resolved file path: the platform's sound
// channel (CurrentSound()) unless another player is installed; an empty
// player goes back to it. Tests install a recorder, or a recording Sound.
using SoundEffectPlayer = std::function<void(std::uint8_t code, const std::string& path)>;
void SetSoundEffectPlayer(SoundEffectPlayer player);
