// The smooth rotozoomers over a packed texture paint what they paint from the
// texture itself, at every zoom and turn they pass through; a packed copy of
// another texture is not read; the wobbled rows' two loop forms agree.
#include <gtest/gtest.h>

#include <functional>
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

RotozoomTables& tables() {
    static RotozoomTables built = [] {
        RotozoomTables t;
        buildShadeTables(t);
        buildWaveTable(t);
        return t;
    }();
    return built;
}

using Draw = std::function<void(Pixel*, float, const Texture256*, const PackedTexture*)>;

TEST(PackedTexture, SmoothVariantsMatchTheUnpackedTexture) {
    struct Case {
        const char* variant;
        Draw draw;
        float from, to, step;
        bool otherTexture;  // draw a texture the packed copy was not made from
    };
    const Draw smooth = [](Pixel* dest, float time, const Texture256* texture, const PackedTexture* packed) {
        drawRotozoomSmooth(dest, 320, time, texture, packed);
    };
    const Draw wobbled = [](Pixel* dest, float time, const Texture256* texture, const PackedTexture* packed) {
        drawRotozoomWobbled(tables(), dest, 320, time, texture, packed);
    };
    const Case cases[] = {
        {"smooth", smooth, -400.0f, 400.0f, 13.7f, false},
        {"wobbled", wobbled, 4000.0f, 6000.0f, 57.3f, false},
        {"smooth, another texture", smooth, 3.0f, 4.0f, 1.0f, true},
        {"wobbled, another texture", wobbled, 4650.0f, 4651.0f, 1.0f, true},
    };
    const auto texture = noiseTexture();
    auto other = noiseTexture();
    other->texels[0] = 0x123456;
    PackedTexture packed;
    packTexture(packed, texture.get());
    std::vector<Pixel> want(320 * 240, 0), got = want;
    for (const Case& c : cases) {
        const Texture256* drawn = c.otherTexture ? other.get() : texture.get();
        for (float time = c.from; time < c.to; time += c.step) {
            c.draw(want.data(), time, drawn, nullptr);
            c.draw(got.data(), time, drawn, &packed);
            ASSERT_EQ(got, want) << c.variant << ", time " << time;
        }
    }
}

// The wobbled rows over the packed copy in both forms: planned four pixels
// at a time, or each pair sampled straight from its coordinates.
TEST(PackedTexture, WobbledRowFormsAgree) {
    const auto texture = noiseTexture();
    PackedTexture packed;
    packTexture(packed, texture.get());
    std::vector<Pixel> want(320 * 240, 0), got = want;
    for (float time = -3700.0f; time < 9000.0f; time += 91.7f) {
        drawRotozoomWobbledWith<Loops::plain>(tables(), want.data(), 320, time, texture.get(), &packed);
        drawRotozoomWobbledWith<Loops::lanes>(tables(), got.data(), 320, time, texture.get(), &packed);
        ASSERT_EQ(got, want) << "time " << time;
    }
}

}  // namespace
