// The integer bilinear mix against the packed-double one it stands in for.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "raster/pixel_ops.h"

namespace {

void expectSame(Pixel tl, Pixel bl, Pixel tr, Pixel br, std::uint32_t ky, std::uint32_t kx) {
    const Pixel want = bilerpPixel(tl, bl, tr, br, sixteenths(ky), sixteenths(kx));
    const Pixel got = bilerpSixteenths(tl, bl, tr, br, ky, kx);
    ASSERT_EQ(got, want) << std::hex << tl << " " << bl << " " << tr << " " << br << std::dec
                         << " ky " << ky << " kx " << kx;
}

}  // namespace

// Every pair of channel values a, b on every weight pair, spread over the
// corners in four patterns, with the three lanes holding different values so
// that a lane leaking into its neighbour would show.
TEST(BilerpSixteenths, EveryChannelPairOnEveryWeight) {
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t b = 0; b < 256; ++b) {
            const Pixel p = (a << 16) | (b << 8) | (a ^ b);
            const Pixel q = (b << 16) | ((255 - a) << 8) | b;
            for (std::uint32_t ky = 0; ky < 16; ++ky) {
                for (std::uint32_t kx = 0; kx < 16; ++kx) {
                    expectSame(p, q, q, p, ky, kx);
                    expectSame(p, p, q, q, ky, kx);
                    expectSame(p, q, p, q, ky, kx);
                    expectSame(q, 0, 0xFFFFFF, p, ky, kx);
                }
            }
        }
    }
}

// Random corners, with and without a top byte (both forms ignore it).
TEST(BilerpSixteenths, RandomCorners) {
    std::mt19937 rng(29);
    for (int n = 0; n < 2000000; ++n) {
        const Pixel mask = (n & 1) ? 0xFFFFFFFFu : 0x00FFFFFFu;
        expectSame(rng() & mask, rng() & mask, rng() & mask, rng() & mask, rng() & 15u, rng() & 15u);
    }
}
