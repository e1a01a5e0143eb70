// Concentric sine rings around texel (128, 128) that lift the grid: a distance
// table, one period of a sine, and the map rebuilt from them each frame.
#pragma once
#include <cstdint>
#include <vector>

// Texels of the ripple map: 256 x 256, index y * 256 + x, values -7500..7500.
constexpr int kRippleTexels = 256 * 256;

struct RippleTables {
    // 256 x 256, index y * 256 + x: the distance from (128, 128) times 102.4.
    std::vector<std::int32_t> distance;
    // 16384 entries, one period: trunc(7500 * sin(2 pi i / 16384)).
    std::vector<std::int32_t> sine;
};

// One entry of each table, computed as the x87 computes it in extended
// precision (each product rounded to a 64-bit significand, then truncated),
// so that every platform builds the same tables.
std::int32_t rippleDistanceValue(int x, int y);  // 0 <= x, y < 256
std::int32_t rippleSineValue(int i);             // 0 <= i < 16384

void buildRippleTables(RippleTables& tables);
// map[k] (kRippleTexels entries) = sine at distance[k] + trunc(phase * 256):
// 16384 per wave, one wave per 160 texels; the rings move inwards as the phase grows.
void updateRippleMap(const RippleTables& tables, std::int32_t* map, float phase);
