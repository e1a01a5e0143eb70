// drawFlare from a sprite's premixed neighbourhoods and in both loop forms
// against drawFlare mixing as it draws one pixel at a time: the same pixels
// for every sub-pixel weight, clipped or not.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/sprite.h"
#include "raster/sprite_set.h"

namespace {

// A square sprite with the blob's look: black border, a transparent row and
// column inside, random colours elsewhere, some with a top byte.
Sprite patchySprite(std::mt19937& rng, int side) {
    std::vector<Pixel> canvas(side * side, 0);
    for (int y = 1; y < side - 1; ++y)
        for (int x = 1; x < side - 1; ++x)
            if (y != 4 && x != 8) canvas[y * side + x] = (x == 3 ? rng() : rng() & 0xFFFFFF);
    Sprite s;
    grab(s, 0, 0, side, side, canvas.data(), side);
    return s;
}

}  // namespace

// Every way drawFlare draws against the plainest, one pixel at a time as it
// mixes: from premixed neighbourhoods or not, each in both loop forms, for a
// flare's size and one wider than the fast form's stretch of 64 pixels.
TEST(FlareMixes, EveryFormDrawsWhatMixingWhileDrawingDraws) {
    std::mt19937 rng(5);
    for (const int side : {13, 90}) {
        const Sprite plain = patchySprite(rng, side);
        Sprite mixed = plain;
        prepareFlareMixes(mixed);
        ASSERT_EQ(mixed.flareMixes.size(), std::size_t(side - 2) * (side - 1) * 256u);
        struct Form {
            const char* name;
            const Sprite& sprite;
            void (*draw)(const Sprite&, float, float, Pixel*, int);
        };
        const Form forms[] = {{"mixing, lanes", plain, &drawFlareWith<Loops::lanes>},
                              {"premixed, plain", mixed, &drawFlareWith<Loops::plain>},
                              {"premixed, lanes", mixed, &drawFlareWith<Loops::lanes>}};
        std::vector<Pixel> start(320 * 240);
        for (Pixel& p : start) p = rng() & 0xFFFFFF;
        for (const Form& form : forms) {
            std::vector<Pixel> want = start, got = start;
            std::mt19937 positions(9);
            std::uniform_real_distribution<float> across(-12.0f - side, 332.0f), down(18.0f - side, 222.0f);
            for (int n = 0; n < 2000; ++n) {
                // Every sixteenth in both directions, then anywhere, edges included.
                const float x = n < 256 ? 100.0f + (n & 15) / 16.0f : across(positions);
                const float y = n < 256 ? 100.0f + (n >> 4) / 16.0f : down(positions);
                drawFlareWith<Loops::plain>(plain, x, y, want.data(), 320);
                form.draw(form.sprite, x, y, got.data(), 320);
                ASSERT_EQ(got, want) << form.name << ", side " << side << ", flare " << n << " at " << x << ", " << y;
            }
        }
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
    Sprite s = patchySprite(rng, 13);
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
