#pragma once
// Sound effects: a WAV file played asynchronously on one channel. Starting a
// sound cuts off the one still playing; a missing or unreadable file plays
// nothing (and still cuts off the previous sound, as a new request does).
#include <cstdint>
#include <string>
#include <vector>

class Sound {
public:
    virtual ~Sound() = default;
    virtual void Play(const std::string& path) = 0;
    virtual void Stop() = 0;
};

// SDL audio: one device opened on first use at a fixed format; each file is
// loaded with SDL's WAV loader, converted and queued after the queue is
// cleared. Without an audio device it stays silent.
class SdlSound : public Sound {
public:
    ~SdlSound() override;
    void Play(const std::string& path) override;
    void Stop() override;
    // Bytes still waiting to be played (for tests).
    std::uint32_t QueuedBytes() const;
    bool DeviceOpen() const { return device_ != 0; }

private:
    bool Open();
    std::uint32_t device_ = 0;
    bool triedOpen_ = false;
    bool initedAudio_ = false;
};

// Remembers what was played; Playing() is the sound that would be heard.
class RecordingSound : public Sound {
public:
    void Play(const std::string& path) override;
    void Stop() override { playing_.clear(); }
    const std::string& Playing() const { return playing_; }
    std::vector<std::string> played;

private:
    std::string playing_;
};

Sound& CurrentSound();
// The caller keeps ownership; nullptr goes back to the SDL sound.
void SetSound(Sound* sound);
// Shorthand for CurrentSound().Play(path).
void PlaySoundFile(const std::string& path);
