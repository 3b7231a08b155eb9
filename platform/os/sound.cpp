/*
 * Plays one WAV file at a time through SDL's queued audio. PlaySoundFile hands the path to
 * whichever Sound was set with SetSound, or else to one SdlSound built on first use. That one
 * opens its device at the first Play, empties the queue, then loads, converts and queues the whole
 * file, so Play returns while the sound goes on. RecordingSound keeps the paths and opens no
 * device.
 */
#include "platform/os/sound.h"

#include <SDL.h>
#include <sys/stat.h>

namespace {
constexpr int OutputRate = 22050;
constexpr SDL_AudioFormat OutputFormat = AUDIO_S16SYS;
constexpr Uint8 OutputChannels = 2;
}  // namespace

SdlSound::~SdlSound() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::Open() {
    if (device_) return true;
    // A failed open is remembered, so the device is not tried again for later sounds.
    if (triedOpen_) return false;
    triedOpen_ = true;
    // The destructor shuts the audio subsystem down only if it was started here.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        initedAudio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = OutputRate;
    want.format = OutputFormat;
    want.channels = OutputChannels;
    want.samples = 1024;
    want.callback = nullptr;  // queued audio
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return false;
    // SDL opens a device paused; queued bytes would wait forever without this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSound::Stop() {
    if (device_) SDL_ClearQueuedAudio(device_);
}

void SdlSound::Play(const std::string& path) {
    if (!Open()) return;
    SDL_ClearQueuedAudio(device_);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) return;
    SDL_AudioCVT cvt{};
    int rc = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, OutputFormat, OutputChannels,
                               OutputRate);
    if (rc < 0) {
        SDL_FreeWAV(data);
        return;
    }
    if (rc == 0) {
        SDL_QueueAudio(device_, data, length);
        SDL_FreeWAV(data);
        return;
    }
    // SDL converts in place, so the buffer needs room for the largest stage, length times
    // len_mult; only len_cvt bytes are queued.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * cvt.len_mult);
    SDL_memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return;
    SDL_QueueAudio(device_, buffer.data(), static_cast<Uint32>(cvt.len_cvt));
}

std::uint32_t SdlSound::QueuedBytes() const { return device_ ? SDL_GetQueuedAudioSize(device_) : 0; }

void RecordingSound::Play(const std::string& path) {
    played.push_back(path);
    struct stat st {};
    playing_ = (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? path : std::string();
}

static Sound& DefaultSound() {
    static SdlSound sound;
    return sound;
}
static Sound* currentSound = nullptr;

Sound& CurrentSound() { return currentSound ? *currentSound : DefaultSound(); }
void SetSound(Sound* sound) { currentSound = sound; }
void PlaySoundFile(const std::string& path) { CurrentSound().Play(path); }
