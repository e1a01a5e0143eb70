// The tunnel's tables at the centre, its halved textures and the table
// windows both effects read at time 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "effects/tunnel.h"
#include "raster/pixel_ops.h"
#include "raster/show_math.h"

namespace {

std::unique_ptr<Texture256> filled(Pixel (*texel)(std::uint32_t row, std::uint32_t column)) {
    auto t = std::make_unique<Texture256>();
    for (std::uint32_t r = 0; r < 256; ++r)
        for (std::uint32_t c = 0; c < 256; ++c) t->texels[r * 256 + c] = texel(r, c);
    return t;
}

class TunnelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first = filled([](std::uint32_t r, std::uint32_t c) { return (r << 16) | (c << 8) | 0xFFu; });
        second = filled([](std::uint32_t r, std::uint32_t c) { return (c << 16) | (r << 8) | 0x3Fu; });
        tunnel.init(4600.0f, 1400.0f, first.get(), second.get());
    }
    static std::unique_ptr<Texture256> first, second;
    static inline Tunnel tunnel;

    static std::int32_t entry(const std::vector<std::int32_t>& table, int column, int row) {
        return table[row * Tunnel::kColumns + column];
    }
    // The depth in whole texels from the distance to the table centre.
    static std::uint32_t texelDepth(double k, int dx, int dy) {
        return static_cast<std::uint32_t>(std::trunc(k / std::sqrt(dx * dx + dy * dy)));
    }
};
std::unique_ptr<Texture256> TunnelTest::first, TunnelTest::second;

TEST_F(TunnelTest, CentreAndNeighbours) {
    EXPECT_EQ(entry(tunnel.depthTableFar, 260, 140), 10000 * 65536);
    EXPECT_EQ(entry(tunnel.depthTableNear, 260, 140), 10000 * 65536);
    EXPECT_EQ(entry(tunnel.angleTable, 260, 141), 64 * 65536);   // straight below
    EXPECT_EQ(entry(tunnel.angleTable, 261, 140), 128 * 65536);  // to the right
    EXPECT_EQ(entry(tunnel.angleTable, 260, 139) >> 16, 192);    // half a turn: straight up
    // The centre column keeps a finite depth: 10 k / sqrt(1 + 100 dy^2).
    EXPECT_EQ(entry(tunnel.depthTableFar, 260, 141) >> 16, 4577);
}

TEST_F(TunnelTest, DimmedCopiesHalveEveryChannel) {
    EXPECT_EQ(tunnel.dimTexture1->texels[255 * 256 + 255], 0x7F7F7Fu);
    EXPECT_EQ(tunnel.dimTexture2->texels[3 * 256 + 200], halvePixel(second->texels[3 * 256 + 200]));
}

TEST_F(TunnelTest, TunnelAtTimeZeroReadsTheWindowFromRow45Column105) {
    std::vector<Pixel> band(320 * 180, 0);
    tunnel.drawTunnel(band.data(), 320, 0.0f);
    // Screen pixels outside the glow band, with their table offsets from the centre.
    for (const auto& [row, column] : {std::pair{0, 0}, {0, 319}, {179, 17}, {60, 200}}) {
        const int dx = 105 + column - 260, dy = 45 + row - 140;
        const double theta = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
        const std::uint32_t v =
            static_cast<std::uint32_t>(static_cast<int>(std::floor(64.0 + theta * 40.74366542620519))) & 255u;
        const Pixel expected = tunnel.dimTexture1->texels[v * 256 + (texelDepth(4600, dx, dy) & 255u)] +
                               tunnel.dimTexture2->texels[v * 256 + (texelDepth(1400, dx, dy) & 255u)];
        EXPECT_EQ(band[row * 320 + column], expected) << row << "," << column;
    }
    // The glow whitens the far end around the table centre (screen row 95, column 155).
    // There the angle is 64 and both depths are 10000 (texel column 16); the weight is full.
    const Pixel centreSum = tunnel.dimTexture1->texels[64 * 256 + 16] + tunnel.dimTexture2->texels[64 * 256 + 16];
    EXPECT_EQ(band[95 * 320 + 155], blendPixel(centreSum, 0xFFFFFFu, 255));
}

TEST_F(TunnelTest, RaysAtTimeZeroUseTextureRow0AndTheWindowFromRow40Column90) {
    // Row 0 black, every other row red: any red would mean a wrong texture row.
    auto rows = filled([](std::uint32_t r, std::uint32_t) { return r == 0 ? 0u : 0xFF0000u; });
    std::vector<Pixel> band(320 * 180, 0);
    tunnel.drawRays(band.data(), 320, 0.0f, rows.get());
    const double g = static_cast<double>((1.0f + 1.1f) * 4.0f / 65536.0f);
    for (const auto& [row, column] : {std::pair{0, 0}, {0, 319}, {179, 0}, {179, 319}}) {
        const int dx = 90 + column - 260, dy = 40 + row - 140;
        const double depth = std::trunc(4600.0 / std::sqrt(dx * dx + dy * dy) * 65536.0);
        const auto w = static_cast<std::uint32_t>(std::min(std::nearbyint(depth * g), 255.0));
        EXPECT_EQ(band[row * 320 + column], blendPixel(0u, 0xFFFFFFu, w)) << row << "," << column;
    }
    // Near the centre the white core is complete.
    EXPECT_EQ(band[100 * 320 + 170], blendPixel(0u, 0xFFFFFFu, 255));
}

}  // namespace

// The tables are built from mirror images; every entry must still be what
// its own angle and depths give.
TEST_F(TunnelTest, EveryEntryAsWorkedOutOnItsOwn) {
    const auto depth = [](double k, int dx, int dy) {
        const double d = dx != 0 ? k * showCos(showAtan2(static_cast<double>(dy), static_cast<double>(dx))) / dx
                                 : 10.0 * k * showCos(showAtan2(10.0 * dy, 1.0));
        return static_cast<std::int32_t>(std::min(d, 10000.0) * 65536.0);
    };
    int wrong = 0;
    for (int r = 0; r < Tunnel::kRows; ++r) {
        for (int c = 0; c < Tunnel::kColumns; ++c) {
            const int dx = c - Tunnel::kCentreColumn, dy = r - Tunnel::kCentreRow;
            const float theta = static_cast<float>(showAtan2(static_cast<double>(dx), static_cast<double>(dy)));
            const auto angle = static_cast<std::int32_t>((64.0 + theta * 40.74366542620519) * 65536.0);
            wrong += entry(tunnel.angleTable, c, r) != angle;
            wrong += entry(tunnel.depthTableFar, c, r) != depth(4600.0, dx, dy);
            wrong += entry(tunnel.depthTableNear, c, r) != depth(1400.0, dx, dy);
        }
    }
    EXPECT_EQ(wrong, 0);
}
