// The CPU scalers against their plain twin, every output pixel from its
// definition: each mode at screen sizes, odd sizes, a scale so small that
// some source pixels have no pure column of their own, and an output smaller
// than the picture; then redrawing only what changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shell/picture_box.h"
#include "shell/picture_scaler.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Every pixel different; some with the top bit addSaturate can leave.
std::vector<Pixel> picture(std::uint32_t seed) {
    std::vector<Pixel> pixels(kWidth * kHeight);
    std::uint32_t state = seed;
    for (Pixel& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = (state >> 8) & ((state & 0x80u) != 0 ? 0x1FFFFFFu : 0xFFFFFFu);
    }
    return pixels;
}

struct Output {
    std::vector<Pixel> pixels;
    PixelRows rows;
    Output(int width, int height, int pitch)
        : pixels(static_cast<std::size_t>(pitch) * height, 0xDEADBEEFu), rows{nullptr, width, height, pitch} {
        rows.pixels = pixels.data();
    }
};

// The pixels inside the output's width (the pitch may leave more).
bool sameRows(const Output& a, const Output& b, int& x, int& y) {
    for (y = 0; y < a.rows.height; ++y) {
        for (x = 0; x < a.rows.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.rows.pitch + x;
            if (a.pixels[i] != b.pixels[i]) return false;
        }
    }
    return true;
}

const ScaleMode kModes[] = {ScaleMode::SharpBilinear, ScaleMode::Integer, ScaleMode::Nearest};

struct Size {
    int width;
    int height;
};
const Size kSizes[] = {{1920, 1080}, {1280, 1024}, {1366, 768}, {3840, 2160}, {1001, 777},
                       {384, 288},   {320, 240},   {641, 481},  {200, 100},   {5760, 4320}};

TEST(PictureScaler, DrawsWhatThePlainTwinDraws) {
    const std::vector<Pixel> source = picture(1);
    for (const ScaleMode mode : kModes) {
        for (const Size size : kSizes) {
            Output fast(size.width, size.height, size.width + 7);
            Output plain(size.width, size.height, size.width + 7);
            PictureScaler scaler;
            ASSERT_TRUE(scaler.plan(mode, size.width, size.height, kWidth, kHeight));
            EXPECT_FALSE(scaler.plan(mode, size.width, size.height, kWidth, kHeight)) << "no change";
            scaler.clearAround(fast.rows);
            const Area drawn = scaler.draw(source.data(), nullptr, fast.rows);
            scalePicturePlain(mode, source.data(), kWidth, kHeight, plain.rows);
            int x = 0;
            int y = 0;
            EXPECT_TRUE(sameRows(fast, plain, x, y))
                << scaleModeName(mode) << " at " << size.width << " x " << size.height << ": first at " << x
                << ", " << y;
            EXPECT_EQ(drawn, scaler.box());
            EXPECT_EQ(scaler.box(), pictureBox(mode, size.width, size.height, kWidth, kHeight));
        }
    }
}

// Changed pixels alone, in stretches, at the corners and edges, in rows next
// to each other: takeChanges finds each row's stretch, and drawing only those
// (with the seams beside them) gives the new picture's pixels and touches
// nothing outside the rectangle it reports.
TEST(PictureScaler, RedrawsOnlyWhatChanged) {
    struct Stretch {
        int row, first, last;
    };
    const std::vector<std::vector<Stretch>> cases = {
        {{0, 0, 1}},
        {{239, 319, 320}},
        {{100, 0, 320}},
        {{120, 150, 151}},
        {{31, 40, 90}, {32, 10, 20}, {33, 300, 320}},
        {{5, 0, 1}, {5, 319, 320}, {200, 7, 9}},
        {},
    };
    const std::vector<Pixel> before = picture(2);
    for (const ScaleMode mode : kModes) {
        for (const Size size : {Size{1920, 1080}, Size{384, 288}, Size{1001, 777}, Size{200, 100}}) {
            for (const std::vector<Stretch>& stretches : cases) {
                std::vector<Pixel> after = before;
                std::vector<RowChange> expected(kHeight);
                for (const Stretch& s : stretches) {
                    for (int x = s.first; x < s.last; ++x) after[static_cast<std::size_t>(s.row) * kWidth + x] ^= 0x00FF00FFu;
                    RowChange& e = expected[static_cast<std::size_t>(s.row)];
                    e = e.any() ? RowChange{std::min<std::uint16_t>(e.first, s.first), std::max<std::uint16_t>(e.last, s.last)}
                                : RowChange{static_cast<std::uint16_t>(s.first), static_cast<std::uint16_t>(s.last)};
                }
                std::vector<Pixel> shown = before;
                std::vector<RowChange> changes(kHeight);
                EXPECT_EQ(takeChanges(after.data(), shown.data(), kWidth, kHeight, changes.data()), !stretches.empty());
                EXPECT_EQ(shown, after) << "the changes are taken over";
                for (int row = 0; row < kHeight; ++row) {
                    const RowChange got = changes[static_cast<std::size_t>(row)];
                    const RowChange want = expected[static_cast<std::size_t>(row)];
                    ASSERT_EQ(got.any(), want.any()) << "row " << row;
                    if (want.any()) {
                        ASSERT_TRUE(got.first == want.first && got.last == want.last) << "row " << row;
                    }
                }

                Output fast(size.width, size.height, size.width);
                Output plain(size.width, size.height, size.width);
                PictureScaler scaler;
                scaler.plan(mode, size.width, size.height, kWidth, kHeight);
                PictureScaler::clear(fast.rows);
                scaler.draw(before.data(), nullptr, fast.rows);
                const Output untouched = fast;
                const Area drawn = scaler.draw(after.data(), changes.data(), fast.rows);
                scalePicturePlain(mode, after.data(), kWidth, kHeight, plain.rows);
                int x = 0;
                int y = 0;
                EXPECT_TRUE(sameRows(fast, plain, x, y)) << scaleModeName(mode) << " at " << size.width << " x "
                                                         << size.height << ": first at " << x << ", " << y;
                for (y = 0; y < size.height; ++y) {
                    for (x = 0; x < size.width; ++x) {
                        const bool inside = x >= drawn.left && x < drawn.right && y >= drawn.top && y < drawn.bottom;
                        const std::size_t at = static_cast<std::size_t>(y) * size.width + x;
                        if (!inside) {
                            ASSERT_EQ(fast.pixels[at], untouched.pixels[at])
                                << scaleModeName(mode) << ": " << x << ", " << y << " outside the area drawn";
                        }
                    }
                }
                if (stretches.empty()) {
                    EXPECT_EQ(drawn, Area{}) << "nothing changed, nothing drawn";
                }
            }
        }
    }
}

// Sharp scaling's seams: one blended column between two source pixels at
// most, weighted by how much of it each covers; whole multiples have none.
TEST(PictureScaler, SharpSeamsAreSingleAndWeightedByCover) {
    // 4.5 times: pixel 0 covers output 0-3 and half of 4.
    EXPECT_EQ(axisSample(ScaleMode::SharpBilinear, 3, 1440, 320).seam, false);
    const AxisSample half = axisSample(ScaleMode::SharpBilinear, 4, 1440, 320);
    EXPECT_TRUE(half.seam);
    EXPECT_EQ(half.index, 0);
    EXPECT_EQ(half.nextWeight, 128);
    // 1.2 times: pixel 1 covers 1.2-2.4, so columns 1 and 2 are both seams.
    EXPECT_TRUE(axisSample(ScaleMode::SharpBilinear, 1, 384, 320).seam);
    EXPECT_EQ(axisSample(ScaleMode::SharpBilinear, 2, 384, 320).index, 1);
    EXPECT_TRUE(axisSample(ScaleMode::SharpBilinear, 2, 384, 320).seam);
    for (int x = 0; x < 2880; ++x) EXPECT_FALSE(axisSample(ScaleMode::SharpBilinear, x, 2880, 320).seam);
    EXPECT_EQ(mixPixels(0x1FF0000u, 0x0000FFu, 128), 0x1800080u) << "each byte rounded";
    EXPECT_EQ(mixPixels(0xFFFFFFFFu, 0u, 0), 0xFFFFFFFFu);
    EXPECT_EQ(mixPixels(0xFFFFFFFFu, 0u, 256), 0u);
    EXPECT_EQ(mixPixels(0x10203040u, 0x50607080u, 64), 0x20304050u);
}

}  // namespace
