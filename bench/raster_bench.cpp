// The sprite blitters: a scene-5 load of small flares, premixed and mixed while
// drawing, the two halos of the helix chain, the scaled credits.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/startup_assets.h"
#include "raster/frame_layout.h"
#include "raster/sprite.h"
#include "raster/sprite_set.h"

namespace {

struct Frame {
    std::vector<Pixel> pixels = std::vector<Pixel>(kFramePixels, 0x101010u);
    Pixel* data() { return pixels.data(); }
};

// Flare positions spread over the band and a little beyond, with every
// sub-pixel fraction.
std::vector<float> flarePositions(int count) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-8.0f, 328.0f), y(22.0f, 218.0f);
    std::vector<float> xy;
    for (int i = 0; i < count; ++i) {
        xy.push_back(x(rng));
        xy.push_back(y(rng));
    }
    return xy;
}

// 1650 small flares, as many as scene 5 draws in a frame.
void flaresPremixed(benchmark::State& state) {
    ensureStartupAssets();
    Frame frame;
    const std::vector<float> xy = flarePositions(1650);
    for (auto _ : state) {
        for (std::size_t i = 0; i < xy.size(); i += 2) drawFlare(benchAssets().sprites.flareAmber, xy[i], xy[i + 1], frame.data(), kFrameWidth);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(xy.size() / 2));
}

// The same flares mixed while drawing (a copy of the sprite without its mixes).
void flaresMixedWhileDrawing(benchmark::State& state) {
    ensureStartupAssets();
    Sprite plain;
    const Sprite& amber = benchAssets().sprites.flareAmber;
    grab(plain, 0, 0, amber.width, amber.height, amber.pixels.data(), amber.width);
    Frame frame;
    const std::vector<float> xy = flarePositions(1650);
    for (auto _ : state) {
        for (std::size_t i = 0; i < xy.size(); i += 2) drawFlare(plain, xy[i], xy[i + 1], frame.data(), kFrameWidth);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(xy.size() / 2));
}

// The warm and the cool halo, 100 x 100 each, at the two ends of the chain.
void halos(benchmark::State& state) {
    ensureStartupAssets();
    Frame frame;
    for (auto _ : state) {
        drawFlare(benchAssets().sprites.haloWarm, 120.3f, 110.7f, frame.data(), kFrameWidth);
        drawFlare(benchAssets().sprites.haloCool, 201.6f, 131.2f, frame.data(), kFrameWidth);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// Three stretched credit sprites, as scene 1 draws them.
void scaledCredits(benchmark::State& state) {
    ensureStartupAssets();
    Frame frame;
    for (auto _ : state) {
        drawScaled(benchAssets().sprites.creditSprite2, 160, 90, 1.7f, 1.0f, 91, frame.data(), kFrameWidth);
        drawScaled(benchAssets().sprites.creditSprite1, 160, 150, 1.3f, 1.0f, 5, frame.data(), kFrameWidth);
        drawScaled(benchAssets().sprites.creditSprite3, 160, 90, 2.2f, 1.0f, 200, frame.data(), kFrameWidth);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * 3);
}

}  // namespace

BENCHMARK(flaresPremixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(flaresMixedWhileDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(halos)->Unit(benchmark::kMicrosecond);
BENCHMARK(scaledCredits)->Unit(benchmark::kMicrosecond);
