// Measurements of rendered stereo audio (interleaved float frames at 48 kHz):
// loudness after the broadcast K-weighting, true peak, the correlation of the
// two channels and the level in a frequency band.
#pragma once
#include <cstddef>
#include <vector>

namespace audio {

// Integrated loudness in LUFS: K-weighted, 400 ms blocks every 100 ms, an
// absolute gate at -70 LUFS and a relative one 10 LU under the ungated mean.
double integratedLoudness(const std::vector<float>& stereo);

// Largest magnitude of the signal between its samples, in dBFS, from a
// fourfold windowed-sinc oversampling.
double truePeakDecibels(const std::vector<float>& stereo);

// Pearson correlation of left and right over the whole signal.
double channelCorrelation(const std::vector<float>& stereo);

// Mean square of the mono sum after a fourth-order band-pass from lowHz to highHz.
double bandEnergy(const std::vector<float>& stereo, double lowHz, double highHz);

}  // namespace audio
