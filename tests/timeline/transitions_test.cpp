// The flash restart rule, the blur's mean and reciprocal rounding, the blur
// transition step, fade levels, the code listing and the dashed bands.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/font.h"
#include "raster/pixel_ops.h"
#include "timeline/scene_state.h"
#include "timeline/transitions.h"

namespace {

std::vector<Pixel> frame(Pixel fill = 0) { return std::vector<Pixel>(320 * 240, fill); }

std::vector<Pixel> noise(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Pixel> f(320 * 240);
    for (Pixel& p : f) p = rng() & 0xFFFFFF;
    return f;
}

class FlashTest : public ::testing::Test {
protected:
    Flash flash;
    // The grey the flash added to a black frame, or -1 if it left the band alone.
    int flashLevel(float t, std::int32_t event) {
        auto f = frame();
        applyFlash(flash, f.data(), t, event);
        if (f[30 * 320] == 0) {
            for (Pixel p : f) EXPECT_EQ(p, 0u);
            return -1;
        }
        EXPECT_EQ(f[29 * 320 + 319], 0u);  // only rows 30-209
        EXPECT_EQ(f[210 * 320], 0u);
        EXPECT_EQ(f[209 * 320 + 319], f[30 * 320]);
        return static_cast<int>(f[30 * 320] & 0xFF);
    }
};

TEST_F(FlashTest, RestartsOnEveryChangeOfIndexInEitherDirection) {
    flash.peak = 240;
    flash.decay = 150;
    EXPECT_EQ(flashLevel(1.0f, 57), 240);            // a new index: starts now at the peak
    EXPECT_EQ(flash.start, 1.0f);
    EXPECT_EQ(flashLevel(1.5f, 57), 165);            // 240 - 0.5 * 150; same index: continues
    EXPECT_EQ(flash.start, 1.0f);
    EXPECT_EQ(flashLevel(2.6f, 57), -1);             // 1.6 units later it is gone
    EXPECT_EQ(flashLevel(2.7f, 41), 240);            // a new index restarts it
    EXPECT_EQ(flashLevel(2.8f, 57), 240);            // dropping back restarts it again
    EXPECT_EQ(flash.previousEvent, 41);
    EXPECT_EQ(flash.event, 57);
}

TEST_F(FlashTest, LevelIsTruncatedAndClipped) {
    flash.peak = 400;
    flash.decay = 100;
    EXPECT_EQ(flashLevel(0.0f, 1), 255);
    EXPECT_EQ(flashLevel(1.5f, 1), 250);   // 400 - 150
    EXPECT_EQ(flashLevel(1.505f, 1), 249);  // 249.5 truncates
    // The added grey saturates like any light: green and red lose their low bits.
    auto f = frame(0x010101);
    flash.start = 0.0f;
    flash.peak = 3;
    flash.decay = 0;
    applyFlash(flash, f.data(), 0.0f, 1);
    EXPECT_EQ(f[100 * 320], addSaturate(0x010101, 0x030303));
}

TEST_F(FlashTest, NoLightStillMovesTheStart) {
    flash.peak = 0;
    flash.decay = 80;
    EXPECT_EQ(flashLevel(4.0f, 11), -1);
    EXPECT_EQ(flash.start, 4.0f);
    EXPECT_EQ(flashLevel(5.0f, 12), -1);
    EXPECT_EQ(flash.start, 5.0f);
}

// The mean of source pixels x - n/2 ... x - n/2 + n - 1 in memory order, per
// channel: exact for the first pixel of a row, through the 16.16 reciprocal after.
Pixel referenceBlur(const std::vector<Pixel>& src, int n, int row, int x) {
    std::int64_t sum[3] = {};
    const int first = row * 320 + x - (n >> 1);
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) sum[c] += (src[first + k] >> (16 - 8 * c)) & 0xFF;
    const std::int64_t r = 65536 / n;
    Pixel out = 0;
    for (int c = 0; c < 3; ++c) {
        const std::int64_t mean = x == 0 ? sum[c] / n : (sum[c] * r) >> 16;
        out |= static_cast<Pixel>(mean) << (16 - 8 * c);
    }
    return out;
}

TEST(BlurRows, MeanOfTheWindowWithTruncatedReciprocal) {
    const auto src = noise(3);
    for (int n : {2, 3, 7, 30, 40}) {
        auto dst = frame(0xDEAD);
        blurRows(n, dst.data(), 320, src.data(), 320);
        for (int row : {30, 31, 120, 209})
            for (int x : {0, 1, 2, 19, 160, 300, 318, 319})
                ASSERT_EQ(dst[row * 320 + x], referenceBlur(src, n, row, x))
                    << "n " << n << " row " << row << " x " << x;
        EXPECT_EQ(dst[29 * 320 + 5], 0xDEADu);
        EXPECT_EQ(dst[210 * 320 + 5], 0xDEADu);
    }
}

TEST(BlurRows, ReciprocalCanFallOneBelowTheMean) {
    // Seven pixels of 255: the exact mean is 255, 1785 * trunc(65536 / 7) >> 16 is 254.
    auto src = frame(0xFFFFFF);
    auto dst = frame();
    blurRows(7, dst.data(), 320, src.data(), 320);
    EXPECT_EQ(dst[100 * 320], 0xFFFFFFu);      // divided exactly
    EXPECT_EQ(dst[100 * 320 + 1], 0xFEFEFEu);  // through the reciprocal
}

TEST(BlurRows, WidthOneCopiesAndNonPositiveDoesNothing) {
    const auto src = noise(5);
    auto dst = frame(7);
    blurRows(1, dst.data(), 320, src.data(), 320);
    for (int i = 30 * 320; i < 210 * 320; ++i) ASSERT_EQ(dst[i], src[i]);
    EXPECT_EQ(dst[0], 7u);
    auto untouched = frame(7);
    blurRows(0, untouched.data(), 320, src.data(), 320);
    blurRows(-3, untouched.data(), 320, src.data(), 320);
    for (Pixel p : untouched) ASSERT_EQ(p, 7u);
}

TEST(BlurRows, WindowReadsAcrossRowEnds) {
    // Only the last pixel of row 99 is lit: with n = 4 the window of row 100's
    // first pixel starts two pixels back and takes it in.
    auto src = frame();
    src[99 * 320 + 319] = 0x0000FF;
    auto dst = frame();
    blurRows(4, dst.data(), 320, src.data(), 320);
    EXPECT_EQ(dst[100 * 320], 0x00003Fu);  // 255 / 4
    EXPECT_EQ(dst[100 * 320 + 1], 0x00003Fu);
    EXPECT_EQ(dst[100 * 320 + 2], 0u);
    EXPECT_EQ(dst[99 * 320 + 318], 0x00003Fu);  // and the row's end takes in the next
}

class BlurTransition : public ::testing::Test {
protected:
    void SetUp() override {
        a = noise(9);
        b = frame();
    }
    SceneState sceneState;
    std::vector<Pixel> a, b;
};

TEST_F(BlurTransition, StartsAtTheIntegerPartAndNarrows) {
    sceneState.sceneEvent = 12;
    sceneState.lastSceneEvent = 11;
    // An event at t = 2.69: the transition started at 2, so n = trunc(30 - 0.69 * 30) = 9.
    EXPECT_TRUE(blurTransitionStep(sceneState, sceneState.sceneEvent, 2.69f, 30, 30, a.data(), b.data()));
    EXPECT_EQ(sceneState.transitionStart, 2);
    EXPECT_EQ(sceneState.lastSceneEvent, 12);
    auto expected = frame();
    blurRows(9, expected.data(), 320, a.data(), 320);
    EXPECT_EQ(b, expected);
    // Later frames keep the start and narrow; by t = 3.0 the blur is gone.
    EXPECT_TRUE(blurTransitionStep(sceneState, sceneState.sceneEvent, 2.9f, 30, 30, a.data(), b.data()));
    EXPECT_FALSE(blurTransitionStep(sceneState, sceneState.sceneEvent, 3.0f, 30, 30, a.data(), b.data()));
    EXPECT_EQ(sceneState.transitionStart, 2);
}

TEST_F(BlurTransition, PositionElevenWidthsAndNoEventNoBlur) {
    sceneState.sceneEvent = 5;
    sceneState.lastSceneEvent = 4;
    EXPECT_TRUE(blurTransitionStep(sceneState, sceneState.sceneEvent, 6.0f, 40, 10, a.data(), b.data()));  // n = 40
    auto expected = frame();
    blurRows(40, expected.data(), 320, a.data(), 320);
    EXPECT_EQ(b, expected);
    EXPECT_TRUE(blurTransitionStep(sceneState, sceneState.sceneEvent, 9.8f, 40, 10, a.data(), b.data()));   // n = trunc(1.99...) = 1
    EXPECT_EQ(std::vector<Pixel>(b.begin() + 30 * 320, b.begin() + 210 * 320),
              std::vector<Pixel>(a.begin() + 30 * 320, a.begin() + 210 * 320));
    EXPECT_FALSE(blurTransitionStep(sceneState, sceneState.sceneEvent, 9.95f, 40, 10, a.data(), b.data()));  // n = trunc(0.50...) = 0
    sceneState.transitionStart = 0;
    // The event unchanged since the last frame: the old start stays.
    EXPECT_FALSE(blurTransitionStep(sceneState, sceneState.sceneEvent, 20.0f, 30, 30, a.data(), b.data()));
    EXPECT_EQ(sceneState.transitionStart, 0);
}

TEST(FadeRows, Levels) {
    const auto src = noise(21);
    for (int level : {0, 1, 128, 254, 255, 300, -4}) {
        auto f = src;
        fadeRows(f.data(), level);
        for (int i = 0; i < 320 * 240; ++i) {
            const bool band = i >= 30 * 320 && i < 210 * 320;
            const Pixel expected =
                !band || level >= 255 ? src[i] : blendPixel(0, src[i], level < 0 ? 0 : level);
            ASSERT_EQ(f[i], expected) << "level " << level << " at " << i;
        }
    }
    // 254 darkens every channel above 0 by at least one step.
    auto f = frame(0x01FF80);
    fadeRows(f.data(), 254);
    EXPECT_EQ(f[100 * 320], 0x00FD7Fu);
}

TEST(CodeListing, ThirtyFiveLinesAligned) {
    EXPECT_EQ(codeListingLines[28], codeListingLines[31]);
    for (const char* line : codeListingLines) {
        const std::string s(line);
        ASSERT_EQ(s.back(), '\n');
        // Operands start in column 5 after a three- or four-letter mnemonic.
        EXPECT_EQ(s[4], ' ') << s;
        EXPECT_NE(s[5], ' ') << s;
    }
    EXPECT_STREQ(codeListingLines[0], "mov  cl,[ebp]\n");
    EXPECT_STREQ(codeListingLines[34], "add  edx,0c0ae5H\n");
}

std::vector<Pixel> listingAt(float t) {
    auto f = frame();
    drawCodeListing(f.data(), t);
    return f;
}

TEST(CodeListing, ScrollsAndWraps) {
    auto expected = frame();
    for (int k = 0; k < 12; ++k)
        font.drawTextSmall(codeListingLines[k], 170, 50 + 12 * k, 0x3377A2, expected.data(), 320);
    EXPECT_EQ(listingAt(0.0f), expected);
    EXPECT_EQ(listingAt(0.3f), expected);          // floor(0.9) = 0
    EXPECT_EQ(listingAt(35.0f / 3.0f + 0.01f), expected);  // floor(3t) = 35 wraps to entry 0
    EXPECT_NE(listingAt(0.34f), expected);         // one line on
    auto wrapped = frame();
    for (int k = 0; k < 12; ++k)
        font.drawTextSmall(codeListingLines[(30 + k) % 35], 170, 50 + 12 * k, 0x3377A2, wrapped.data(), 320);
    EXPECT_EQ(listingAt(10.0f), wrapped);          // entries 30 ... 34, 0 ... 6
}

TEST(DashedBands, HalveDashesCentredOnMultiplesOf32) {
    auto f = frame(0xFFFFFF);
    drawDashedBands(f.data());
    for (int y = 0; y < 240; ++y) {
        const bool bandRow = (y >= 37 && y <= 41) || (y >= 198 && y <= 202);
        for (int x = 0; x < 320; ++x) {
            const int m = x % 32;
            const bool dash = m < 8 || m >= 24;
            ASSERT_EQ(f[y * 320 + x], bandRow && dash ? 0x7F7F7Fu : 0xFFFFFFu) << x << "," << y;
        }
    }
}

}  // namespace
