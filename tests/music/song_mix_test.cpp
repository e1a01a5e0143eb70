// The mix of the rendered song: loudness and headroom, the stereo image, the
// lead above the band in the climax, the ending dying away, and libxmp
// playing every order at the level libopenmpt does.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "audio_measures.h"
#include "music/parts.h"
#include "rendered_song.h"
#include "shell/render_settings.h"
#include "music/xm_writer.h"

namespace {

// Measures the balance of the mix on rendered audio and prints each figure beside its limit.
// Loudness, width and the final fade come from the shared render, cut at this position; the lead's
// margin needs two fresh renders of a reduced module; the last test sets the shared render against
// a second player, order by order. Positions are order x 64 + row, the scale songTime uses, so the
// end is 19 x 64 + 58 = 1274.
constexpr int kShowEnd = 19 * 64 + 58;

// The render from the start up to the show's end.
std::vector<float> showAudio() {
    const RenderedSong& song = renderedSong();
    // Relies on the render reaching kShowEnd, because secondsUntil answers -1 for a position never
    // reported.
    const auto frames = static_cast<std::size_t>(song.secondsUntil(kShowEnd) * RenderedSong::kRate);
    return std::vector<float>(song.samples.begin(), song.samples.begin() + static_cast<long>(2 * frames));
}

// Takes a mean square, not an amplitude, hence the factor 10: an RMS of 0.1 is a mean square of
// 0.01 and gives -20 dB.
double decibels(double meanSquare) { return 10.0 * std::log10(meanSquare + 1e-30); }

TEST(SongMixTest, LoudnessAndTruePeakSuitAPlayerWithoutALimiter) {
    const std::vector<float> audio = showAudio();
    const double loudness = audio::integratedLoudness(audio);
    const double peak = audio::truePeakDecibels(audio);
    std::printf("integrated loudness %.1f LUFS, true peak %.1f dBTP\n", loudness, peak);
    // Fails on both sides: anything from -18 to -14 LUFS passes.
    EXPECT_NEAR(loudness, -16.0, 2.0);
    // -1 dB is about 0.89 of full scale, which leaves room for the wave to rise between samples.
    EXPECT_LE(peak, -1.0);
}

// Width comes from voices hard on one side (the pad's outer voices, the
// echo, the answering voice, the stabs) over a middle that carries most of
// the energy: players share a voice panned between the sides differently,
// so the mix keeps to the middle and the sides, and the sides to a part of
// the whole that every player renders alike (see the shape test).
TEST(SongMixTest, LeftAndRightDifferEnoughToSoundWide) {
    const double correlation = audio::channelCorrelation(showAudio());
    std::printf("left/right correlation %.3f\n", correlation);
    EXPECT_LE(correlation, 0.92);
}

TEST(SongMixTest, TheLastChordHasDiedAwayWhenTheShowStops) {
    const RenderedSong& song = renderedSong();
    const auto end = static_cast<std::size_t>(song.secondsUntil(kShowEnd) * RenderedSong::kRate);
    const std::size_t tail = RenderedSong::kRate / 10;
    // energy() adds up both channels, so 4800 frames are averaged over 9600 values. The -40 dB
    // limit corresponds to an RMS of 0.01.
    const double level = decibels(song.energy(end - tail, end) / (2.0 * static_cast<double>(tail)));
    float peak = 0.0f;
    for (std::size_t i = 2 * (end - tail); i < 2 * end; ++i) peak = std::max(peak, std::fabs(song.samples[i]));
    std::printf("last 100 ms: %.1f dBFS RMS, peak %.1f dBFS\n", level, 20.0 * std::log10(peak + 1e-30));
    EXPECT_LT(level, -40.0);
}

TEST(SongMixTest, TheLeadStandsAboveTheBandInItsOwnRangeInTheClimax) {
    const XmModule& module = renderedSong().module;
    const auto lead = renderChannels(module, 14, 19, [](int c) { return c == channel::lead; });
    const auto rest = renderChannels(module, 14, 19, [](int c) { return c != channel::lead; });
    // Subtracting decibels gives the ratio of the two band energies: a margin of 3 dB means the
    // lead carries about twice the energy of all other channels together.
    const double margin = decibels(audio::bandEnergy(lead, 500.0, 2000.0)) - decibels(audio::bandEnergy(rest, 500.0, 2000.0));
    std::printf("climax, 500-2000 Hz: lead %.1f dB above the rest\n", margin);
    EXPECT_GE(margin, 3.0);
}

// Frees the context on every way out of a scope, including the early return when loading fails. It
// must not be copied, or the same context would be freed twice.
struct XmpContext {
    xmp_context context = xmp_create_context();
    ~XmpContext() { xmp_free_context(context); }
};

// Mean square per order of libxmp's render, up to the show's end.
std::vector<double> libxmpOrderLevels(const std::vector<std::uint8_t>& file) {
    XmpContext xmp;
    std::vector<double> sum(20, 0.0), count(20, 0.0);
    // An empty result tells the caller that loading failed; it asserts on the size before
    // indexing.
    if (xmp_load_module_from_memory(xmp.context, file.data(), static_cast<long>(file.size())) != 0) return {};
    xmp_start_player(xmp.context, RenderedSong::kRate, 0);
    // libxmp accepts these settings only while a player is running, so they come after
    // xmp_start_player.
    xmp_set_player(xmp.context, XMP_PLAYER_MIX, 100);
    xmp_set_player(xmp.context, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    xmp_frame_info frame{};
    while (xmp_play_frame(xmp.context) == 0) {
        xmp_get_frame_info(xmp.context, &frame);
        // Checked before anything is added, so the frame that reaches the show's end is left out,
        // and frame.pos stays a valid index into the 20 sums.
        if (frame.loop_count > 0 || frame.pos * 64 + frame.row >= kShowEnd || frame.pos >= 20) break;
        const auto* pcm = static_cast<const std::int16_t*>(frame.buffer);
        // buffer_size is in bytes, two to a sample. Left and right are counted alike, which
        // matches the division by 2 x frames on the libopenmpt side.
        for (int i = 0; i < frame.buffer_size / 2; ++i) {
            const double v = pcm[i] / 32768.0;
            sum[static_cast<std::size_t>(frame.pos)] += v * v;
            count[static_cast<std::size_t>(frame.pos)] += 1.0;
        }
    }
    xmp_end_player(xmp.context);
    xmp_release_module(xmp.context);
    // An order that never played keeps 0, which becomes -300 dB and stands out in the comparison.
    for (std::size_t p = 0; p < sum.size(); ++p) sum[p] = count[p] > 0 ? sum[p] / count[p] : 0.0;
    return sum;
}

TEST(SongMixTest, LibxmpPlaysEveryOrderAtTheLevelLibopenmptDoes) {
    const RenderedSong& song = renderedSong();
    std::vector<double> openmptLevel(20, 0.0);
    for (int order = 0; order < 20; ++order) {
        const double from = song.secondsUntil(order * 64);
        // The last order ends at row 58 instead of a full 64 rows, the same cut libxmpOrderLevels
        // makes.
        const double to = song.secondsUntil(order == 19 ? kShowEnd : (order + 1) * 64);
        const auto first = static_cast<std::size_t>(from * RenderedSong::kRate);
        const auto last = static_cast<std::size_t>(to * RenderedSong::kRate);
        openmptLevel[static_cast<std::size_t>(order)] = decibels(song.energy(first, last) / (2.0 * static_cast<double>(last - first)));
    }
    const std::vector<double> xmpMeanSquare = libxmpOrderLevels(song.file);
    ASSERT_EQ(xmpMeanSquare.size(), 20u) << "libxmp cannot load the module";
    std::vector<double> difference;
    for (std::size_t p = 0; p < 20; ++p) difference.push_back(decibels(xmpMeanSquare[p]) - openmptLevel[p]);
    double mean = 0.0;
    for (const double d : difference) mean += d / 20.0;  // the players' overall gains differ; the shape must not
    double worst = 0.0;
    for (std::size_t p = 0; p < 20; ++p) {
        // A constant gain between the players shifts all differences equally and cancels against
        // the mean. With a mean of -3.0 dB, an order at -4.2 is 1.2 dB off and fails.
        EXPECT_NEAR(difference[p], mean, 1.0) << "order " << p << " plays " << difference[p] - mean
                                              << " dB apart from the other orders in libxmp";
        worst = std::max(worst, std::fabs(difference[p] - mean));
    }
    std::printf("libxmp against libopenmpt: %.1f dB overall, orders within %.2f dB of that\n", mean, worst);
}

}  // namespace
