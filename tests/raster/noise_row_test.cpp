// A row of smooth noise equals the noise taken point by point, for the
// fields the textures and the light rays read and for awkward ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/textures.h"

TEST(SmoothNoiseRow, EqualsPointByPoint) {
    struct Field { std::int32_t count, size, period, offsetX, offsetY; };
    const Field fields[] = {
        {256, 256, 64, 200, 1000}, {256, 256, 16, 1000, 700}, {256, 256, 8, 500, 1500},
        {256, 256, 2, 2000, 5000},  // the texture octaves
        {4096, 4096, 25, 0, 0},     // the light rays' buckets
        {300, 256, 100, 7, -3},     // cells cut by the wrap, wider than the weight cache
        {40, 30, 7, -5, 9}, {10, 256, 0, 0, 0}, {10, 0, 4, 0, 0},
    };
    for (const Field& f : fields) {
        std::vector<double> row(f.count);
        for (std::int32_t y : {0, 1, 24, 25, 63, 255, 326, 5000}) {
            smoothNoiseRow(y, f.count, f.size, f.period, f.offsetX, f.offsetY, row.data());
            for (std::int32_t x = 0; x < f.count; ++x)
                ASSERT_EQ(row[x], smoothNoise(x, y, f.size, f.period, f.offsetX, f.offsetY))
                    << "x " << x << " y " << y << " period " << f.period << " size " << f.size;
        }
    }
}
