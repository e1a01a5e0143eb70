// How the console scales its picture, read back from what each way of
// presenting drew (SDL's dummy video driver, where the GPU path is SDL's
// software renderer; under a virtual X server the same tests run on OpenGL
// through TARN_SCALING_DRIVER): with sharp scaling every source pixel covers
// the same width however uneven the scale, and at most one blended column or
// row lies between two pixels; whole multiples stay whole; nearest scaling
// gives the uneven widths sharp scaling exists to avoid; and the window's
// surface shows what the GPU shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "shell/console.h"
#include "shell/dynamic_error.h"

namespace {

struct Drawn {
    std::vector<Uint32> pixels;
    int width = 0;
    int height = 0;
    Uint32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFu; }
};

constexpr const char* kPaths[] = {"gpu presenting", "surface presenting"};

// The picture `pixel` gives, presented one way (`path`) in a window of the
// given size and read back.
Drawn drawPicture(const char* path, const char* scaling, int windowWidth, int windowHeight,
                  const std::function<Pixel(int, int)>& pixel) try {
    Console console;
    console.option("windowed output");
    console.option(path);
    console.option(scaling);
    console.open("Tarn Win32", 320, 240, kShowFormat);
    EXPECT_EQ(console.presentsOnSurface(), std::string(path) == "surface presenting");
    auto* window = reinterpret_cast<SDL_Window*>(console.window());
    SDL_SetWindowSize(window, windowWidth, windowHeight);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) console.picture()[y * 320 + x] = pixel(x, y);
    }
    console.update();
    Drawn drawn;
    drawn.pixels = console.readBack(drawn.width, drawn.height);
    return drawn;
} catch (const DynamicError& error) {
    ADD_FAILURE() << path << ", " << scaling << " at " << windowWidth << " x " << windowHeight << ": "
                  << error.message();
    return {};
}

// Stripes one source pixel wide, black and white, across (columns) or down
// (rows).
Drawn drawStripes(const char* path, const char* scaling, int windowWidth, int windowHeight, bool columns) {
    return drawPicture(path, scaling, windowWidth, windowHeight,
                       [columns](int x, int y) { return ((columns ? x : y) % 2) ? 0xFFFFFFu : 0u; });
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

void useTestDriver() {
    const char* driver = std::getenv("TARN_SCALING_DRIVER");
    setenv("SDL_VIDEODRIVER", driver != nullptr ? driver : "dummy", 1);
}

class ConsoleScaling : public ::testing::TestWithParam<std::tuple<const char*, std::pair<int, int>>> {
protected:
    void SetUp() override { useTestDriver(); }
};

TEST_P(ConsoleScaling, SharpScalingGivesEveryPixelTheSameWidth) {
    const auto [path, size] = GetParam();
    const auto [width, height] = size;
    for (const bool across : {true, false}) {
        const Drawn drawn = drawStripes(path, "sharp scaling", width, height, across);
        ASSERT_EQ(drawn.width, width);
        const Area box = letterboxRect(width, height, 320, 240);
        const double scale = static_cast<double>(across ? box.width() : box.height()) / (across ? 320 : 240);
        const Coverage c = coverage(line(drawn, across));
        // The first and last stripes touch the black bars or the box's edge.
        ASSERT_GT(c.widths.size(), 100u);
        for (std::size_t i = 1; i + 1 < c.widths.size(); ++i) {
            ASSERT_NEAR(c.widths[i], scale, 0.2) << path << ": " << (across ? "column" : "row")
                                                 << " stripe " << i << " at " << width << " x " << height;
        }
        EXPECT_LE(c.longestBlend, 1) << path << " at " << width << " x " << height;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ConsoleScaling,
                         ::testing::Combine(::testing::ValuesIn(kPaths),
                                            ::testing::Values(std::pair{1920, 1080}, std::pair{1000, 500},
                                                              std::pair{1024, 768}, std::pair{800, 600},
                                                              std::pair{1280, 960}, std::pair{1366, 768},
                                                              std::pair{1280, 1024}, std::pair{3840, 2160},
                                                              std::pair{1001, 777})));

// Whether output pixel `at` of an axis has its centre on the edge between
// two source pixels, where renderers round nearest sampling either way: to
// within 1/32 of a source pixel, what a GPU's float steps or SDL's software
// renderer's 16.16 steps add up to across a screen.
bool centreOnEdge(int at, int outputSize, int size) {
    const double centre = (at + 0.5) * size / outputSize;
    return std::abs(centre - std::round(centre)) < 1.0 / 32;
}

// Integer and nearest scaling on the window's surface give the GPU's pixels
// at the common screen sizes and an odd window: integer exactly, nearest
// exactly but where a centre falls on the edge between two source pixels.
// Every pixel of the picture has its own colour, so that any misplaced one
// shows.
TEST(ConsoleScalingModes, TheSurfaceShowsWhatTheGpuShows) {
    useTestDriver();
    const auto pattern = [](int x, int y) { return static_cast<Pixel>(x << 12 | y); };
    for (const char* scaling : {"integer scaling", "nearest scaling"}) {
        const bool nearest = std::string(scaling) == "nearest scaling";
        for (const auto [width, height] : {std::pair{1920, 1080}, std::pair{1280, 1024}, std::pair{1366, 768},
                                           std::pair{3840, 2160}, std::pair{1001, 777}}) {
            const Drawn gpu = drawPicture("gpu presenting", scaling, width, height, pattern);
            const Drawn surface = drawPicture("surface presenting", scaling, width, height, pattern);
            ASSERT_EQ(gpu.width, surface.width);
            ASSERT_EQ(gpu.height, surface.height);
            const Area box = nearest ? letterboxRect(gpu.width, gpu.height, 320, 240)
                                     : integerRect(gpu.width, gpu.height, 320, 240);
            int differ = 0;
            int onEdges = 0;
            for (int y = 0; y < gpu.height; ++y) {
                for (int x = 0; x < gpu.width; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * gpu.width + x;
                    if (gpu.pixels[i] == surface.pixels[i]) continue;
                    const bool edge = nearest && (centreOnEdge(x - box.left, box.width(), 320) ||
                                                  centreOnEdge(y - box.top, box.height(), 240));
                    ++(edge ? onEdges : differ);
                    if (!edge && differ == 1) {
                        ADD_FAILURE() << scaling << " at " << width << " x " << height << ": first at " << x
                                      << ", " << y << std::hex << ": " << gpu.pixels[i] << " on the GPU, "
                                      << surface.pixels[i] << " on the surface";
                    }
                }
            }
            EXPECT_EQ(differ, 0) << scaling << " at " << width << " x " << height << " (" << onEdges
                                 << " more where a centre is on an edge)";
        }
    }
}

TEST(ConsoleScalingModes, IntegerKeepsWholeMultiplesAndNearestIsUneven) {
    useTestDriver();
    for (const char* path : kPaths) {
        // 1000 x 500: the whole multiple is 2 (640 x 480, bars all round); the
        // largest 4:3 area is 666 x 500, 2.08 times.
        const Drawn whole = drawStripes(path, "integer scaling", 1000, 500, true);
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

        const Drawn nearest = drawStripes(path, "nearest scaling", 1920, 1080, true);
        const Coverage c = coverage(line(nearest, true));
        bool four = false;
        bool five = false;
        for (std::size_t i = 1; i + 1 < c.widths.size(); ++i) {
            four = four || c.widths[i] == 4.0;
            five = five || c.widths[i] == 5.0;
        }
        EXPECT_TRUE(four && five) << path << ": nearest at 4.5 should alternate 4 and 5";
    }
}

}  // namespace
