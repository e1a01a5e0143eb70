// Radial light maps around texel (128, 128), and the two-blob map.
#include "render3d/object_maps.h"

#include <cmath>
#include <vector>

#include "raster/image_generators.h"
#include "raster/show_math.h"


namespace {

// 0.35 x the distance of texel (x, y) from the map centre.
double scaledDistance(int x, int y) {
    const double dx = x - 128, dy = y - 128;
    return 0.35 * std::sqrt(dx * dx + dy * dy);
}

// A channel value of at most 255 from a non-negative level.
Pixel channel(double level) {
    if (!(level < 255.0)) return 255u;
    return static_cast<Pixel>(level);
}

Pixel haloTexel(double d) {
    const double level = 255.0 * (0.65 * showExp(-0.01 * d * d) + 0.7 * showExp(-0.05 * d));
    const Pixel g = channel(level);  // the centre saturates at 1.35 x 255
    return (g << 16) | (g << 8) | g;
}

Pixel blueLightTexel(double d) {
    double h = 0.65 * showExp(-0.01 * d * d) + 0.7 * showExp(-0.06 * d);
    if (h < 0.0) h = 0.0;
    return (channel(68.0 * h) << 16) | (channel(132.0 * h) << 8) | channel(255.0 * h);
}

// A radial map: a texel depends only on its squared distance from the centre,
// a whole number, so each distinct one is worked out once.
void paintRadial(Texture256& map, Pixel (*texel)(double)) {
    constexpr int kSquares = 2 * 128 * 128 + 1;
    std::vector<Pixel> byDistance(kSquares);
    std::vector<bool> known(kSquares, false);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int d2 = (x - 128) * (x - 128) + (y - 128) * (y - 128);
            if (!known[d2]) byDistance[d2] = texel(scaledDistance(x, y)), known[d2] = true;
            map.texels[y * 256 + x] = byDistance[d2];
        }
    }
}

void paintBlobs(Texture256& map) {
    for (Pixel& texel : map.texels) texel = 0;
    addLightBlob(148, 148, 256, 256, map.texels, 256, 1.0f, 0.85f, 0.65f, 0.03f, 0.005f, false);
    addLightBlob(80, 80, 256, 256, map.texels, 256, 0.65f, 0.85f, 1.0f, 0.03f, 0.005f, false);
}

}  // namespace

void buildObjectMaps(ObjectMaps& maps) {
    paintRadial(maps.haloEnv, haloTexel);
    paintRadial(maps.blueLight, blueLightTexel);
    paintBlobs(maps.blobEnv);
}
