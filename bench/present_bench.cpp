// The window-surface scalers at the common screen sizes and an odd window, a
// whole picture each time (every source row changed, as in a scene that
// moves everywhere), and the same picture again (nothing to draw); the plain
// twin once, for scale. Times are per presented frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/picture_scaler.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

std::vector<Pixel> testPicture() {
    std::vector<Pixel> pixels(kWidth * kHeight);
    std::uint32_t state = 7;
    for (Pixel& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = state >> 8;
    }
    return pixels;
}

struct Screen {
    int width;
    int height;
};
constexpr Screen kScreens[] = {{1920, 1080}, {1280, 1024}, {1366, 768}, {3840, 2160}, {1001, 777}};
constexpr ScaleMode kModes[] = {ScaleMode::SharpBilinear, ScaleMode::Integer, ScaleMode::Nearest};
constexpr const char* kModeNames[] = {"sharp", "integer", "nearest"};

// range(0): the mode; range(1): the screen; range(2): 1 for a whole new
// picture, 0 for the same one again.
void scaler(benchmark::State& state) {
    const ScaleMode mode = kModes[state.range(0)];
    const Screen screen = kScreens[state.range(1)];
    const bool changed = state.range(2) != 0;
    const std::vector<Pixel> picture = testPicture();
    std::vector<Pixel> output(static_cast<std::size_t>(screen.width) * screen.height);
    const PixelRows rows{output.data(), screen.width, screen.height, screen.width};
    const std::vector<RowChange> changes(kHeight, RowChange{0, changed ? std::uint16_t{kWidth} : std::uint16_t{0}});
    PictureScaler scaler;
    scaler.plan(mode, screen.width, screen.height, kWidth, kHeight);
    PictureScaler::clear(rows);
    for (auto _ : state) {
        scaler.draw(picture.data(), changes.data(), rows);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetLabel(std::string(kModeNames[state.range(0)]) + " " + std::to_string(screen.width) + "x" +
                   std::to_string(screen.height) + (changed ? "" : " unchanged"));
}

void plainTwin(benchmark::State& state) {
    const std::vector<Pixel> picture = testPicture();
    std::vector<Pixel> output(1920 * 1080);
    const PixelRows rows{output.data(), 1920, 1080, 1920};
    for (auto _ : state) {
        scalePicturePlain(ScaleMode::SharpBilinear, picture.data(), kWidth, kHeight, rows);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetLabel("sharp 1920x1080, plain twin");
}

void scalerArguments(benchmark::internal::Benchmark* b) {
    for (int mode = 0; mode < 3; ++mode) {
        for (int screen = 0; screen < 5; ++screen) b->Args({mode, screen, 1});
    }
    b->Args({0, 0, 0});
}

}  // namespace

BENCHMARK(scaler)->Apply(scalerArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(plainTwin)->Unit(benchmark::kMillisecond);
