// The ripple tables and the per-frame ripple map.
#include "render3d/ripple.h"

#include "raster/fixed_point.h"
#include "raster/show_math.h"
#include "raster/show_pi.h"

namespace {
constexpr int kSinePeriod = 16384;
constexpr std::uint32_t kSineMask = kSinePeriod - 1;
}  // namespace

std::int32_t rippleDistanceValue(int x, int y) {
    const int dx = x - 128, dy = y - 128;
    const Extended distance = extendedSqrt(static_cast<double>(dx * dx + dy * dy));
    const Extended scaled = extendedMultiply(distance, 0.05);
    return extendedTruncate({scaled.hi * 2048.0, scaled.lo * 2048.0});
}

std::int32_t rippleSineValue(int i) {
    // i * 2pi rounds to 64 bits; the division by 16384 is exact.
    const Extended turn = extendedMultiply({static_cast<double>(i), 0.0}, 2.0 * kShowPi);
    const Extended angle = {turn.hi * 0x1p-14, turn.lo * 0x1p-14};  // / 16384
    return extendedTruncate(extendedMultiply(extendedSin(angle), 7500.0));
}

void buildRippleTables(RippleTables& tables) {
    tables.distance.assign(kRippleTexels, 0);
    tables.sine.assign(kSinePeriod, 0);
    std::int32_t* const rippleDistance = tables.distance.data();
    std::int32_t* const rippleSine = tables.sine.data();
    // The distance depends on dx^2 and dy^2 only: one quadrant, mirrored
    // (column and row 0 have no mirror image inside the map).
    for (int y = 0; y <= 128; ++y) {
        for (int x = 0; x <= 128; ++x) {
            const std::int32_t d = rippleDistanceValue(x, y);
            const int mx = 256 - x, my = 256 - y;
            rippleDistance[y * 256 + x] = d;
            if (mx < 256) rippleDistance[y * 256 + mx] = d;
            if (my < 256) rippleDistance[my * 256 + x] = d;
            if (mx < 256 && my < 256) rippleDistance[my * 256 + mx] = d;
        }
    }
    for (int i = 0; i < kSinePeriod; ++i) rippleSine[i] = rippleSineValue(i);
}

void updateRippleMap(const RippleTables& tables, std::int32_t* map, float phase) {
    const std::int32_t* const rippleDistance = tables.distance.data();
    const std::int32_t* const rippleSine = tables.sine.data();
    // An unusable phase (never produced by the renders) holds the rings still.
    std::int32_t p = truncToInt(static_cast<double>(phase) * 256.0);
    if (p == INT32_MIN) p = 0;
    const auto offset = static_cast<std::uint32_t>(p);
    for (int k = 0; k < kRippleTexels; ++k)
        map[k] = rippleSine[(static_cast<std::uint32_t>(rippleDistance[k]) + offset) & kSineMask];
}
