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

// Position 5 adds a disc every four rows from row 28; later positions show four.
void drawDiscColumn(Pixel* a, int position, int row) {
    if (position < 5) return;
    int n = position > 5 ? 4 : (row - 24) / 4;
    if (n > 4) n = 4;
    for (int k = 0; k < n; ++k) drawInverted(discSprite, 285, 66 + 55 * k, a, kFrameWidth);
}

// Blackens where the wave sum falls below a threshold rising with d; a front of
// three steps (63, 12 and 191 in 256ths kept, going outwards) leads it.
void dissolve(const std::int32_t* cosineRamp, Pixel* a, double d) {
    const std::int32_t phase = truncToInt(46.0 * d);
    // The wave sum never exceeds 508: a larger threshold blackens everything alike.
    std::int32_t threshold = truncToInt(127.0 * d);
    if (threshold > 1024) threshold = 1024;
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
            else if (s < threshold + 2) p = blendPixel(0, p, 63);
            else if (s < threshold + 4) p = blendPixel(0, p, 12);
            else if (s < threshold + 8) p = blendPixel(0, p, 191);
        }
    }
}

}  // namespace

void composeScene3(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    // A tenth of the scene time, formed in double and rounded once.
    renderRippleGrid(a, state.objects.grid, assets.ramps, state.depth, static_cast<float>(0.1 * static_cast<double>(in.t)));
    drawDiscColumn(a, in.position, in.row);
    if (in.cues.dissolve) dissolve(assets.rotozoom.cosineRamp, a, in.cues.dissolveTime);
    state.surfaceA.unlock();
}
