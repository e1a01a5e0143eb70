// Every pitched instrument sounds the note it is given: each voice's cycle
// length and relative note must agree, or the parts play out of tune with
// each other. And the lead's held notes swing in pitch by an audible but
// tasteful amount.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "music/instruments.h"
#include "music/parts.h"
#include "music/song.h"
#include "music/xm_writer.h"

namespace {

constexpr int kRate = 48000;

// Mono render of one note of one instrument, from its onset; rows 2 to 39
// carry the effect `heldEffect` (type 0x04 and its parameter) when given.
std::vector<double> renderNote(std::uint8_t instrumentNumber, int noteByte, double seconds, std::uint8_t heldEffect = 0,
                               std::uint8_t parameter = 0) {
    XmModule module;
    module.name = "pitch";
    module.channels = 2;
    module.orders = {0};
    module.patterns.emplace_back(64, 2);
    module.patterns[0].at(0, 0) = {static_cast<std::uint8_t>(noteByte), instrumentNumber, volumeColumn(64), 0, 0};
    for (int row = 2; row < 40 && heldEffect != 0; ++row) {
        module.patterns[0].at(row, 0).effect = heldEffect;
        module.patterns[0].at(row, 0).parameter = parameter;
    }
    module.instruments = buildInstruments();
    openmpt::module player(writeXm(module));
    player.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 8);
    std::vector<float> left(static_cast<std::size_t>(seconds * kRate));
    std::vector<float> right(left.size());
    player.read(kRate, left.size(), left.data(), right.data());
    std::vector<double> mono(left.size());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<double>(left[i]) + right[i];
    return mono;
}

// Fundamental by autocorrelation over the analysis window: the shortest lag
// whose correlation comes within 10% of the best, refined by a parabola.
double fundamentalHz(const std::vector<double>& x, std::size_t from, std::size_t length) {
    const int minLag = kRate / 2000;
    const int maxLag = kRate / 40;
    std::vector<double> r(static_cast<std::size_t>(maxLag + 2), 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + length; ++i) sum += x[i] * x[i + static_cast<std::size_t>(lag)];
        r[static_cast<std::size_t>(lag)] = sum;
    }
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[static_cast<std::size_t>(lag)]);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        const double a = r[static_cast<std::size_t>(lag - 1)], b = r[static_cast<std::size_t>(lag)],
                     c = r[static_cast<std::size_t>(lag + 1)];
        if (b >= 0.9 * best && b >= a && b >= c) {
            const double shift = (a - c) / (2.0 * (a - 2.0 * b + c));
            return kRate / (lag + shift);
        }
    }
    return 0.0;
}

TEST(InstrumentPitchTest, EveryPitchedVoiceSoundsTheNoteItIsGiven) {
    struct Case {
        const char* name;
        std::uint8_t instrument;
        int noteByte;
    };
    const std::vector<Case> cases = {
        {"bass on A1", instrument::bass, 22},   {"bass on A2", instrument::bass, 34},
        {"pad on A3", instrument::pad, 46},     {"lead on A4", instrument::lead, 58},
        {"lead on C6", instrument::lead, 73},   {"bell on A5", instrument::bell, 70},
        {"pluck on A4", instrument::pluck, 58}, {"stab on A4", instrument::stab, 58},
    };
    for (const Case& c : cases) {
        // Note byte 49 is 8363 / 32 Hz, middle C two cents flat; equal temperament from there.
        const double expected = 8363.0 / 32.0 * std::pow(2.0, (c.noteByte - 49) / 12.0);
        const std::vector<double> sound = renderNote(c.instrument, c.noteByte, 0.6);
        const double measured = fundamentalHz(sound, 9600, 9600);  // 200 to 400 ms after the onset, the strike gone
        EXPECT_NEAR(measured / expected, 1.0, 0.004) << c.name << ": " << measured << " Hz, expected " << expected;
    }
}

// The vibrato the song writes on held lead notes, on top of the instrument's
// own, read back from the composed module: the most used lead 4xy.
std::uint8_t songLeadVibrato() {
    const XmModule module = composeSong();
    std::vector<int> uses(256, 0);
    for (const XmPattern& pattern : module.patterns)
        for (int row = 0; row < pattern.rows; ++row)
            if (const XmCell& cell = pattern.at(row, channel::lead); cell.effect == 0x04) ++uses[cell.parameter];
    return static_cast<std::uint8_t>(std::max_element(uses.begin(), uses.end()) - uses.begin());
}

TEST(InstrumentPitchTest, HeldLeadNotesSwingByTenToThirtyCents) {
    const std::uint8_t vibrato = songLeadVibrato();
    ASSERT_NE(vibrato, 0) << "the song writes no vibrato on the lead";
    // Fundamental from zero crossings of the low-passed note, averaged over
    // eight periods, from 0.5 s (the instrument's vibrato grown in) to 1.5 s.
    const std::vector<double> sound = renderNote(instrument::lead, 58, 2.0, 0x04, vibrato);
    std::vector<double> low(sound.size());
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        s1 += 0.05 * (sound[i] - s1);
        s2 += 0.05 * (s1 - s2);
        s3 += 0.05 * (s2 - s3);
        s4 += 0.05 * (s3 - s4);
        low[i] = s4;
    }
    std::vector<double> crossings;
    for (std::size_t i = kRate / 2; i < kRate * 3 / 2; ++i)
        if (low[i - 1] < 0.0 && low[i] >= 0.0) crossings.push_back(static_cast<double>(i - 1) + low[i - 1] / (low[i - 1] - low[i]));
    double lowest = 1e9, highest = 0.0;
    for (std::size_t i = 8; i < crossings.size(); ++i) {
        const double hz = 8.0 * kRate / (crossings[i] - crossings[i - 8]);
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
    }
    const double swing = 1200.0 * std::log2(highest / lowest) / 2.0;
    std::printf("held lead A4 with 4%02X: %.1f to %.1f Hz, +-%.1f cents\n", vibrato, lowest, highest, swing);
    EXPECT_GE(swing, 10.0);
    EXPECT_LE(swing, 30.0);
}

}  // namespace
