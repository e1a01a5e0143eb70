// The random source, the particle layout it gives, the dots and the
// background of the large cloud's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/particle_cloud.h"
#include "raster/pixel_ops.h"
#include "raster/show_math.h"

namespace {

class ParticleCloudTest : public ::testing::Test {
protected:
    RandomSource random;
    const SpriteSet noFlares{};  // empty sprites: only the dots draw
    std::vector<Pixel> frame = std::vector<Pixel>(320 * 240, 0u);
    Pixel at(int x, int y) const { return frame[y * 320 + x]; }
};

TEST_F(ParticleCloudTest, RandomSourceFromItsStartingState) {
    for (const std::int32_t expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358})
        EXPECT_EQ(random.next(), expected);
}

TEST_F(ParticleCloudTest, FirstParticleTakesSixValuesInOrder) {
    ParticleCloud cloud;
    cloud.build(2, random);
    ASSERT_EQ(cloud.count, 2);
    const Particle& p = cloud.particles[0];
    // Direction (41, 18467, 6334) - 16383, scaled to radius 170.
    const double a = 41 - 16383, b = 18467 - 16383, c = 6334 - 16383;
    const double g = 170.0 / std::sqrt(a * a + b * b + c * c);
    EXPECT_FLOAT_EQ(p.pos.x, static_cast<float>(a * g));
    EXPECT_FLOAT_EQ(p.pos.y, static_cast<float>(b * g));
    EXPECT_FLOAT_EQ(p.pos.z, static_cast<float>(c * g));
    EXPECT_FLOAT_EQ(p.speed, 26500 * 10.0f / 32767);
    EXPECT_FLOAT_EQ(p.amplitude, 0.14f + 19169.0f / 32767);
    EXPECT_FLOAT_EQ(p.phase, 15.724f);
    // Two particles take twelve values.
    random = RandomSource{};
    for (int i = 0; i < 12; ++i) random.next();
    const std::int32_t thirteenth = random.next();
    random = RandomSource{};
    cloud.build(2, random);
    EXPECT_EQ(random.next(), thirteenth);
}

// Greys are added with the saturating add, which drops the low bit of green and red.
Pixel added(Pixel grey) { return addSaturate(grey * 0x010101u, 0u); }

TEST_F(ParticleCloudTest, DotsSpreadOverFourPixels) {
    plotDot(frame.data(), 100 * 65536, 100 * 65536);
    EXPECT_EQ(at(100, 100), added(127));
    EXPECT_EQ(added(127), 0x7E7E7Fu);
    EXPECT_EQ(at(101, 100), 0u);
    EXPECT_EQ(at(100, 101), 0u);

    std::fill(frame.begin(), frame.end(), 0u);
    plotDot(frame.data(), 100 * 65536 + 32768, 100 * 65536);
    EXPECT_EQ(at(100, 100), added(63));
    EXPECT_EQ(at(101, 100), added(63));
    EXPECT_EQ(at(100, 101), 0u);
    EXPECT_EQ(at(101, 101), 0u);
}

TEST_F(ParticleCloudTest, GreyPixelsOnlyInsideTheDotWindow) {
    struct Case { int x, y; bool drawn; };
    for (const Case c : {Case{0, 31, true}, {318, 209, true}, {319, 100, false}, {-1, 100, false},
                         {100, 30, false}, {100, 210, false}}) {
        std::fill(frame.begin(), frame.end(), 0u);
        plotGrey(frame.data(), c.x * 65536, c.y * 65536, 40);
        const auto lit = std::count(frame.begin(), frame.end(), 40u * 0x010101u);
        EXPECT_EQ(lit, c.drawn ? 1 : 0) << c.x << "," << c.y;
    }
}

TEST_F(ParticleCloudTest, ParticlesBehindTheCameraDrawNothing) {
    ParticleCloud cloud;
    cloud.build(8, random);
    cloud.transform.reset();
    cloud.transform.translate(0.0f, 0.0f, -900.0f);
    cloud.animate(0.3f);
    cloud.draw(frame.data(), 320, noFlares);
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](Pixel p) { return p == 0; }));

    // In front of the camera the dots (every fourth particle) land on the frame.
    cloud.transform.reset();
    cloud.transform.translate(0.0f, 0.0f, 900.0f);
    cloud.animate(0.3f);
    cloud.draw(frame.data(), 320, noFlares);
    EXPECT_FALSE(std::all_of(frame.begin(), frame.end(), [](Pixel p) { return p == 0; }));
}

TEST_F(ParticleCloudTest, BackgroundHalvesAndAddsOneBlueValuePerRow) {
    ParticleCloud empty;
    std::fill(frame.begin(), frame.end(), 0xFFFFFFu);
    drawLargeCloudFrame(empty, noFlares, frame.data(), 320, 0.0f, random);
    // Random values 41 and 18467 give the first two rows 9 and 19.
    EXPECT_EQ(at(0, 31), 0x7F7F7Fu + 9u);
    EXPECT_EQ(at(319, 32), 0x7F7F7Fu + 19u);
    for (int y = 31; y <= 208; ++y) {
        const Pixel q = at(0, y) - 0x7F7F7Fu;
        ASSERT_GE(q, 9u);
        ASSERT_LE(q, 27u);
        ASSERT_TRUE(std::all_of(&frame[y * 320], &frame[y * 320 + 320],
                                [&](Pixel p) { return p == at(0, y); }));
    }
    EXPECT_EQ(at(10, 30), 0xFFFFFFu);
    EXPECT_EQ(at(10, 209), 0xFFFFFFu);
}

}  // namespace

// The pulse sines are taken a block at a time; every particle must come out
// as the one-particle formula gives it, in full blocks and the short last one.
TEST_F(ParticleCloudTest, AnimatedParticlesMatchTheOneParticleFormula) {
    ParticleCloud cloud;
    cloud.build(150, random);
    cloud.transform.reset();
    cloud.transform.rotate(0.3f, 0.2f, 0.1f);
    cloud.transform.translate(0.0f, 0.0f, 300.0f);
    for (const float time : {0.0f, 1.25f, 19.5f}) {
        cloud.animate(time);
        const Mat4& m = cloud.transform.current;
        for (const Particle& p : cloud.particles) {
            const float k = static_cast<float>((showSin(static_cast<double>(time) * p.speed + p.phase) + 2.5) * p.amplitude);
            const float x = p.pos.x * k, y = p.pos.y * k, z = p.pos.z * k;
            const float viewZ = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
            const float screenX = viewZ > 1.0f ? static_cast<float>(200.0 * (x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0]) / viewZ + 160.0) : 0.0f;
            ASSERT_EQ(std::memcmp(&p.view.z, &viewZ, sizeof viewZ), 0) << time;
            ASSERT_EQ(std::memcmp(&p.screenX, &screenX, sizeof screenX), 0) << time;
        }
    }
}
