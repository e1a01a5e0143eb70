// Radial light maps around texel (128, 128), and the two-blob map.
#include "render3d/object_maps.h"

#include <cmath>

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

void paintHalo(Texture256& map) {
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double d = scaledDistance(x, y);
            const double level = 255.0 * (0.65 * showExp(-0.01 * d * d) + 0.7 * showExp(-0.05 * d));
            const Pixel g = channel(level);  // the centre saturates at 1.35 x 255
            map.texels[y * 256 + x] = (g << 16) | (g << 8) | g;
        }
    }
}

void paintBlueLight(Texture256& map) {
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double d = scaledDistance(x, y);
            double h = 0.65 * showExp(-0.01 * d * d) + 0.7 * showExp(-0.06 * d);
            if (h < 0.0) h = 0.0;
            map.texels[y * 256 + x] =
                (channel(68.0 * h) << 16) | (channel(132.0 * h) << 8) | channel(255.0 * h);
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
    paintHalo(maps.haloEnv);
    paintBlueLight(maps.blueLight);
    paintBlobs(maps.blobEnv);
}
