// Percussion from sine sweeps, noise and clusters of square waves, shaped by
// exponential decays and one-pole filters, all at drumRate().
#include "music/drum_voices.h"

#include <array>
#include <cmath>

#include "music/synth_math.h"

// Renders four drum hits frame by frame into double buffers and packs each as a Voice. Each synth
// function advances its own oscillator phases, filter states and decaying levels once per frame,
// fades the end of the buffer, and then hands it to drumVoice, which sets the peak and tuning.
// Times and frequencies are given in seconds and hertz and converted through drumRate(), so
// retuning the drums keeps their sound and length. Every hit seeds its own noise generator with a
// constant, so the result does not depend on the order of the calls.
double drumRate() {
    static const double rate = 8363.0 * synth::semitoneRatio(kDrumRelativeNote + kDrumFinetune / 128.0);
    return rate;
}

namespace {

using synth::decayFactor;
using synth::fadeTail;
using synth::sineTurns;

int framesFor(double seconds) { return static_cast<int>(seconds * drumRate()); }

// One-pole low-pass; high-pass is the input minus the low-passed input.
class OnePole {
public:
    // The coefficient is 1 - exp(-2 pi cutoff / rate), the share of the remaining distance to the
    // input that the state covers per frame.
    explicit OnePole(double cutoffHz) : a_(1.0 - synth::expApprox(-2.0 * synth::kPi * cutoffHz / drumRate())) {}
    double lowPass(double x) {
        state_ = state_ + a_ * (x - state_);
        return state_;
    }
    // This advances the same state as lowPass, so an instance serves one signal and one call per
    // frame; filters in series need an instance each.
    double highPass(double x) { return x - lowPass(x); }

private:
    double a_;
    double state_ = 0.0;
};

// A cluster of detuned square waves: the metallic ring of cymbals.
class MetalCluster {
public:
    explicit MetalCluster(double scale) {
        constexpr std::array<double, 6> kRatios = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
        for (std::size_t i = 0; i < kRatios.size(); ++i) step_[i] = 317.0 * scale * kRatios[i] / drumRate();
    }
    double next() {
        double sum = 0.0;
        for (std::size_t i = 0; i < phase_.size(); ++i) {
            // The phase is in turns, and one subtraction wraps it only while a step stays below 1.
            // At scale 8 the squares run from 2536 Hz to about 6755 Hz.
            phase_[i] += step_[i];
            if (phase_[i] >= 1.0) phase_[i] -= 1.0;
            sum += phase_[i] < 0.5 ? 1.0 : -1.0;
        }
        // Six values of +1 or -1 average to -1 .. 1; the divisor must follow the number of ratios.
        return sum / 6.0;
    }

private:
    std::array<double, 6> step_{};
    std::array<double, 6> phase_{};
};

// The drum's peak is a share of full scale: its level in the mix.
Voice drumVoice(const std::vector<double>& signal, double peak = 0.95) {
    Voice voice;
    voice.frames = synth::toFrames(signal, peak);
    // The same note and finetune define drumRate(), so the sample plays back at the rate it was
    // rendered for.
    voice.relativeNote = kDrumRelativeNote;
    voice.finetune = kDrumFinetune;
    return voice;
}

}  // namespace

Voice synthKick() {
    const int length = framesFor(0.5);
    std::vector<double> signal(static_cast<std::size_t>(length));
    synth::Random noise(0x4B1C4u);
    OnePole clickFilter(3000.0);
    const double sweep = decayFactor(0.030 * drumRate());   // pitch falls from 160 Hz to 45 Hz
    const double body = decayFactor(0.170 * drumRate());
    const double click = decayFactor(0.0025 * drumRate());
    const int hold = framesFor(0.015);
    double pitchExcess = 115.0;
    double phase = 0.0;
    double bodyLevel = 1.0;
    double clickLevel = 1.0;
    for (int i = 0; i < length; ++i) {
        // Summing the phase keeps the wave continuous while the pitch moves; the first step is at
        // 45 + 115 = 160 Hz.
        phase += (45.0 + pitchExcess) / drumRate();
        pitchExcess *= sweep;
        // The body stays at full level for the first 15 ms, then decays; the click decays from the
        // start.
        if (i >= hold) bodyLevel *= body;
        clickLevel *= click;
        const double tone = sineTurns(phase) * bodyLevel;
        // A tone of 0.5 becomes 0.65 while 1 stays 1, and the curve keeps rising over that whole
        // range.
        const double shaped = tone * (1.4 - 0.4 * tone * tone);  // gentle saturation, more punch
        signal[static_cast<std::size_t>(i)] = shaped + 0.35 * clickLevel * clickFilter.lowPass(noise.bipolar());
    }
    fadeTail(signal, framesFor(0.02));
    return drumVoice(signal, 0.88);  // sits a little under the full-scale snare and cymbals
}

Voice synthSnare() {
    const int length = framesFor(0.32);
    std::vector<double> signal(static_cast<std::size_t>(length));
    synth::Random noise(0x5A4E3u);
    OnePole lowCut(1200.0);
    OnePole highCut(14000.0);
    OnePole highCut2(11000.0);
    const double toneDecay = decayFactor(0.075 * drumRate());
    const double noiseDecay = decayFactor(0.100 * drumRate());
    const double drop = decayFactor(0.012 * drumRate());  // the head's pitch falls from 250 Hz to 196 Hz
    double toneLevel = 1.0;
    double noiseLevel = 1.0;
    double excess = 54.0;
    double phaseLow = 0.0;
    double phaseHigh = 0.0;
    double largest = 0.0;
    for (int i = 0; i < length; ++i) {
        phaseLow += (196.0 + excess) / drumRate();
        // The upper partial follows the same drop at 1.71 times the pitch, from 427.5 Hz to about
        // 335 Hz.
        phaseHigh += 1.71 * (196.0 + excess) / drumRate();
        excess *= drop;
        const double tone = 0.75 * sineTurns(phaseLow) + 0.3 * sineTurns(phaseHigh);
        const double hiss = highCut2.lowPass(highCut.lowPass(lowCut.highPass(noise.bipolar())));
        const double v = 1.0 * tone * toneLevel + 1.5 * hiss * noiseLevel;
        signal[static_cast<std::size_t>(i)] = v;
        largest = std::fmax(largest, std::fabs(v));
        toneLevel *= toneDecay;
        noiseLevel *= noiseDecay;
    }
    // Dividing by the largest value keeps x within -1 .. 1, where the cubic rises up to its flat
    // top at 1; beyond that it would fold back. An x of 0.5 becomes 0.6875.
    for (double& v : signal) {  // soft saturation: denser and louder for the same peak
        const double x = v / largest;
        v = 1.5 * x - 0.5 * x * x * x;
    }
    fadeTail(signal, framesFor(0.02));
    return drumVoice(signal);
}

Voice synthClosedHat() {
    const int length = framesFor(0.09);
    std::vector<double> signal(static_cast<std::size_t>(length));
    synth::Random noise(0x4A7u);
    MetalCluster metal(8.0);
    OnePole lowCutA(6500.0);
    OnePole lowCutB(6500.0);
    const double decay = decayFactor(0.016 * drumRate());
    double level = 1.0;
    for (int i = 0; i < length; ++i) {
        const double raw = 0.6 * metal.next() + 0.7 * noise.bipolar();
        // Two high-pass stages in series cut the lows more steeply than one. The level is applied
        // after them, so the filters see an undecayed input.
        signal[static_cast<std::size_t>(i)] = lowCutB.highPass(lowCutA.highPass(raw)) * level;
        level *= decay;
    }
    fadeTail(signal, framesFor(0.01));
    return drumVoice(signal);
}

Voice synthCrash() {
    const int length = framesFor(2.0);
    std::vector<double> signal(static_cast<std::size_t>(length));
    synth::Random noise(0xC7A54u);
    MetalCluster metal(5.0);
    OnePole lowCutA(3500.0);
    OnePole lowCutB(3500.0);
    OnePole highCut(12000.0);
    const double wash = decayFactor(0.55 * drumRate());
    const double burst = decayFactor(0.04 * drumRate());
    double washLevel = 1.0;
    double burstLevel = 1.0;
    for (int i = 0; i < length; ++i) {
        const double raw = 0.5 * metal.next() + noise.bipolar();
        const double bright = highCut.lowPass(lowCutB.highPass(lowCutA.highPass(raw)));
        // The two levels add up to 1.3 at the strike; the short burst soon dies away and leaves
        // the long wash.
        signal[static_cast<std::size_t>(i)] = bright * (0.7 * washLevel + 0.6 * burstLevel);
        washLevel *= wash;
        burstLevel *= burst;
    }
    fadeTail(signal, framesFor(0.25));
    return drumVoice(signal);
}
