// A second show made in the same process after the first one has run to its
// end draws the same frames: nothing a show reads is left over from an
// earlier one in the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/frame_layout.h"
#include "timeline/show.h"

namespace {

constexpr int kFramesPerSecond = 4;
constexpr double kRowSeconds = 0.12;  // speed 6 at 125 BPM

std::uint64_t hashOf(const FrameSurface& surface) {
    std::uint64_t h = 14695981039346656037u;  // FNV-1a over the pixel words
    const Pixel* p = surface.pixels();
    for (int i = 0; i < kFramePixels; ++i) h = (h ^ p[i]) * 1099511628211u;
    return h;
}

// The hash and scene of every frame of one whole show, at a steady row rate.
std::vector<std::uint64_t> runShow() {
    Show show;
    SimulatedClock clock;
    PlayStatus status;
    std::vector<std::uint64_t> hashes;
    for (int frame = 0;; ++frame) {
        clock.advanceTo(static_cast<double>(frame) / kFramesPerSecond);
        const auto rows = static_cast<std::uint32_t>(clock.now() / kRowSeconds);
        status.position = status.pattern = rows / 64;
        status.row = rows % 64;
        const FrameSurface* shown = show.compose(status, clock);
        if (!shown) break;
        hashes.push_back(hashOf(*shown) ^ static_cast<std::uint64_t>(show.scene()));
    }
    return hashes;
}

TEST(ShowRestart, ASecondShowDrawsTheFramesOfTheFirst) {
    const std::vector<std::uint64_t> first = runShow();
    ASSERT_GT(first.size(), 500u);  // every scene, to the end of the show
    const std::vector<std::uint64_t> second = runShow();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "frame " << i;
}

}  // namespace
