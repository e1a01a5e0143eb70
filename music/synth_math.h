// Arithmetic for the sound synthesis that gives the same bits on every machine:
// sine and exponential from + and * only (no library transcendental functions,
// whose last bits vary between library versions), a small PRNG, the fade that
// ends a one-shot, and rounding to 16-bit frames.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr double kPi = 3.14159265358979323846;

// sin(2 pi x) for any finite x. The argument is folded into [-1/4, 1/4] turn,
// where an odd Taylor polynomial to x^17 is accurate to about 1e-15.
inline double sineTurns(double x) {
    double r = x - std::floor(x);           // [0, 1)
    if (r > 0.75) r -= 1.0;                 // (-0.25, 0.75]
    else if (r > 0.25) r = 0.5 - r;         // sin(pi - a) = sin(a)
    const double a = 2.0 * kPi * r;         // [-pi/2, pi/2]
    const double a2 = a * a;
    double term = a;
    double sum = a;
    for (int k = 1; k <= 8; ++k) {
        term = term * (-a2) / static_cast<double>((2 * k) * (2 * k + 1));
        sum = sum + term;
    }
    return sum;
}

// e^x for |x| up to a few hundred: halve until small, Taylor series, square back.
inline double expApprox(double x) {
    int halvings = 0;
    while (x > 0.5 || x < -0.5) {
        x = x * 0.5;
        ++halvings;
    }
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 16; ++k) {
        term = term * x / static_cast<double>(k);
        sum = sum + term;
    }
    for (int i = 0; i < halvings; ++i) sum = sum * sum;
    return sum;
}

// 2^(semitones / 12), for detuning and pitch sweeps.
inline double semitoneRatio(double semitones) { return expApprox(semitones * (0.69314718055994531 / 12.0)); }

// Per-frame factor of an exponential decay to 1/e over the given number of frames.
inline double decayFactor(double frames) { return expApprox(-1.0 / frames); }

// xorshift32: the same sequence everywhere, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 8) / 8388608.0 - 1.0; }

private:
    std::uint32_t state_;
};

// Linear fade over the last frames, so that a one-shot ends exactly at 0.
inline void fadeTail(std::vector<double>& signal, int fadeFrames) {
    const int n = static_cast<int>(signal.size());
    for (int i = 0; i < fadeFrames && i < n; ++i)
        signal[static_cast<std::size_t>(n - 1 - i)] *= static_cast<double>(i) / fadeFrames;
}

// Scales a signal so that its largest magnitude becomes peak (of 32767) and
// rounds it to 16-bit frames.
inline std::vector<std::int16_t> toFrames(const std::vector<double>& signal, double peak) {
    double largest = 0.0;
    for (const double v : signal) largest = std::fmax(largest, std::fabs(v));
    const double gain = largest > 0.0 ? peak * 32767.0 / largest : 0.0;
    std::vector<std::int16_t> frames(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        double v = std::floor(signal[i] * gain + 0.5);
        if (v > 32767.0) v = 32767.0;
        if (v < -32767.0) v = -32767.0;
        frames[i] = static_cast<std::int16_t>(v);
    }
    return frames;
}

}  // namespace synth
