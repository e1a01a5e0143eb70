// How the console scales its picture, read back from what the renderer drew
// (SDL's dummy video driver and software renderer): with sharp scaling every
// source pixel covers the same width however uneven the scale, and at most one
// blended column or row lies between two pixels; whole multiples stay whole;
// nearest scaling gives the uneven widths sharp scaling exists to avoid.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/console.h"

namespace {

struct Drawn {
    std::vector<Uint32> pixels;
    int width = 0;
    int height = 0;
    Uint32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFu; }
};

// Stripes one source pixel wide, black and white, across (columns) or down
// (rows), presented in a window of the given size and read back.
Drawn drawStripes(const char* scaling, int windowWidth, int windowHeight, bool columns) {
    Console console;
    console.option("windowed output");
    console.option(scaling);
    console.open("Tarn Win32", 320, 240, kShowFormat);
    auto* window = reinterpret_cast<SDL_Window*>(console.window());
    SDL_SetWindowSize(window, windowWidth, windowHeight);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) console.picture()[y * 320 + x] = ((columns ? x : y) % 2) ? 0xFFFFFFu : 0u;
    }
    console.update();
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    Drawn drawn;
    SDL_GetRendererOutputSize(renderer, &drawn.width, &drawn.height);
    drawn.pixels.resize(static_cast<std::size_t>(drawn.width) * drawn.height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, drawn.pixels.data(), drawn.width * 4);
    return drawn;
}

// The widths (in output pixels) that each source stripe covers along one line
// of `values` (0 black to 255 white), counting a blended pixel as the share of
// each stripe in it; and the longest run of blended pixels.
struct Coverage {
    std::vector<double> widths;
    int longestBlend = 0;
};

Coverage coverage(const std::vector<Uint32>& values) {
    Coverage result;
    double white = 0.0;
    double black = 0.0;
    bool inWhite = values.front() > 127;
    int blendRun = 0;
    for (const Uint32 v : values) {
        const double share = v / 255.0;
        const bool pure = v == 0 || v == 255;
        blendRun = pure ? 0 : blendRun + 1;
        result.longestBlend = std::max(result.longestBlend, blendRun);
        if (inWhite && v == 0) {
            result.widths.push_back(white);
            white = 0.0;
            inWhite = false;
        } else if (!inWhite && v == 255) {
            result.widths.push_back(black);
            black = 0.0;
            inWhite = true;
        }
        white += share;
        black += 1.0 - share;
    }
    return result;
}

std::vector<Uint32> line(const Drawn& drawn, bool across) {
    std::vector<Uint32> values;
    const Area box = letterboxRect(drawn.width, drawn.height, 320, 240);
    if (across) {
        for (int x = box.left; x < box.right; ++x) values.push_back(drawn.at(x, drawn.height / 2));
    } else {
        for (int y = box.top; y < box.bottom; ++y) values.push_back(drawn.at(drawn.width / 2, y));
    }
    return values;
}

class ConsoleScaling : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_P(ConsoleScaling, SharpScalingGivesEveryPixelTheSameWidth) {
    const auto [width, height] = GetParam();
    for (const bool across : {true, false}) {
        const Drawn drawn = drawStripes("sharp scaling", width, height, across);
        ASSERT_EQ(drawn.width, width);
        const Area box = letterboxRect(width, height, 320, 240);
        const double scale = static_cast<double>(across ? box.width() : box.height()) / (across ? 320 : 240);
        const Coverage c = coverage(line(drawn, across));
        // The first and last stripes touch the black bars or the box's edge.
        ASSERT_GT(c.widths.size(), 100u);
        for (std::size_t i = 1; i + 1 < c.widths.size(); ++i) {
            ASSERT_NEAR(c.widths[i], scale, 0.2)
                << (across ? "column" : "row") << " stripe " << i << " at " << width << " x " << height;
        }
        EXPECT_LE(c.longestBlend, 1) << width << " x " << height;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ConsoleScaling,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1000, 500},
                                           std::pair{1024, 768}, std::pair{800, 600},
                                           std::pair{1280, 960}));

TEST(ConsoleScalingModes, IntegerKeepsWholeMultiplesAndNearestIsUneven) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // 1000 x 500: the whole multiple is 2 (640 x 480, bars all round); the
    // largest 4:3 area is 666 x 500, 2.08 times.
    const Drawn whole = drawStripes("integer scaling", 1000, 500, true);
    EXPECT_EQ(whole.at(179, 250), 0u) << "left of the picture is black";
    int runs[4] = {};
    int run = 1;
    for (int x = 181; x < 180 + 640; ++x) {
        if (whole.at(x, 250) == whole.at(x - 1, 250)) {
            ++run;
        } else {
            ++runs[std::min(run, 3)];
            run = 1;
        }
        ASSERT_TRUE(whole.at(x, 250) == 0 || whole.at(x, 250) == 255) << "blended at " << x;
    }
    // Every stripe but the last (still open when the loop ends) is 2 wide.
    EXPECT_EQ(runs[2], 319) << runs[1] << " runs of 1, " << runs[3] << " of 3 or more";

    const Drawn nearest = drawStripes("nearest scaling", 1920, 1080, true);
    const Coverage c = coverage(line(nearest, true));
    bool four = false;
    bool five = false;
    for (std::size_t i = 1; i + 1 < c.widths.size(); ++i) {
        four = four || c.widths[i] == 4.0;
        five = five || c.widths[i] == 5.0;
    }
    EXPECT_TRUE(four && five) << "nearest at 4.5 should alternate 4 and 5";
}

}  // namespace
