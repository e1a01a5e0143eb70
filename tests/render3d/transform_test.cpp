// Matrix products, the order in which Transform folds its factors, and the
// vector helpers of the mesh builder.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "render3d/transform.h"

namespace {

// Checks how Transform combines rotation, scale and translation, down to the rounding of single
// floats. Points are row vectors multiplied from the left, so translation sits in row 3 and the
// leftmost factor acts first; apply does this product for one point. placed supplies a matrix with
// no simple entries, and sameBits compares whole matrices where a tolerance would hide a changed
// order of operations.
Point4 apply(const Mat4& m, float x, float y, float z) {
    const auto& c = m.m;
    return {x * c[0][0] + y * c[1][0] + z * c[2][0] + c[3][0],
            x * c[0][1] + y * c[1][1] + z * c[2][1] + c[3][1],
            x * c[0][2] + y * c[1][2] + z * c[2][2] + c[3][2], 1.0f};
}

// Comparing bytes also tells 0 from -0, which == on floats would not.
bool sameBits(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof(Mat4)) == 0; }

Transform placed() {
    Transform t;
    t.reset();
    t.rotate(0.3f, -1.1f, 2.0f);
    t.translate(4.0f, -5.0f, 60.0f);
    return t;
}

}  // namespace

TEST(Transform, NeutralFactorsLeaveCurrentBitForBit) {
    Transform t = placed();
    const Mat4 before = t.current;
    t.rotate(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(sameBits(before, t.current));
    t.scale(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(sameBits(before, t.current));
}

TEST(Transform, QuarterTurnAboutZThenMoveAway) {
    Transform t;
    t.reset();
    t.rotate(0.0f, 0.0f, 1.5707963267948966f);
    t.translate(0.0f, 0.0f, 100.0f);
    // The float angle is not exactly a quarter turn, so x and y need a tolerance; z is untouched
    // by a turn about z and stays exact.
    const Point4 x = apply(t.current, 1, 0, 0);
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    EXPECT_EQ(x.z, 100.0f);
    const Point4 y = apply(t.current, 0, 1, 0);
    EXPECT_NEAR(y.x, -1.0f, 1e-6f);
    EXPECT_NEAR(y.y, 0.0f, 1e-6f);
    EXPECT_EQ(y.z, 100.0f);
}

TEST(Transform, TranslationsAccumulateInRowThree) {
    Transform t;
    t.reset();
    t.translate(1, 2, 3);
    t.translate(10, 0, 0);
    EXPECT_EQ(t.current.m[3][0], 11.0f);
    EXPECT_EQ(t.current.m[3][1], 2.0f);
    EXPECT_EQ(t.current.m[3][2], 3.0f);
    EXPECT_EQ(t.current.m[3][3], 1.0f);
}

// reset, scale, rotate, translate must give Rz * Ry * Rx * S * T exactly: each
// product rounded in that order.
TEST(Transform, CompositionOrderIsRzRyRxST) {
    Transform t;
    t.reset();
    t.scale(1.5f, 0.5f, 2.0f);
    t.rotate(0.7f, -0.4f, 1.9f);
    t.translate(3.0f, -8.0f, 250.0f);

    // The transform keeps the factors of its latest calls, so they can be multiplied again here.
    // Each rotation goes on the left of what is there and the translation on the right. Grouping
    // the products differently could round differently and fail the bit comparison.
    const Mat4 rx = t.rotationX, ry = t.rotationY, rz = t.rotationZ;
    const Mat4 s = t.scaling, tr = t.translation;
    Mat4 rxs, ryrxs, rzryrxs, all;
    mulMat4(rxs, rx, s);
    mulMat4(ryrxs, ry, rxs);
    mulMat4(rzryrxs, rz, ryrxs);
    mulMat4(all, rzryrxs, tr);
    EXPECT_TRUE(sameBits(all, t.current));

    // Where the sines sit in the factors: Rx row 1 (0, c, s), Ry row 0 (c, 0, -s),
    // Rz row 0 (c, s, 0).
    EXPECT_EQ(rx.m[1][2], static_cast<float>(std::sin(double(0.7f))));
    // The sine is taken in double from the float angle and rounded once to float, hence
    // double(0.7f) and not 0.7.
    EXPECT_EQ(rx.m[2][1], -static_cast<float>(std::sin(double(0.7f))));
    EXPECT_EQ(ry.m[0][2], -static_cast<float>(std::sin(double(-0.4f))));
    EXPECT_EQ(ry.m[2][0], static_cast<float>(std::sin(double(-0.4f))));
    EXPECT_EQ(rz.m[0][1], static_cast<float>(std::sin(double(1.9f))));
    EXPECT_EQ(rz.m[1][0], -static_cast<float>(std::sin(double(1.9f))));
    EXPECT_EQ(rz.m[0][0], static_cast<float>(std::cos(double(1.9f))));
}

// Floats near 1e8 are 8 apart, so 1e8 + 1 stays 1e8 and subtracting 1e8 leaves 0.
TEST(Transform, ProductRoundsTheRunningSumAfterEachAddition) {
    Mat4 a{}, b{};
    a.m[0][0] = 1.0f;
    a.m[0][1] = 1.0f;
    a.m[0][2] = 1.0f;
    b.m[0][0] = 1.0e8f;
    b.m[1][0] = 1.0f;
    b.m[2][0] = -1.0e8f;
    Mat4 out;
    mulMat4(out, a, b);
    // Summed in double this would be 1; in float the 1 is lost against 1e8.
    EXPECT_EQ(out.m[0][0], 0.0f);
}

TEST(VectorHelpers, NormalizedAndMidpoint) {
    // A zero vector has no length to divide by and must come back as zero; w is passed through and
    // takes no part in the length.
    const Point4 zero = normalized({0, 0, 0, 7});
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.w, 7.0f);
    const Point4 n = normalized({3, 0, 4, 9});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    EXPECT_EQ(n.w, 9.0f);

    const Point4 p{0.1f, -0.7f, 0.3f, 0}, q{0.9f, 0.2f, -0.35f, 0};
    // Both argument orders must agree to the last bit, so an edge halved from either end gives the
    // same point.
    const Point4 pq = midpoint(p, q), qp = midpoint(q, p);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(pq.x), std::bit_cast<std::uint32_t>(qp.x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(pq.y), std::bit_cast<std::uint32_t>(qp.y));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(pq.z), std::bit_cast<std::uint32_t>(qp.z));
    EXPECT_EQ(pq.x, 0.5f);
}

TEST(VectorHelpers, SinglePrecisionArctangent) {
    EXPECT_EQ(atan2Single(0.0f, -1.0f), static_cast<float>(3.141592653589793));
    EXPECT_EQ(atan2Single(1.0f, 0.0f), static_cast<float>(1.5707963267948966));
    EXPECT_EQ(atan2Single(-1.0f, 1.0f), static_cast<float>(-0.7853981633974483));
}
