// The composed song, rendered once per test run by libopenmpt at 48 kHz with
// the show's player settings, and the song position it reported as it went.
#pragma once
#include <cstdint>
#include <vector>

#include "music/xm_module.h"

struct RenderedSong {
    static constexpr int kRate = 48000;
    static constexpr int kChunk = 48;  // frames between position reads: 1 ms

    XmModule module;
    std::vector<std::uint8_t> file;
    std::vector<float> samples;         // interleaved stereo
    std::vector<std::int32_t> songTime; // position x 64 + row after each chunk

    std::size_t frames() const { return samples.size() / 2; }
    // Seconds from the start until the player first reports `time` or later; -1 if never.
    double secondsUntil(std::int32_t time) const;
    // Sum of squares of both channels over frames [first, last).
    double energy(std::size_t first, std::size_t last) const;
};

const RenderedSong& renderedSong();

// Where the module's own speed and BPM commands say a (position, row) starts,
// in seconds: every row lasts speed x 2.5 / BPM.
double predictedSeconds(const XmModule& module, int position, int row);

// libopenmpt's render of orders [first, last) of a copy of the module that
// keeps only the channels `keep` accepts (tempo commands stay).
std::vector<float> renderChannels(const XmModule& source, int first, int last, bool (*keep)(int channel));
