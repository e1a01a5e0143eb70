// The glow, light-blob and soft-disc painters. None runs per frame.
#include "raster/image_generators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

namespace {

struct BlobShape {
    float red, green, blue, expCoef, gaussCoef;
    bool ring;
};

// The colour a blob adds at squared distance d2 (a whole number) from its centre.
Pixel blobColour(float d2, const BlobShape& b) {
    // r in single precision: the squared distance as a float, its root
    // rounded to a float, halved.
    const float r = 0.5f * static_cast<float>(std::sqrt(static_cast<double>(d2)));
    const double rd = r;
    const double s = 0.65 * showExp(-static_cast<double>(b.gaussCoef) * (rd * rd)) +
                     0.7 * showExp(-static_cast<double>(b.expCoef) * rd);
    double m = 0.0;
    if (b.ring && rd >= 28.0 && rd <= 38.0) {
        const double t = 0.2 * std::fabs(rd - 33.0);
        m = 0.04 * (1.0 - t * t * (3.0 - 2.0 * t));
    }
    return channelByte((255.0 * s + 285.0 * m) * b.red) << 16 |
           channelByte((255.0 * s + 270.0 * m) * b.green) << 8 |
           channelByte((255.0 * s + 245.0 * m) * b.blue);
}

// Squared distances are added as floats; below this every one is exact.
constexpr std::int64_t kExactSquares = std::int64_t{1} << 24;
// The most distinct squared distances one blob keeps colours for.
constexpr std::int64_t kMaxCachedSquares = std::int64_t{1} << 20;

}  // namespace

void addLightBlobEachPixel(int cx, int cy, int width, int height, Pixel* dest, int pitch, float red,
                           float green, float blue, float expCoef, float gaussCoef, bool ring) {
    const BlobShape shape{red, green, blue, expCoef, gaussCoef, ring};
    for (int j = 0; j < height; ++j) {
        const int dy = cy - j;
        const float dy2 = static_cast<float>(dy * dy);
        Pixel* row = dest + static_cast<std::ptrdiff_t>(j) * pitch;
        for (int i = 0; i < width; ++i) {
            const int dx = i - cx;
            row[i] = addSaturate(blobColour(static_cast<float>(dx * dx) + dy2, shape), row[i]);
        }
    }
}

void addLightBlob(int cx, int cy, int width, int height, Pixel* dest, int pitch, float red,
                  float green, float blue, float expCoef, float gaussCoef, bool ring) {
    if (width <= 0 || height <= 0) return;
    const std::int64_t farX = std::max(std::abs(std::int64_t{cx}), std::abs(std::int64_t{width} - 1 - cx));
    const std::int64_t farY = std::max(std::abs(std::int64_t{cy}), std::abs(std::int64_t{height} - 1 - cy));
    const std::int64_t largest = farX * farX + farY * farY;
    if (largest >= kExactSquares || largest >= kMaxCachedSquares) {
        addLightBlobEachPixel(cx, cy, width, height, dest, pitch, red, green, blue, expCoef, gaussCoef, ring);
        return;
    }
    // Every squared distance is a whole number held exactly, and the colour
    // depends on nothing else: each distinct one is worked out once.
    const BlobShape shape{red, green, blue, expCoef, gaussCoef, ring};
    std::vector<Pixel> colours(static_cast<std::size_t>(largest) + 1);
    std::vector<bool> known(colours.size(), false);
    for (int j = 0; j < height; ++j) {
        const int dy = cy - j;
        Pixel* row = dest + static_cast<std::ptrdiff_t>(j) * pitch;
        for (int i = 0; i < width; ++i) {
            const int dx = i - cx;
            const std::size_t d2 = static_cast<std::size_t>(dx * dx + dy * dy);
            if (!known[d2]) colours[d2] = blobColour(static_cast<float>(d2), shape), known[d2] = true;
            row[i] = addSaturate(colours[d2], row[i]);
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
