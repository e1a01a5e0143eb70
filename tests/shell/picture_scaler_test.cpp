// The CPU scalers against their plain twin, every output pixel from its
// definition: each mode at screen sizes, odd sizes, a scale so small that
// some source pixels have no pure column of their own, and an output smaller
// than the picture; then redrawing only the rows that changed.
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
                       {384, 288},   {320, 240},   {641, 481},  {200, 100}};

TEST(PictureScaler, DrawsWhatThePlainTwinDraws) {
    const std::vector<Pixel> source = picture(1);
    for (const ScaleMode mode : kModes) {
        for (const Size size : kSizes) {
            Output fast(size.width, size.height, size.width + 7);
            Output plain(size.width, size.height, size.width + 7);
            PictureScaler scaler;
            ASSERT_TRUE(scaler.plan(mode, size.width, size.height, kWidth, kHeight));
            EXPECT_FALSE(scaler.plan(mode, size.width, size.height, kWidth, kHeight)) << "no change";
            PictureScaler::clear(fast.rows);
            const auto [first, last] = scaler.draw(source.data(), nullptr, fast.rows);
            scalePicturePlain(mode, source.data(), kWidth, kHeight, plain.rows);
            int x = 0;
            int y = 0;
            EXPECT_TRUE(sameRows(fast, plain, x, y))
                << scaleModeName(mode) << " at " << size.width << " x " << size.height << ": first at " << x
                << ", " << y;
            EXPECT_EQ(first, scaler.box().top);
            EXPECT_EQ(last, scaler.box().bottom);
            EXPECT_EQ(scaler.box(), pictureBox(mode, size.width, size.height, kWidth, kHeight));
        }
    }
}

// Rows changed alone, together, at the edges and next to each other: only
// they and the seams beside them are drawn, and the result is the new
// picture's.
TEST(PictureScaler, RedrawsOnlyTheRowsThatChanged) {
    const std::vector<Pixel> before = picture(2);
    for (const ScaleMode mode : kModes) {
        for (const Size size : {Size{1920, 1080}, Size{384, 288}, Size{1001, 777}}) {
            for (const std::vector<int>& rows :
                 {std::vector<int>{0}, {239}, {100}, {31, 32, 33}, {5, 200}, std::vector<int>{}}) {
                std::vector<Pixel> after = before;
                std::vector<std::uint8_t> changed(kHeight, 0);
                for (const int row : rows) {
                    changed[static_cast<std::size_t>(row)] = 1;
                    for (int x = 0; x < kWidth; ++x) after[static_cast<std::size_t>(row) * kWidth + x] ^= 0x00FF00FFu;
                }
                Output fast(size.width, size.height, size.width);
                Output plain(size.width, size.height, size.width);
                PictureScaler scaler;
                scaler.plan(mode, size.width, size.height, kWidth, kHeight);
                PictureScaler::clear(fast.rows);
                scaler.draw(before.data(), nullptr, fast.rows);
                const Output untouched = fast;
                const auto [first, last] = scaler.draw(after.data(), changed.data(), fast.rows);
                scalePicturePlain(mode, after.data(), kWidth, kHeight, plain.rows);
                int x = 0;
                int y = 0;
                EXPECT_TRUE(sameRows(fast, plain, x, y)) << scaleModeName(mode) << " at " << size.width << " x "
                                                         << size.height << ": first at " << x << ", " << y;
                // Outside the rows reported written nothing moved.
                for (int row = 0; row < size.height; ++row) {
                    if (row >= first && row < last) continue;
                    const std::size_t at = static_cast<std::size_t>(row) * size.width;
                    ASSERT_TRUE(std::equal(fast.pixels.begin() + at, fast.pixels.begin() + at + size.width,
                                           untouched.pixels.begin() + at))
                        << scaleModeName(mode) << ": row " << row << " outside " << first << ".." << last;
                }
                if (rows.empty()) EXPECT_EQ(first, last) << "nothing changed, nothing drawn";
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
