// Values the show never passes, given to effects that must then draw or build
// nothing instead of reading or writing out of bounds: the tunnel and the ray
// burst at a time that is not a number or infinite, a texture of negative size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/tunnel.h"
#include "guarded_frame.h"
#include "hostile_values.h"
#include "raster/textures.h"

namespace {

class UnusableTime : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        texture = std::make_unique<Texture256>();
        for (int i = 0; i < 256 * 256; ++i) texture->texels[i] = static_cast<Pixel>(i * 2654435761u) & 0xFFFFFFu;
        tunnel.init(4600.0f, 1400.0f, texture.get(), texture.get());
    }
    // Draws the tunnel or the rays into the frame's band, after restoring it.
    static void draw(GuardedFrame& frame, bool rays, float time) {
        frame.restore();
        Pixel* band = frame.surface() + kBandTop * frame.pitch();
        if (rays)
            tunnel.drawRays(band, frame.pitch(), time, texture.get());
        else
            tunnel.drawTunnel(band, frame.pitch(), time);
    }
    static inline std::unique_ptr<Texture256> texture;
    static inline Tunnel tunnel;
};

TEST_F(UnusableTime, TunnelAndRaysDrawNothing) {
    GuardedFrame frame(kBandWindow, kFrameWidth + 16);
    for (const float time : {kNaN, -kNaN, kInf, -kInf}) {
        for (const bool rays : {false, true}) {
            draw(frame, rays, time);
            bool changed = false;
            const std::string damage = frame.damage(changed);
            EXPECT_EQ(damage, "") << (rays ? "rays" : "tunnel") << " at time " << time;
            EXPECT_FALSE(changed) << (rays ? "rays" : "tunnel") << " at time " << time;
        }
    }
}

// Finite times, however large, still draw the band and only the band.
TEST_F(UnusableTime, LargeFiniteTimesDrawInsideTheBand) {
    GuardedFrame frame(kBandWindow, kFrameWidth + 16);
    for (const float time : {1e9f, -1e9f, kFloatMax, -kFloatMax}) {
        for (const bool rays : {false, true}) {
            draw(frame, rays, time);
            bool changed = false;
            EXPECT_EQ(frame.damage(changed), "") << (rays ? "rays" : "tunnel") << " at time " << time;
        }
    }
}

TEST(UnusableTextureSize, NegativeOrZeroBuildsNothing) {
    std::vector<Pixel> map(16, 0x123456u);
    for (const int size : {0, -1, -256, kIntMin}) {
        EXPECT_NO_THROW(generateTexture(map.data(), size, size, 1, 2, 3, 4, 0.8f, 0.4f, 0.25f, 0.125f, 64, 16, 8, 2))
            << "size " << size;
        EXPECT_EQ(map, std::vector<Pixel>(16, 0x123456u)) << "size " << size;
    }
}

}  // namespace
