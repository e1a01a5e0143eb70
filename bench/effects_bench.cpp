// Each full-band effect drawing one frame, at a time inside its scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/startup_assets.h"
#include "effects/light_rays.h"
#include "effects/light_shafts.h"
#include "effects/particle_cloud.h"
#include "effects/rotozoomer.h"
#include "effects/tunnel.h"
#include "raster/frame_layout.h"
#include "raster/sprite_set.h"
#include "raster/textures.h"

namespace {

// Starts black and isn't cleared between draws, so each effect writes over what the one before
// left. Effects that count rows from the top of the frame take data(); the tunnel's two take
// band(), which starts kBandOffset pixels in.
struct Frame {
    std::vector<Pixel> pixels = std::vector<Pixel>(kFramePixels, 0u);
    Pixel* data() { return pixels.data(); }
    Pixel* band() { return pixels.data() + kBandOffset; }
};

// Runs draw(frame, time) with the time moving on a little every frame.
template <class Draw>
void runFrames(benchmark::State& state, float start, Draw draw) {
    // Before the timed loop, so building the assets isn't measured; the draw lambdas reach for
    // them only once the loop runs.
    ensureStartupAssets();
    Frame frame;
    float time = start;
    for (auto _ : state) {
        draw(frame, time);
        // Never reset, so a longer run gets further into the scene. Far from zero the float step
        // is rounded: near 4800 floats lie 1/2048 apart, and 0.05 moves the time on by 102/2048,
        // about 0.0498.
        time += 0.05f;
        benchmark::DoNotOptimize(frame.data());
    }
    // One item is one frame, so items per second reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}

void rotozoomPlain(benchmark::State& state) {
    // Time starts below zero and crosses it after about 400 frames.
    runFrames(state, -20.0f, [](Frame& f, float t) { drawRotozoomPlain(f.data(), kFrameWidth, t, &benchAssets().textures.slate); });
}
void rotozoomSmooth(benchmark::State& state) {
    runFrames(state, 10.0f, [](Frame& f, float t) { drawRotozoomSmooth(f.data(), kFrameWidth, t, &benchAssets().textures.slate, &benchAssets().slatePacked);
    });
}
void rotozoomWobbled(benchmark::State& state) {
    runFrames(state, 4800.0f, [](Frame& f, float t) { drawRotozoomWobbled(benchAssets().rotozoom, f.data(), kFrameWidth, t, &benchAssets().textures.steel,
                            &benchAssets().steelPacked);
    });
}
void tunnelRays(benchmark::State& state) {
    runFrames(state, 20.0f, [](Frame& f, float t) {
        benchAssets().tunnel.drawRays(f.band(), kFrameWidth, t, &benchAssets().textures.slate);
    });
}
void tunnelWalls(benchmark::State& state) {
    runFrames(state, 15.0f, [](Frame& f, float t) { benchAssets().tunnel.drawTunnel(f.band(), kFrameWidth, t); });
}
void lightRaysBehindDisc(benchmark::State& state) {
    // A disc of occluder in the middle, as the solid blob casts.
    ensureStartupAssets();
    // The mask is filled here once, untimed. 900 is 30 squared, so the disc covers x 131 to 189
    // and y 91 to 149, wholly inside the central 80 x 80 square that drawLightRays tests.
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            benchState().occluder[y * kFrameWidth + x] = (x - 160) * (x - 160) + (y - 120) * (y - 120) < 900 ? 0x404040u : 0u;
    // The noise row is rebuilt only when trunc(5 * t) changes; at 0.05 a frame that is about every
    // fourth frame, so the mean time spreads its cost.
    runFrames(state, 6.0f, [](Frame& f, float t) {
        benchState().lightRays.drawLightRays(f.data(), kFrameWidth, t, benchState().occluder.data(),
                                             kFrameWidth);
    });
}
void lightShaftsOfLogo(benchmark::State& state) {
    runFrames(state, 3.0f, [](Frame& f, float t) {
        const ShaftTables& tables = benchAssets().shafts;
        ShaftState& shafts = benchState().shafts;
        // Must come before the draw, which reads the ramp mixed here. The tint moves on every
        // second frame or so (t = 3 gives 30), and the mask wraps it to 0 after 255, where
        // setShaftTint's clamp would hold it.
        setShaftTint(tables, shafts, static_cast<int>(t * 10.0f) & 255);
        drawLightShafts(tables, shafts, kFrameWidth, kFrameHeight, f.data(), kFrameWidth,
                        benchAssets().sprites.logoImage.data(), kFrameWidth, 150, 118);
    });
}
void largeParticleCloud(benchmark::State& state) {
    runFrames(state, 1.0f, [](Frame& f, float t) { drawLargeCloudFrame(benchState().largeCloud, benchAssets().sprites, f.data(), kFrameWidth, t, benchState().random); });
}
void smallParticleCloud(benchmark::State& state) {
    runFrames(state, 1.0f, [](Frame& f, float t) { drawSmallCloudFrame(benchState().smallCloud, benchAssets().sprites, f.data(), kFrameWidth, t); });
}

}  // namespace

BENCHMARK(rotozoomPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(rotozoomSmooth)->Unit(benchmark::kMicrosecond);
BENCHMARK(rotozoomWobbled)->Unit(benchmark::kMicrosecond);
BENCHMARK(tunnelRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(tunnelWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(lightRaysBehindDisc)->Unit(benchmark::kMicrosecond);
BENCHMARK(lightShaftsOfLogo)->Unit(benchmark::kMicrosecond);
BENCHMARK(largeParticleCloud)->Unit(benchmark::kMicrosecond);
BENCHMARK(smallParticleCloud)->Unit(benchmark::kMicrosecond);
