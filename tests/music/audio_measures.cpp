// Biquad filters in direct form I, coefficients from the audio-EQ cookbook;
// the K-weighting uses the published 48 kHz coefficients.
#include "audio_measures.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Each measure boils interleaved stereo floats down to one figure. The two that need a side on its
// own, loudness and true peak, get it from channel(); the other two walk the left/right pairs
// directly. Filters and sums are local to each call, so nothing carries over between measurements.
// Block lengths and filter coefficients hold for 48 kHz only. The 1e-30 terms keep silence finite:
// a mean square of 0 reads as -300 dB instead of minus infinity.
constexpr double kRate = 48000.0;
constexpr double kPi = 3.14159265358979323846;

// Coefficients are already divided by a0. The histories start at zero, so one instance serves one
// signal, fed in order; sharing it between channels would blend their pasts.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first, or x2 and y2 would receive the new sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Second-order section with Q = sqrt(0.5), which puts the corner 3 dB down. hz must lie between 0
// and 24000: just above that alpha turns negative and the filter unstable.
Biquad butterworth(double hz, bool highPass) {
    const double w = 2.0 * kPi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double k = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    return {k / a0, (highPass ? -2.0 * k : 2.0 * k) / a0, k / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

std::vector<double> channel(const std::vector<float>& stereo, int which) {
    // Integer division drops an unpaired last sample.
    std::vector<double> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + static_cast<std::size_t>(which)];
    return out;
}

}  // namespace

double integratedLoudness(const std::vector<float>& stereo) {
    std::vector<double> squares[2];
    for (int c = 0; c < 2; ++c) {
        Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
        Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
        for (const double x : channel(stereo, c)) {
            const double y = highPass.run(shelf.run(x));
            squares[c].push_back(y * y);
        }
    }
    constexpr std::size_t kBlock = 19200, kHop = 4800;
    std::vector<double> blocks;
    // Only whole blocks count: 24000 frames give two, at 0 and 4800, and fewer than 19200 give
    // none.
    for (std::size_t at = 0; at + kBlock <= squares[0].size(); at += kHop) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + kBlock; ++i) sum += squares[0][i] + squares[1][i];
        blocks.push_back(sum / kBlock);
    }
    const auto loudness = [](double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare + 1e-30); };
    const auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (const double b : blocks)
            if (loudness(b) > gate) sum += b, ++count;
        return count ? sum / count : 0.0;
    };
    // The first pass drops blocks at or below -70; what remains sets the second gate. A mean of
    // -16 gates at -26, while a mean of -65 would give -75, so the maximum keeps -70.
    const double relativeGate = loudness(gatedMean(-70.0)) - 10.0;
    return loudness(gatedMean(std::max(-70.0, relativeGate)));
}

double truePeakDecibels(const std::vector<float>& stereo) {
    constexpr int kTaps = 16;  // each side of the point
    constexpr int kPhases = 4;
    double kernel[kPhases][2 * kTaps];
    for (int p = 0; p < kPhases; ++p)
        for (int j = 0; j < 2 * kTaps; ++j) {
            // Distance from input sample n + j - 15 to the point n + p/4. In phase 0 it is zero at
            // j = 15 and a whole number elsewhere, so that phase returns the sample itself.
            const double x = (j - kTaps + 1) - static_cast<double>(p) / kPhases;
            const double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            const double window = 0.5 + 0.5 * std::cos(kPi * x / (kTaps + 1));
            kernel[p][j] = sinc * window;
        }
    double peak = 0.0;
    for (int c = 0; c < 2; ++c) {
        const std::vector<double> x = channel(stereo, c);
        // The kernel reaches from n - 15 to n + 16, so these bounds keep every read inside x.
        // Fewer than 33 frames leave the peak at 0.
        for (std::size_t n = kTaps; n + kTaps < x.size(); ++n)
            for (int p = 0; p < kPhases; ++p) {
                double sum = 0.0;
                for (int j = 0; j < 2 * kTaps; ++j) sum += kernel[p][j] * x[n + static_cast<std::size_t>(j) - kTaps + 1];
                peak = std::max(peak, std::fabs(sum));
            }
    }
    return 20.0 * std::log10(peak + 1e-30);
}

double channelCorrelation(const std::vector<float>& stereo) {
    double lr = 0.0, ll = 0.0, rr = 0.0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const double l = stereo[i], r = stereo[i + 1];
        lr += l * r;
        ll += l * l;
        rr += r * r;
    }
    // Identical channels give about 1, inverted ones about -1, and silence 0 instead of a division
    // by zero.
    return lr / std::sqrt(ll * rr + 1e-30);
}

double bandEnergy(const std::vector<float>& stereo, double lowHz, double highHz) {
    // Two equal sections per edge double the slope and put each corner 6 dB down.
    Biquad filters[4] = {butterworth(lowHz, true), butterworth(lowHz, true), butterworth(highHz, false),
                         butterworth(highHz, false)};
    double sum = 0.0;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        // The sum is not halved, so two identical channels read four times the mean square of one.
        double x = static_cast<double>(stereo[2 * i]) + stereo[2 * i + 1];
        for (Biquad& f : filters) x = f.run(x);
        sum += x * x;
    }
    return sum / static_cast<double>(frames ? frames : 1);
}

}  // namespace audio
