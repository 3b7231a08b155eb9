#pragma once
// The game's sound effects, synthesised: 22,050 Hz, 16-bit mono PCM WAV.
// Every sound comes from a fixed recipe and a fixed noise seed, so the same
// build writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

constexpr int SoundSampleRate = 22050;

// A RIFF/WAVE file of one PCM chunk: 16-bit mono at SoundSampleRate.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples);

// The file names under EFF, as the game spells them.
const std::vector<std::string>& SoundFileNames();

// The samples of one sound file by its name; empty for a name we have no
// recipe for.
std::vector<std::int16_t> SynthesizeSound(const std::string& fileName);
