// Additive synthesis of the pitched voices. Looped voices are built from a
// 65536-entry sine table indexed with integer phases, so every partial runs a
// whole number of cycles through the loop and the seam matches exactly.
#include "music/tone_voices.h"

#include <array>
#include <span>

#include "music/synth_math.h"

namespace {

constexpr std::uint32_t kTableSize = 65536;
constexpr std::uint32_t kTableMask = kTableSize - 1;

const std::vector<double>& sineTable() {
    static const std::vector<double> table = [] {
        std::vector<double> t(kTableSize);
        for (std::uint32_t i = 0; i < kTableSize; ++i) t[i] = synth::sineTurns(static_cast<double>(i) / kTableSize);
        return t;
    }();
    return table;
}

// Sine of an integer phase, kTableSize steps a turn; the phase wraps.
double tableSine(std::uint64_t phase) { return sineTable()[static_cast<std::size_t>(phase & kTableMask)]; }

// A partial of a loop of `loopFrames` frames (a power of two up to 65536)
// turning `cycles` times per loop, starting at table phase `phase`.
struct LoopPartial {
    std::uint32_t cycles;
    std::uint32_t phase;
    double amplitude;
};

// The partials of detuned saw-like oscillators for a loop of loopFrames frames.
// Oscillator o turns cycles[o] times per loop; harmonic h has amplitude
// weight[o] * shape(h).
template <typename Shape>
std::vector<LoopPartial> oscillatorPartials(std::span<const std::uint32_t> cycles, std::span<const double> weight,
                                            int harmonics, Shape shape, std::uint32_t seed) {
    synth::Random random(seed);
    std::vector<LoopPartial> partials;
    for (std::size_t o = 0; o < cycles.size(); ++o)
        for (int h = 1; h <= harmonics; ++h)
            partials.push_back({cycles[o] * static_cast<std::uint32_t>(h), random.next() & kTableMask,
                                weight[o] * shape(h)});
    return partials;
}

std::vector<double> renderLoop(const std::vector<LoopPartial>& partials, std::uint32_t loopFrames) {
    const std::uint32_t step = kTableSize / loopFrames;
    std::vector<double> signal(loopFrames);
    for (std::uint32_t n = 0; n < loopFrames; ++n) {
        double sum = 0.0;
        for (const LoopPartial& p : partials)
            sum += p.amplitude * tableSine(static_cast<std::uint64_t>(p.cycles) * n * step + p.phase);
        signal[n] = sum;
    }
    return signal;
}

// The voice of a signal scaled to `peak` of full scale; loopLength 0 makes a one-shot.
Voice pitchedVoice(const std::vector<double>& signal, std::uint32_t loopStart, std::uint32_t loopLength,
                   std::int8_t relativeNote, double peak = 0.99) {
    Voice voice;
    voice.frames = synth::toFrames(signal, peak);
    voice.loopStart = loopStart;
    voice.loopLength = loopLength;
    voice.relativeNote = relativeNote;
    return voice;
}

}  // namespace

Voice synthBass() {
    // 512 frames a cycle (relative note 48). The first 16 cycles open with a
    // bright spectrum that closes, like a filter sweep, onto the looped cycle.
    constexpr std::uint32_t kPeriod = 512;
    constexpr std::uint32_t kAttackCycles = 16;
    constexpr int kHarmonics = 48;
    constexpr double kOpen = 18.0;   // harmonic where the spectrum bends at the attack
    constexpr double kClosed = 4.5;  // ... and in the loop
    const std::uint32_t attack = kPeriod * kAttackCycles;
    const std::uint32_t step = kTableSize / kPeriod;
    std::vector<double> signal(attack + kPeriod);
    for (std::uint32_t n = 0; n < signal.size(); ++n) {
        const double left = n < attack ? 1.0 - static_cast<double>(n) / attack : 0.0;
        const double bend = kClosed + (kOpen - kClosed) * left * left;
        double sum = 0.0;
        for (int h = 1; h <= kHarmonics; ++h) {
            const double ratio = h / bend;
            const double amplitude = (h == 1 ? 1.6 : 1.0) / (h * (1.0 + ratio * ratio));
            sum += amplitude * tableSine(static_cast<std::uint64_t>(h) * n * step);
        }
        signal[n] = sum;
    }
    return pitchedVoice(signal, attack, kPeriod, 48, 0.66);  // under the kick, so the low end stays clear
}

Voice synthPad() {
    // A loop of 32768 frames, 128 frames a cycle (relative note 24); the outer
    // oscillators turn one cycle more and one less per loop: +-13 cents, a
    // slow beating chorus.
    constexpr std::uint32_t kLoop = 32768;
    constexpr std::array<std::uint32_t, 3> kCycles = {255, 256, 257};
    constexpr std::array<double, 3> kWeight = {0.8, 1.0, 0.8};
    const auto shape = [](int h) {
        const double ratio = h / 9.0;
        return 1.0 / (h * (1.0 + ratio * ratio));
    };
    // cycles per loop of the fundamental at 128 frames a cycle: 32768 / 128 = 256
    const auto partials = oscillatorPartials(kCycles, kWeight, 22, shape, 0x9AD5u);
    return pitchedVoice(renderLoop(partials, kLoop), 0, kLoop, 24);
}

Voice synthLead() {
    // 64 frames a cycle (relative note 12), two oscillators 512 and 513 cycles
    // per 32768-frame loop: 3.4 cents apart. Odd harmonics strong, even ones
    // half as strong: between a square and a saw.
    constexpr std::uint32_t kLoop = 32768;
    constexpr std::array<std::uint32_t, 2> kCycles = {512, 513};
    constexpr std::array<double, 2> kWeight = {1.0, 0.85};
    const auto shape = [](int h) {
        const double ratio = h / 7.0;
        return (h % 2 == 1 ? 1.0 : 0.5) / (h * (1.0 + ratio * ratio));
    };
    const auto partials = oscillatorPartials(kCycles, kWeight, 14, shape, 0x1EADu);
    return pitchedVoice(renderLoop(partials, kLoop), 0, kLoop, 12);
}

Voice synthBell() {
    // 64 frames a cycle of the fundamental (relative note 12). Partials: the
    // harmonic core of a glass bell plus three inharmonic ones that give the strike.
    struct Partial {
        double ratio;
        double amplitude;
        double decayFrames;
    };
    constexpr std::array<Partial, 7> kPartials = {{
        {1.0, 1.0, 26000.0},
        {2.0, 0.45, 15000.0},
        {3.0, 0.18, 8000.0},
        {4.0, 0.10, 5000.0},
        {2.756, 0.30, 6000.0},
        {5.404, 0.16, 2600.0},
        {8.933, 0.08, 1200.0},
    }};
    constexpr int kLength = 60000;
    constexpr int kAttack = 24;  // frames of rise, softens the strike without dulling it
    std::vector<double> signal(kLength, 0.0);
    for (const Partial& p : kPartials) {
        const double step = p.ratio / 64.0;
        const double decay = synth::decayFactor(p.decayFrames);
        double level = p.amplitude;
        double phase = 0.0;
        for (int i = 0; i < kLength; ++i) {
            signal[static_cast<std::size_t>(i)] += level * synth::sineTurns(phase);
            phase += step;
            if (phase >= 1.0) phase -= 1.0;
            level *= decay;
        }
    }
    for (int i = 0; i < kAttack; ++i) signal[static_cast<std::size_t>(i)] *= static_cast<double>(i) / kAttack;
    synth::fadeTail(signal, 4000);
    return pitchedVoice(signal, 0, 0, 12);
}

Voice synthPluck() {
    // 64 frames a cycle (relative note 12); harmonic h decays about h/3 times
    // faster than the fundamental, the way a plucked string loses its brightness.
    constexpr int kHarmonics = 20;
    constexpr int kLength = 24000;
    constexpr int kAttack = 8;
    constexpr std::uint32_t kStep = kTableSize / 64;
    std::vector<double> signal(kLength, 0.0);
    for (int h = 1; h <= kHarmonics; ++h) {
        const double decay = synth::decayFactor(9000.0 / (1.0 + (h - 1) / 3.0));
        double level = 1.0 / (h * (1.0 + h / 12.0));
        for (int i = 0; i < kLength; ++i) {
            const std::uint64_t phase = static_cast<std::uint64_t>(h) * static_cast<std::uint64_t>(i) * kStep;
            signal[static_cast<std::size_t>(i)] += level * tableSine(phase);
            level *= decay;
        }
    }
    for (int i = 0; i < kAttack; ++i) signal[static_cast<std::size_t>(i)] *= static_cast<double>(i) / kAttack;
    synth::fadeTail(signal, 3000);
    return pitchedVoice(signal, 0, 0, 12);
}

Voice synthStab() {
    // 64 frames a cycle (relative note 12), three saws 510, 512 and 514 cycles
    // per 32768-frame loop: about 7 cents either side, a wide unison whose
    // harmonics fall off only as 1/h.
    constexpr std::uint32_t kLoop = 32768;
    constexpr std::array<std::uint32_t, 3> kCycles = {510, 512, 514};
    constexpr std::array<double, 3> kWeight = {0.8, 1.0, 0.8};
    const auto shape = [](int h) { return 1.0 / h; };
    const auto partials = oscillatorPartials(kCycles, kWeight, 20, shape, 0x57ABu);
    return pitchedVoice(renderLoop(partials, kLoop), 0, kLoop, 12);
}
