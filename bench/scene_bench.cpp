// Whole scenes composed frame after frame, as the show composes them: 64
// frames spread over the opening scene, its positions and rows moving on
// with its time.
#include <benchmark/benchmark.h>

#include "bench/startup_assets.h"
#include "timeline/scenes.h"

namespace {

void openingScene(benchmark::State& state) {
    ensureStartupAssets();
    constexpr int kFrames = 64, kSceneFrames = 1505;  // 60 frames a second
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const int frame = i * kSceneFrames / kFrames;
            const int songTime = frame * 208 / kSceneFrames;  // reaches position 3, row 16
            SceneInput in{0.04625f * float(frame), songTime / 64, songTime % 64, songTime};
            composeScene1(benchAssets(), benchState(), in);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

}  // namespace

BENCHMARK(openingScene)->Unit(benchmark::kMicrosecond);
