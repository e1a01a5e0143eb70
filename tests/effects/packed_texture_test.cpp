// The smooth rotozoomers over a packed texture paint what they paint from the
// texture itself, at every zoom and turn they pass through.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "effects/rotozoomer.h"

namespace {

std::unique_ptr<Texture256> noiseTexture() {
    std::mt19937 rng(17);
    auto t = std::make_unique<Texture256>();
    for (Pixel& p : t->texels) p = rng() & 0xFFFFFF;
    // Full-range neighbours, where a lane would overflow into the next one first.
    for (int c = 0; c < 256; c += 2) t->texels[c] = 0xFFFFFF, t->texels[255 * 256 + c] = 0;
    return t;
}

}  // namespace

class PackedTextureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        buildShadeTables();
        rotozoomA.init();
        rotozoomB.init();
    }
    std::unique_ptr<Texture256> texture = noiseTexture();
    std::vector<Pixel> want = std::vector<Pixel>(320 * 240, 0), got = want;
};

TEST_F(PackedTextureTest, SmoothMatchesUnpacked) {
    Rotozoomer packed, plain;
    packed.init();
    plain.init();
    packed.packTexture(texture.get());
    for (float time = -400.0f; time < 400.0f; time += 13.7f) {
        plain.drawSmooth(want.data(), 320, time, texture.get());
        packed.drawSmooth(got.data(), 320, time, texture.get());
        ASSERT_EQ(got, want) << "time " << time;
    }
}

TEST_F(PackedTextureTest, WobbledMatchesUnpacked) {
    WobbleRotozoomer packed, plain;
    packed.init();
    plain.init();
    packed.packTexture(texture.get());
    for (float time = 4000.0f; time < 6000.0f; time += 57.3f) {
        plain.drawWobbled(want.data(), 320, time, texture.get());
        packed.drawWobbled(got.data(), 320, time, texture.get());
        ASSERT_EQ(got, want) << "time " << time;
    }
}

TEST_F(PackedTextureTest, OtherTexturesAreReadDirectly) {
    Rotozoomer packed, plain;
    packed.init();
    plain.init();
    packed.packTexture(texture.get());
    auto other = noiseTexture();
    other->texels[0] = 0x123456;
    plain.drawSmooth(want.data(), 320, 3.0f, other.get());
    packed.drawSmooth(got.data(), 320, 3.0f, other.get());
    EXPECT_EQ(got, want);
}
