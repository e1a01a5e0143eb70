// The ripple tables and the per-frame ripple map.
#include "render3d/ripple.h"

#include <cmath>

#include "raster/fixed_point.h"
#include "raster/show_pi.h"

std::int32_t* rippleDistance = nullptr;
std::int32_t* rippleSine = nullptr;
std::int32_t* rippleMap = nullptr;

namespace {
constexpr int kMapTexels = 256 * 256;
constexpr int kSinePeriod = 16384;
constexpr std::uint32_t kSineMask = kSinePeriod - 1;
}  // namespace

void createRippleTables() {
    rippleDistance = new std::int32_t[kMapTexels];
    rippleSine = new std::int32_t[kSinePeriod];
    // Extended precision throughout; every value is well inside 32 bits.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const long double dx = x - 128, dy = y - 128;
            const long double distance = std::sqrt(dx * dx + dy * dy);
            rippleDistance[y * 256 + x] = static_cast<std::int32_t>(distance * static_cast<long double>(0.05) * 2048.0L);
        }
    }
    const long double twoPi = 2.0L * static_cast<long double>(kShowPi);
    for (int i = 0; i < kSinePeriod; ++i)
        rippleSine[i] = static_cast<std::int32_t>(7500.0L * std::sin(i * twoPi / kSinePeriod));
}

void destroyRippleTables() {
    delete[] rippleDistance;
    delete[] rippleSine;
    rippleDistance = rippleSine = nullptr;
}

void createRippleMap() { rippleMap = new std::int32_t[kMapTexels](); }

void destroyRippleMap() {
    delete[] rippleMap;
    rippleMap = nullptr;
}

void updateRippleMap(std::int32_t* map, float phase) {
    // An unusable phase (never produced by the renders) holds the rings still.
    std::int32_t p = truncToInt(static_cast<double>(phase) * 256.0);
    if (p == INT32_MIN) p = 0;
    const auto offset = static_cast<std::uint32_t>(p);
    for (int k = 0; k < kMapTexels; ++k)
        map[k] = rippleSine[(static_cast<std::uint32_t>(rippleDistance[k]) + offset) & kSineMask];
}
