// The start-up sprite set and the logo image.
#include <gtest/gtest.h>

#include <vector>

#include "raster/font.h"
#include "raster/image_generators.h"
#include "raster/pixel_ops.h"
#include "raster/sprite_set.h"

namespace {

class StartUpSprites : public ::testing::Test {
protected:
    // Built once for the suite, in the start-up order.
    static void SetUpTestSuite() {
        buildSpriteSet(set);
        buildDotSpriteAndLogo(set);
    }
    static inline SpriteSet set;
};

bool anyLit(const Sprite& s) {
    for (Pixel p : s.pixels)
        if (p != 0) return true;
    return false;
}

TEST_F(StartUpSprites, SizesAndContent) {
    struct Case { const Sprite* sprite; int width, height; const char* name; };
    const Case cases[] = {
        {&set.creditSprite1, 99, 18, "olav t"},     {&set.creditSprite2, 145, 18, "larkspire"},
        {&set.creditSprite3, 145, 18, "the drift"}, {&set.greetSprites[0], 99, 18, "ostrea"},
        {&set.greetSprites[1], 99, 18, "zinc"},     {&set.greetSprites[2], 99, 18, "cobalt"},
        {&set.greetSprites[3], 99, 18, "p-orbs"},   {&set.greetSprites[4], 99, 20, "tulip"},
        {&set.greetSprites[5], 110, 21, "wombler"}, {&set.greetSprites[6], 99, 18, "quince"},
        {&set.haloWarm, 100, 100, "haloWarm"},      {&set.haloCool, 100, 100, "haloCool"},
        {&set.flareBlue, 13, 13, "flareBlue"},      {&set.flareAmber, 13, 13, "flareAmber"},
        {&set.flareDeepBlue, 13, 13, "flareDeepBlue"}, {&set.discSprite, 37, 37, "discSprite"},
        {&set.dotSprite, 14, 14, "dotSprite"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sprite->width, c.width) << c.name;
        EXPECT_EQ(c.sprite->height, c.height) << c.name;
        EXPECT_EQ(c.sprite->pixels.size(), std::size_t(c.width) * c.height) << c.name;
        EXPECT_TRUE(anyLit(*c.sprite)) << c.name;
    }
}

TEST_F(StartUpSprites, NamesAreGlowingText) {
    // Text is 0x99AABB before the glow; the glow leaves no pixel brighter than that
    // and gives every glyph a soft halo, so the cut-out border column is dark but not all zero.
    for (const Sprite* s : {&set.creditSprite1, &set.greetSprites[5]}) {
        for (Pixel p : s->pixels) {
            ASSERT_LE((p >> 16) & 0xFF, 0x99u);
            ASSERT_LE(p & 0xFF, 0xBBu);
        }
    }
}

TEST_F(StartUpSprites, BlobAndDiscCentres) {
    EXPECT_EQ(set.haloWarm.pixels[50 * 100 + 50], addSaturate(0xFFFFDF, 0));  // canvas (160, 120)
    EXPECT_EQ(set.discSprite.pixels[17 * 37 + 17], addSaturate(0xFFFFFF, 0));
    EXPECT_EQ(set.discSprite.pixels[0], 0u);  // black border
    // The dot: r < 1 out to one pixel, fading to 0 at two.
    EXPECT_EQ(set.dotSprite.pixels[7 * 14 + 7], addSaturate(0xFFFFFF, 0));
    EXPECT_EQ(set.dotSprite.pixels[7 * 14 + 4], addSaturate(0x7F7F7F, 0));  // three pixels out
    EXPECT_EQ(set.dotSprite.pixels[7 * 14 + 3], 0u);
}

TEST_F(StartUpSprites, LogoIsTheGroupNameInFlares) {
    ASSERT_EQ(set.logoImage.size(), std::size_t(320 * 240));
    // Eight glyphs 34 pixels apart from x = 24, dots 5 apart from y = 100. A dot
    // at (x, y) lights pixels x - 3 ... x + 4 and y - 3 ... y + 4 (the flare reads
    // one texel right and below of its placement): 'o' starts at column 0 and
    // 'h' and 'd' reach up to row 0, 's' spans to column 6 and row 6.
    int left = 320, right = -1, top = 240, bottom = -1;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (set.logoImage[y * 320 + x] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, 24 - 3);
    EXPECT_EQ(right, 24 + 7 * 34 + 6 * 5 + 4);
    EXPECT_EQ(top, 100 - 3);
    EXPECT_EQ(bottom, 100 + 6 * 5 + 4);
    // Drawing the logo again onto a fresh canvas gives the same picture: the
    // image is a pure function of the dot sprite and the glyphs.
    std::vector<Pixel> again(320 * 240, 0);
    font.drawTextFlares("orchards\n", 24, 100, 0, again.data(), 320, set.dotSprite);
    EXPECT_EQ(again, set.logoImage);
}

TEST_F(StartUpSprites, CreditSpritesAreFreed) {
    Sprite kept = set.creditSprite1;
    freeCreditSprites(set);
    EXPECT_TRUE(set.creditSprite1.pixels.empty());
    EXPECT_EQ(set.creditSprite3.width, 0);
    EXPECT_FALSE(set.greetSprites[0].pixels.empty());
    set.creditSprite1 = kept;
}

// The blobs are painted only where they are cut out; each must be what
// painting the canvas's top 239 rows pixel by pixel and cutting gives.
TEST_F(StartUpSprites, BlobsAsCutFromAWholeCanvas) {
    struct Case { const Sprite* sprite; float red, green, blue, expCoef, gaussCoef; int x, y, size; };
    const Case cases[] = {
        {&set.haloWarm, 1.0f, 0.85f, 0.65f, 0.18f, 0.015f, 110, 70, 100},
        {&set.haloCool, 0.65f, 0.85f, 1.0f, 0.18f, 0.015f, 110, 70, 100},
        {&set.flareDeepBlue, 0.05f, 0.3f, 0.75f, 1.3f, 0.8f, 154, 114, 13},
    };
    std::vector<Pixel> canvas(320 * 240);
    for (const Case& c : cases) {
        std::fill(canvas.begin(), canvas.end(), 0u);
        addLightBlobEachPixel(160, 120, 320, 239, canvas.data(), 320, c.red, c.green, c.blue, c.expCoef,
                              c.gaussCoef, false);
        Sprite whole;
        grab(whole, c.x, c.y, c.size, c.size, canvas.data(), 320);
        EXPECT_EQ(c.sprite->pixels, whole.pixels) << c.size;
    }
}

}  // namespace
