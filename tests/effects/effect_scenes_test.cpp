// The four effect scenes on the real start-up assets: the ray burst fills the
// band, the lattice of scene 6 grows by its rule, and the closing fade starts
// from the integer part of the scene time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "precalculated_show.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "timeline/cues.h"
#include "timeline/dispatcher.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

namespace {

class EffectScenesTest : public ::testing::Test {
protected:
    static const ShowAssets& assets() { return precalculatedAssets(); }
    static void SetUpTestSuite() { ensurePrecalculated(); }
    void SetUp() override { state = std::make_unique<ShowState>(); }

    std::unique_ptr<ShowState> state;
    const Pixel* frame() const { return state->surfaceA.pixels(); }
    static bool grey(Pixel p) { return p == (p & 0xFFu) * 0x010101u; }
    bool columnGrey(int x) {
        for (int y = kBandTop; y < kBandBottom; ++y)
            if (!grey(frame()[y * kFrameWidth + x])) return false;
        return true;
    }
    bool rowGrey(int y, int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            if (!grey(frame()[y * kFrameWidth + x])) return false;
        return true;
    }
};

TEST_F(EffectScenesTest, RayBurstFillsTheBand) {
    Pixel* pixels = state->surfaceA.lock();
    std::fill(pixels, pixels + kFramePixels, 0x0DEAD0u);
    state->surfaceA.unlock();
    composeScene2(assets(), *state, SceneInput{1.0f, 3, 40, 232});
    const Pixel* p = frame();
    EXPECT_EQ(std::count(p + kBandOffset, p + kBandOffset + kBandPixels, 0x0DEAD0u), 0);
    EXPECT_EQ(p[kBandOffset - 1], 0x0DEAD0u);
    EXPECT_EQ(p[kBandOffset + kBandPixels], 0x0DEAD0u);
    EXPECT_FALSE(state->surfaceA.locked());
}

TEST_F(EffectScenesTest, LatticeGrowsOnePairOfLinesEveryTwoUnits) {
    // Before t = 24 no line; at 25 only column 0 (its row, -5, is off the band).
    composeScene6(assets(), *state, SceneInput{24.0f, 13, 10, 842});
    EXPECT_FALSE(columnGrey(0));
    composeScene6(assets(), *state, SceneInput{25.0f, 13, 10, 842});
    EXPECT_TRUE(columnGrey(0));
    EXPECT_FALSE(columnGrey(32));
    EXPECT_FALSE(rowGrey(59, 0, 40));

    // Late in the scene every line is there, up to column 288 and row 187.
    // The flares circle the centre at radius 69 here, clear of these pixels.
    composeScene6(assets(), *state, SceneInput{100.0f, 13, 60, 892});
    for (int x : {0, 32, 64, 256, 288}) EXPECT_TRUE(columnGrey(x)) << x;
    EXPECT_FALSE(columnGrey(319));
    for (int y : {59, 91, 123, 155, 187}) EXPECT_TRUE(rowGrey(y, 0, 60)) << y;
    EXPECT_FALSE(rowGrey(60, 0, 60));
}

TEST_F(EffectScenesTest, ClosingFadeStartsFromTheWholeSceneTime) {
    // Scene 10 with its cues, as the dispatcher runs it.
    const auto compose = [this](SceneInput in) {
        in.cues = evaluateCues(10, in.position, in.row, in.t, *state);
        composeScene10(assets(), *state, in);
        layCuedTouches(*state, in);
    };
    compose(SceneInput{10.7f, 19, 55, 1271});
    const std::vector<Pixel> unfaded(frame(), frame() + kFramePixels);
    EXPECT_FALSE(state->scene.oneShot);

    // Row 56: the fade starts at trunc(10.7) = 10, so the level is 255 - 0.7 * 50.
    compose(SceneInput{10.7f, 19, 56, 1272});
    EXPECT_TRUE(state->scene.oneShot);
    EXPECT_EQ(state->scene.transitionStart, 10);
    for (int i = kBandOffset; i < kBandOffset + kBandPixels; ++i)
        ASSERT_EQ(frame()[i], blendPixel(0u, unfaded[i], 220u)) << i;

    // The start stays put; six units later the level is below 0 and the band black.
    compose(SceneInput{16.0f, 19, 57, 1273});
    EXPECT_EQ(state->scene.transitionStart, 10);
    EXPECT_TRUE(std::all_of(frame() + kBandOffset, frame() + kBandOffset + kBandPixels,
                            [](Pixel p) { return p == 0; }));
}

}  // namespace
