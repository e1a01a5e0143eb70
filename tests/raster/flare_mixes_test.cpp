// drawFlare from a sprite's premixed neighbourhoods against drawFlare mixing
// as it draws: the same pixels for every sub-pixel weight, clipped or not.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/sprite.h"
#include "raster/sprite_set.h"

namespace {

// A 13x13 sprite with the blob's look: black border, a transparent row and
// column inside, random colours elsewhere, some with a top byte.
Sprite patchySprite(std::mt19937& rng) {
    std::vector<Pixel> canvas(13 * 13, 0);
    for (int y = 1; y < 12; ++y)
        for (int x = 1; x < 12; ++x)
            if (y != 4 && x != 8) canvas[y * 13 + x] = (x == 3 ? rng() : rng() & 0xFFFFFF);
    Sprite s;
    grab(s, 0, 0, 13, 13, canvas.data(), 13);
    return s;
}

}  // namespace

TEST(FlareMixes, SameFrameAsMixingWhileDrawing) {
    std::mt19937 rng(5);
    const Sprite plain = patchySprite(rng);
    Sprite mixed = plain;
    prepareFlareMixes(mixed);
    ASSERT_EQ(mixed.flareMixes.size(), 11u * 12u * 256u);

    std::vector<Pixel> want(320 * 240), got(320 * 240);
    for (Pixel& p : want) p = rng() & 0xFFFFFF;
    got = want;
    std::uniform_real_distribution<float> across(-12.0f, 332.0f), down(18.0f, 222.0f);
    for (int n = 0; n < 4000; ++n) {
        // Every sixteenth in both directions, then anywhere, edges included.
        const float x = n < 256 ? 100.0f + (n & 15) / 16.0f : across(rng);
        const float y = n < 256 ? 100.0f + (n >> 4) / 16.0f : down(rng);
        drawFlare(plain, x, y, want.data(), 320);
        drawFlare(mixed, x, y, got.data(), 320);
        ASSERT_EQ(got, want) << "flare " << n << " at " << x << ", " << y;
    }
}

TEST(FlareMixes, TooSmallSpritesHaveNone) {
    Sprite s;
    const Pixel canvas[4] = {1, 2, 3, 4};
    grab(s, 0, 0, 2, 2, canvas, 2);
    prepareFlareMixes(s);
    EXPECT_TRUE(s.flareMixes.empty());
    grab(s, 0, 0, 4, 1, canvas, 4);
    prepareFlareMixes(s);
    EXPECT_TRUE(s.flareMixes.empty());
}

TEST(FlareMixes, CuttingAgainDropsThem) {
    std::mt19937 rng(7);
    Sprite s = patchySprite(rng);
    prepareFlareMixes(s);
    const Pixel canvas[9] = {};
    grab(s, 0, 0, 3, 3, canvas, 3);
    EXPECT_TRUE(s.flareMixes.empty());
}

TEST(FlareMixes, StartUpFlaresHaveThem) {
    SpriteSet sprites;
    buildSpriteSet(sprites);
    for (const Sprite* flare : {&sprites.flareBlue, &sprites.flareAmber, &sprites.flareDeepBlue})
        EXPECT_EQ(flare->flareMixes.size(), std::size_t(flare->width - 2) * (flare->height - 1) * 256);
    EXPECT_TRUE(sprites.haloWarm.flareMixes.empty());
}
