#include "tools/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundSampleRate;
// Peaks sit at about -3.7 dBFS, a little below the -3 dB ceiling.
constexpr double kPeak = 0.65;

using Buffer = std::vector<double>;

// Rounds to the nearest sample: 0.3 s is 6615 samples, and 0.010 s is 220.5, which becomes 221.
int SampleCount(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// A small xorshift generator: the same seed gives the same noise on every
// machine, which keeps the files byte-for-byte reproducible.
class Noise {
public:
    // Zero would stay zero through all the shifts and XORs, so a zero seed is replaced by 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295 and the divisor is half of that, so the result lies
        // just above -1 up to 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass; the cutoff may change from sample to sample.
class LowPass {
public:
    double Step(double in, double cutoffHz) {
        // Recomputed on each call because callers sweep the cutoff. At 2500 Hz the factor is 1 -
        // exp(-0.712), about 0.51, so each sample moves the output half way to the input.
        const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
        y_ += a * (in - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// From a to b along an exponential path, for pitch and cutoff sweeps.
double Sweep(double a, double b, double t) { return a * std::pow(b / a, t); }

// Attack, then an exponential fall whose time constant is `decay` seconds.
double Strike(double t, double attack, double decay) {
    // The rise starts at 0 and meets the fall at 1 when t equals attack, so the level has no jump.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Engine hum: a few harmonics of a low note that spools up, a slow wobble,
// and filtered noise for roughness. Bigger classes: higher and rougher.
Buffer Engine(double f0, double roughness, double seconds, std::uint32_t seed) {
    Buffer out(SampleCount(seconds));
    Noise noise(seed);
    LowPass rough;
    double phase = 0;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        // Pitch starts at 80 % of f0 and reaches f0 after 0.3 s: 44 Hz up to 55 Hz for f0 = 55.
        const double spool = 0.8 + 0.2 * std::min(1.0, t / 0.3);
        // Adding the phase up keeps the wave continuous while the frequency changes; multiplying
        // the current frequency by t would bend the pitch during the spool-up.
        phase += 2 * kPi * f0 * spool / kRate;
        double s = 0;
        const double weights[] = {1.0, 0.55, 0.35, 0.22, 0.12};
        for (int k = 0; k < 5; ++k) s += weights[k] * std::sin((k + 1) * phase + k * 0.7);
        s *= 1.0 + 0.25 * std::sin(2 * kPi * 5.5 * t);
        // Roughness raises both the level and the cutoff of the noise: 0.10 gives a gain of 0.6 at
        // 270 Hz, 0.50 gives 3.0 at 630 Hz.
        s += roughness * 6.0 * rough.Step(noise.Next(), 180 + 900 * roughness);
        // Two ramps multiplied: a sound of 0.8 s is at full level from 0.08 s to 0.55 s.
        const double env = std::min(1.0, t / 0.08) * std::min(1.0, (seconds - t) / 0.25);
        out[i] = s * env;
    }
    return out;
}

// Engine of an aircraft: a rising turbine whine over a hiss.
Buffer Jet(double seconds, std::uint32_t seed) {
    Buffer out(SampleCount(seconds));
    Noise noise(seed);
    LowPass hiss;
    double phase = 0;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double u = t / seconds;
        // The sweep is complete at u = 0.625, so in a 0.8 s sound the whine climbs for 0.5 s and
        // then holds 940 Hz.
        phase += 2 * kPi * Sweep(520, 940, std::min(1.0, u * 1.6)) / kRate;
        const double s = 0.35 * std::sin(phase) + 0.15 * std::sin(2 * phase) + 2.2 * hiss.Step(noise.Next(), 2500);
        const double env = std::sin(kPi * u);
        out[i] = s * env;
    }
    return out;
}

// A shot: a tone falling from `from` to `to` Hz mixed with a noise burst
// whose low-pass closes as it fades.
struct Shot {
    double from;
    double to;
    double seconds;
    double noise;      // 0 pure tone .. 1 mostly noise
    double cutoff;     // starting cutoff of the noise, Hz
    // Time constant for Strike, counted from the end of the 3 ms attack.
    double decay;      // seconds
};

// Adds to what the buffer already holds, so shots may overlap or lie over another sound. The two
// tone frequencies and the cutoff must be above zero because Sweep works with their ratio.
void AddShot(Buffer& out, double start, const Shot& shot, std::uint32_t seed) {
    Noise noise(seed);
    LowPass filter;
    double phase = 0;
    const int first = SampleCount(start);
    const int n = SampleCount(shot.seconds);
    // A shot that would run past the end is cut there. Start and length are rounded separately, so
    // their sum can differ by a sample from the rounded total.
    for (int i = 0; i < n && first + i < static_cast<int>(out.size()); ++i) {
        const double t = i / kRate;
        const double u = t / shot.seconds;
        phase += 2 * kPi * Sweep(shot.from, shot.to, u) / kRate;
        const double tone = std::sin(phase) + 0.3 * std::sin(3 * phase);
        const double burst = 3.0 * filter.Step(noise.Next(), Sweep(shot.cutoff, 120, u));
        // The noise share is a crossfade: 0.3 keeps 70 % of the tone and 30 % of the burst.
        out[first + i] += ((1 - shot.noise) * tone + shot.noise * burst) * Strike(t, 0.003, shot.decay);
    }
}

Buffer Shots(double seconds, std::initializer_list<std::pair<double, Shot>> shots, std::uint32_t seed) {
    Buffer out(SampleCount(seconds));
    // Each shot takes the next seed, so shots with equal settings still get different noise; three
    // shots from 206 use 206, 207 and 208.
    std::uint32_t s = seed;
    for (const auto& [start, shot] : shots) AddShot(out, start, shot, s++);
    return out;
}

// A launch: noise that swells and rises, then a thump.
Buffer Launch(double seconds, std::uint32_t seed) {
    Buffer out(SampleCount(seconds));
    Noise noise(seed);
    LowPass filter;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double u = i / static_cast<double>(n);
        // The level peaks at 60 % of the length, together with the cutoff, and ends near
        // exp(-4.8), about 0.008.
        const double env = u < 0.6 ? u / 0.6 : std::exp(-(u - 0.6) * 12);
        out[i] = 3.0 * filter.Step(noise.Next(), Sweep(300, 3000, std::min(1.0, u / 0.6))) * env;
    }
    AddShot(out, seconds * 0.55, {240, 50, seconds * 0.45, 0.5, 1200, 0.12}, seed + 7);
    return out;
}

// Destruction: a long low rumble with crackling debris.
Buffer Rumble(double seconds, std::uint32_t seed) {
    Buffer out(SampleCount(seconds));
    Noise noise(seed);
    // A generator of its own, so drawing sparks does not shift the noise of the body.
    Noise crackle(seed * 31 + 5);
    LowPass low1, low2;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double u = t / seconds;
        const double body = 5.0 * low2.Step(low1.Step(noise.Next(), Sweep(600, 70, u)), 400);
        // About one sample in 400 passes the threshold, some 55 a second. A second value is drawn
        // only then and sets the size and sign of the spark.
        const double spark = crackle.Next() > 0.995 ? crackle.Next() * 0.6 * (1 - u) : 0.0;
        out[i] = (body + spark) * Strike(t, 0.01, seconds * 0.45);
    }
    AddShot(out, 0, {160, 35, 0.6, 0.3, 900, 0.25}, seed + 3);
    return out;
}

// The button click: a 10 ms tick.
Buffer Click() {
    Buffer out(SampleCount(0.010));
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        out[i] = std::sin(2 * kPi * 2200 * t) * std::exp(-t / 0.0025);
    }
    return out;
}

// Scales to the common peak, fades both ends and rounds to 16 bits.
std::vector<std::int16_t> Finish(const Buffer& in, double fadeSeconds) {
    double peak = 0;
    for (double v : in) peak = std::max(peak, std::fabs(v));
    // A silent or empty buffer gets gain 0 instead of a division by zero.
    const double gain = peak > 0 ? kPeak / peak : 0;
    const int n = static_cast<int>(in.size());
    const int fade = std::max(1, SampleCount(fadeSeconds));
    std::vector<std::int16_t> out(in.size());
    for (int i = 0; i < n; ++i) {
        double v = in[i] * gain;
        // The distance to the nearer end sets the fade, so the first and last samples are 0 and
        // playback does not click. A 5 ms fade is 110 samples long.
        v *= std::min(1.0, std::min(i, n - 1 - i) / static_cast<double>(fade));
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

struct Recipe {
    const char* name;
    std::function<Buffer()> make;
    // Length of the fade at each end, in seconds. The 10 ms click needs a shorter one, since 5 ms
    // at both ends would cover all of it.
    double fade = 0.005;
};

// Built at the first call and then shared; its order is also the order of SoundFileNames.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        // Engines, from the small support ships up to the motherships.
        {"ssMovSU.WAV", [] { return Engine(55, 0.10, 0.8, 101); }},
        {"ssMovEX.WAV", [] { return Engine(68, 0.12, 0.7, 102); }},
        {"ssMovGB.WAV", [] { return Engine(78, 0.18, 0.7, 103); }},
        {"ssMovFR.WAV", [] { return Engine(88, 0.22, 0.8, 104); }},
        {"ssMovDE.WAV", [] { return Engine(98, 0.28, 0.9, 105); }},
        {"ssMovCR.WAV", [] { return Engine(110, 0.34, 1.0, 106); }},
        {"ssMovBB.WAV", [] { return Engine(124, 0.42, 1.1, 107); }},
        {"ssMovMM.WAV", [] { return Engine(138, 0.50, 1.2, 108); }},
        {"ssMovFT.WAV", [] { return Jet(0.8, 109); }},
        // Weapons.
        {"10ssBumSU.WAV", [] { return Shots(0.4, {{0.0, {900, 200, 0.4, 0.3, 3000, 0.12}}}, 201); }},
        {"20ssBumGB.WAV", [] { return Shots(0.3, {{0.0, {1400, 400, 0.3, 0.25, 4000, 0.08}}}, 202); }},
        {"25ssBumFR.WAV",
         [] { return Shots(0.45, {{0.0, {1200, 300, 0.25, 0.3, 4000, 0.07}}, {0.18, {1150, 280, 0.25, 0.3, 4000, 0.07}}}, 203); }},
        {"40ssBumDE.WAV", [] { return Shots(0.55, {{0.0, {800, 150, 0.55, 0.45, 3500, 0.15}}}, 204); }},
        {"50ssBumCR.WAV",
         [] { return Shots(0.65, {{0.0, {300, 60, 0.65, 0.6, 2200, 0.18}}, {0.0, {900, 250, 0.2, 0.2, 3000, 0.05}}}, 205); }},
        {"56ssBumCH.WAV",
         [] {
             return Shots(0.75, {{0.0, {1000, 220, 0.3, 0.35, 3500, 0.08}},
                                 {0.2, {1000, 220, 0.3, 0.35, 3500, 0.08}},
                                 {0.4, {1000, 220, 0.3, 0.35, 3500, 0.08}}},
                          206);
         }},
        {"60ssBumBB.WAV",
         [] { return Shots(0.95, {{0.0, {220, 40, 0.95, 0.65, 1800, 0.3}}, {0.02, {600, 120, 0.3, 0.3, 2500, 0.08}}}, 207); }},
        {"70ssBumMM.WAV", [] { return Launch(0.85, 208); }},
        {"80ssBumFT.WAV",
         [] { return Shots(0.32, {{0.0, {1800, 700, 0.14, 0.2, 5000, 0.04}}, {0.12, {1800, 700, 0.14, 0.2, 5000, 0.04}}}, 209); }},
        {"85ssBumIN.WAV",
         [] { return Shots(0.55, {{0.0, {500, 1600, 0.3, 0.4, 4000, 0.2}}, {0.28, {400, 90, 0.27, 0.6, 2500, 0.08}}}, 210); }},
        {"90ssBumAR.WAV", [] { return Shots(0.6, {{0.0, {260, 55, 0.6, 0.55, 2000, 0.16}}}, 211); }},
        {"95ssBumAH.WAV",
         [] { return Shots(0.9, {{0.0, {200, 40, 0.9, 0.65, 1600, 0.26}}, {0.3, {180, 40, 0.6, 0.6, 1400, 0.2}}}, 212); }},
        // Events.
        {"POTOP.WAV", [] { return Rumble(1.4, 301); }},
        {"1CLICK.wav", [] { return Click(); }, 0.001},
    };
    return recipes;
}

void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}
// A chunk's four-letter name, without the literal's ending zero.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: 44 of header less the 8 for tag and size, plus the data.
    // For 221 samples that is 36 + 442 = 478.
    PutLe32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, 1);  // mono
    PutLe32(out, SoundSampleRate);
    PutLe32(out, SoundSampleRate * 2);  // bytes per second
    PutLe16(out, 2);                    // bytes per frame
    PutLe16(out, 16);                   // bits per sample
    PutTag(out, "data");
    PutLe32(out, dataBytes);
    // The cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
    for (std::int16_t s : samples) PutLe16(out, static_cast<std::uint16_t>(s));
    return out;
}

const std::vector<std::string>& SoundFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& recipe : Recipes()) list.emplace_back(recipe.name);
        return list;
    }();
    return names;
}

std::vector<std::int16_t> SynthesizeSound(const std::string& fileName) {
    // The comparison is exact, so upper and lower case must match the recipe.
    for (const auto& recipe : Recipes())
        if (fileName == recipe.name) return Finish(recipe.make(), recipe.fade);
    return {};
}
