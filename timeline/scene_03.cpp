// Scene 3: the rippling textured grid. From position 5 a column of up to four
// inverting discs builds up at the right edge, small flashes mark six rows of
// every pattern, and from row 50 of position 6 the picture dissolves into black
// through an interference of cosine waves.
#include "effects/rotozoomer.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster/sprite_set.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"

namespace {

constexpr double kGridSpeed = 0.1;  // grid time per unit of scene time, in double

// The disc column: from position 5 one more disc every four rows (the first at
// row 28), later positions all four, at x 285 from y 66, 55 apart.
constexpr int kDiscPosition = 5;
constexpr int kDiscRowOffset = 24, kRowsPerDisc = 4, kMaxDiscs = 4;
constexpr int kDiscX = 285, kFirstDiscY = 66, kDiscSpacing = 55;

// The dissolve: the waves' phase and the blackening threshold per unit of
// dissolve time; past kMaxThreshold (the wave sum never exceeds 508) every
// pixel is blackened alike. The front's steps keep 63, 12 and 191 in 256ths
// of a pixel within 2, 4 and 8 of the threshold.
constexpr double kPhaseSpeed = 46.0, kThresholdSpeed = 127.0;
constexpr std::int32_t kMaxThreshold = 1024;
constexpr int kInnerKeep = 63, kMiddleKeep = 12, kOuterKeep = 191;

void drawDiscColumn(const Sprite& disc, Pixel* a, int position, int row) {
    if (position < kDiscPosition) return;
    int n = position > kDiscPosition ? kMaxDiscs : (row - kDiscRowOffset) / kRowsPerDisc;
    if (n > kMaxDiscs) n = kMaxDiscs;
    for (int k = 0; k < n; ++k)
        drawInverted(disc, kDiscX, kFirstDiscY + kDiscSpacing * k, a, kFrameWidth);
}

// Blackens where the wave sum falls below a threshold rising with d; a front of
// three steps leads it.
void dissolve(const std::int32_t* cosineRamp, Pixel* a, double d) {
    const std::int32_t phase = truncToInt(kPhaseSpeed * d);
    std::int32_t threshold = truncToInt(kThresholdSpeed * d);
    if (threshold > kMaxThreshold) threshold = kMaxThreshold;
    auto ramp = [cosineRamp](std::uint32_t i) { return cosineRamp[i & 1023u]; };
    const auto pa = static_cast<std::uint32_t>(phase);
    for (int y = kBandTop; y < kBandBottom; ++y) {
        const auto uy = static_cast<std::uint32_t>(y);
        const std::uint32_t c = static_cast<std::uint32_t>(ramp(4 * pa + 4 * uy));
        Pixel* row = a + y * kFrameWidth;
        for (int x = 0; x < kFrameWidth; ++x) {
            const auto ux = static_cast<std::uint32_t>(x);
            const auto inner = static_cast<std::uint32_t>(ramp(4 * pa + 4 * ux));
            const std::int32_t g = ramp(pa + 2 * (inner + 2 * uy + 2 * ux));
            const std::int32_t h = ramp(4 * ux + 2 * c - 4 * uy);
            const std::int32_t s = g + h;
            Pixel& p = row[x];
            if (s < threshold) p = 0;
            else if (s < threshold + 2) p = blendPixel(0, p, kInnerKeep);
            else if (s < threshold + 4) p = blendPixel(0, p, kMiddleKeep);
            else if (s < threshold + 8) p = blendPixel(0, p, kOuterKeep);
        }
    }
}

}  // namespace

void composeScene3(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    // The grid time is formed in double and rounded once.
    renderRippleGrid(a, state.objects.grid, assets.ramps, assets.ripple, state.rippleMap.data(),
                     state.depth, static_cast<float>(kGridSpeed * static_cast<double>(in.t)));
    drawDiscColumn(assets.sprites.discSprite, a, in.position, in.row);
    if (in.cues.dissolve) dissolve(assets.rotozoom.cosineRamp, a, in.cues.dissolveTime);
    state.surfaceA.unlock();
}
