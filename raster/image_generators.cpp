// The glow, light-blob and soft-disc painters. None runs per frame.
#include "raster/image_generators.h"

#include <algorithm>
#include <cmath>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster/show_math.h"

namespace {

// A channel value truncated toward zero and kept within 0..255.
std::uint32_t channelByte(double value) {
    return static_cast<std::uint32_t>(std::clamp(truncToInt(value), 0, 255));
}

}  // namespace

void spreadGlow(Pixel* canvas) {
    constexpr int kFirst = 29 * kFrameWidth;
    constexpr int kEnd = 212 * kFrameWidth;  // rows 29 to 211
    // In place and in memory order: the left and upper neighbours read here have
    // already been rewritten, the right and lower ones not yet.
    for (int i = kFirst; i < kEnd; ++i) {
        Pixel* p = canvas + i;
        const Pixel h = halvePixel(halvePixel(p[-1]) + halvePixel(p[1])) +
                        halvePixel(halvePixel(p[-kFrameWidth]) + halvePixel(p[kFrameWidth]));
        const std::uint32_t r = (h >> 16) & 0xFFu, g = (h >> 8) & 0xFFu, b = h & 0xFFu;
        *p = ((r > 16 ? r - 16 : 0) << 16) | ((g > 16 ? g - 16 : 0) << 8) | (b > 16 ? b - 16 : 0);
    }
}

void addLightBlob(int cx, int cy, int width, int height, Pixel* dest, int pitch, float red,
                  float green, float blue, float expCoef, float gaussCoef, bool ring) {
    for (int j = 0; j < height; ++j) {
        const int dy = cy - j;
        const float dy2 = static_cast<float>(dy * dy);
        Pixel* row = dest + static_cast<std::ptrdiff_t>(j) * pitch;
        for (int i = 0; i < width; ++i) {
            const int dx = i - cx;
            // r in single precision: the squared distance as a float, its root
            // rounded to a float, halved.
            const float d2 = static_cast<float>(dx * dx) + dy2;
            const float r = 0.5f * static_cast<float>(std::sqrt(static_cast<double>(d2)));
            const double rd = r;
            const double s = 0.65 * showExp(-static_cast<double>(gaussCoef) * (rd * rd)) +
                             0.7 * showExp(-static_cast<double>(expCoef) * rd);
            double m = 0.0;
            if (ring && rd >= 28.0 && rd <= 38.0) {
                const double t = 0.2 * std::fabs(rd - 33.0);
                m = 0.04 * (1.0 - t * t * (3.0 - 2.0 * t));
            }
            const Pixel colour = channelByte((255.0 * s + 285.0 * m) * red) << 16 |
                                 channelByte((255.0 * s + 270.0 * m) * green) << 8 |
                                 channelByte((255.0 * s + 245.0 * m) * blue);
            row[i] = addSaturate(colour, row[i]);
        }
    }
}

void addSoftDisc(Pixel* dest, int width, int height, int cx, int cy, int radius) {
    for (int j = 0; j < height; ++j) {
        const int dy = cy - j;
        Pixel* row = dest + static_cast<std::ptrdiff_t>(j) * width;
        for (int i = 0; i < width; ++i) {
            const int dx = i - cx;
            const double r = 0.5 * std::sqrt(static_cast<double>(dx * dx + dy * dy));
            const double v = r < radius ? 1.0 : std::max(0.0, 1.0 - (r - radius));
            const std::uint32_t grey = channelByte(255.0 * v);
            row[i] = addSaturate(grey * 0x010101u, row[i]);
        }
    }
}
