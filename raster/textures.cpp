// The noise hash, its cosine-interpolated octaves and the three start-up textures.
#include "raster/textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/fixed_point.h"
#include "raster/show_math.h"
#include "raster/show_pi.h"


double latticeNoise(std::int32_t x, std::int32_t y) {
    // Two's-complement arithmetic that wraps: done in unsigned words.
    std::uint32_t n = static_cast<std::uint32_t>(x) + 57u * static_cast<std::uint32_t>(y);
    n ^= n << 13;
    const std::uint32_t m = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
    return 1.0 - static_cast<double>(m) * (1.0 / 1073741824.0);
}

namespace {

// The weight of b in a cosine interpolation at t, and the mix with it.
float cosineWeight(float t) {
    constexpr float kPi = static_cast<float>(kShowPi);  // 3.1415927f
    return static_cast<float>((1.0 - showCos(static_cast<double>(t) * static_cast<double>(kPi))) / 2.0);
}

inline double cosineMix(float a, float b, float c) {
    return static_cast<double>(a) * (1.0 - c) + static_cast<double>(b) * c;
}

// One value of the noise field at a lattice point, as a float in 0..1.
inline float latticeCorner(std::int32_t offset, std::int64_t c, std::int32_t offsetY, std::int64_t cy) {
    const double v = latticeNoise(static_cast<std::int32_t>(static_cast<std::uint32_t>(offset + c)),
                                  static_cast<std::int32_t>(static_cast<std::uint32_t>(offsetY + cy)));
    return static_cast<float>((v + 1.0) * 0.5);
}

}  // namespace

double cosineInterpolate(float a, float b, float t) { return cosineMix(a, b, cosineWeight(t)); }

double smoothNoise(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t period,
                   std::int32_t offsetX, std::int32_t offsetY) {
    if (period <= 0 || size <= 0) return 0.0;
    // 64-bit so that no sum overflows; the hash wraps its arguments to 32 bits.
    const std::int64_t p = period, s = size;
    const std::int64_t gx = (p * (x / period)) % s;
    const std::int64_t gy = (p * (y / period)) % s;
    const std::int64_t gx1 = (gx + p) % s;
    const std::int64_t gy1 = (gy + p) % s;
    const float q00 = latticeCorner(offsetX, gx, offsetY, gy), q10 = latticeCorner(offsetX, gx1, offsetY, gy);
    const float q01 = latticeCorner(offsetX, gx, offsetY, gy1), q11 = latticeCorner(offsetX, gx1, offsetY, gy1);
    const float fx = static_cast<float>(x - gx) / static_cast<float>(period);
    const float fy = static_cast<float>(y - gy) / static_cast<float>(period);
    const float top = static_cast<float>(cosineInterpolate(q00, q10, fx));
    const float bottom = static_cast<float>(cosineInterpolate(q01, q11, fx));
    return cosineInterpolate(top, bottom, fy);
}

void smoothNoiseRow(std::int32_t y, std::int32_t count, std::int32_t size, std::int32_t period,
                    std::int32_t offsetX, std::int32_t offsetY, double* out) {
    if (period <= 0 || size <= 0) {
        for (std::int32_t x = 0; x < count; ++x) out[x] = 0.0;
        return;
    }
    const std::int64_t p = period, s = size;
    const std::int64_t gy = (p * (y / period)) % s;
    const std::int64_t gy1 = (gy + p) % s;
    const float cy = cosineWeight(static_cast<float>(y - gy) / static_cast<float>(period));

    // The horizontal weights repeat with the cell: each offset into a cell
    // gets its cosine once (cells wider than the cache work it out each time).
    constexpr std::int64_t kCached = 64;
    float weights[kCached];
    bool known[kCached] = {};
    std::int64_t cell = -1;
    float q00 = 0, q10 = 0, q01 = 0, q11 = 0;
    for (std::int32_t x = 0; x < count; ++x) {
        const std::int64_t gx = (p * (x / period)) % s;
        if (gx != cell) {
            const std::int64_t gx1 = (gx + p) % s;
            q00 = latticeCorner(offsetX, gx, offsetY, gy), q10 = latticeCorner(offsetX, gx1, offsetY, gy);
            q01 = latticeCorner(offsetX, gx, offsetY, gy1), q11 = latticeCorner(offsetX, gx1, offsetY, gy1);
            cell = gx;
        }
        const std::int64_t into = x - gx;
        const float fx = static_cast<float>(into) / static_cast<float>(period);
        float cx;
        if (into >= 0 && into < kCached) {
            if (!known[into]) weights[into] = cosineWeight(fx), known[into] = true;
            cx = weights[into];
        } else {
            cx = cosineWeight(fx);
        }
        const float top = static_cast<float>(cosineMix(q00, q10, cx));
        const float bottom = static_cast<float>(cosineMix(q01, q11, cx));
        out[x] = cosineMix(top, bottom, cy);
    }
}

void generateTexture(Pixel* dest, int width, int height, Pixel colour1, Pixel colour2,
                     Pixel colour3, Pixel colour4, float amp1, float amp2, float amp3, float amp4,
                     int period1, int period2, int period3, int period4) {
    if (width != height) return;
    const int size = width;
    std::vector<double> octaves(4 * static_cast<std::size_t>(size));
    double* n1 = octaves.data();
    double* n2 = n1 + size;
    double* n3 = n2 + size;
    double* n4 = n3 + size;
    // The outer colours trade places: octave 1, the broad shapes, weights the
    // last colour (a texture's base tone) and octave 4, the finest grain, the
    // first; the middle two go in order. The textures' colour lists are
    // written for this pairing.
    const Pixel broadColour = colour4, grainColour = colour1;
    for (int y = 0; y < size; ++y) {
        smoothNoiseRow(y, size, size, period1, 200, 1000, n1);
        smoothNoiseRow(y, size, size, period2, 1000, 700, n2);
        smoothNoiseRow(y, size, size, period3, 500, 1500, n3);
        smoothNoiseRow(y, size, size, period4, 2000, 5000, n4);
        for (int x = 0; x < size; ++x) {
            // The first three octave weights are held as floats, the fourth is not.
            const float s1 = static_cast<float>(amp1 * n1[x]);
            const float s2 = static_cast<float>(amp2 * n2[x]);
            const float s3 = static_cast<float>(amp3 * n3[x]);
            const double s4 = amp4 * n4[x];
            Pixel out = 0;
            for (int shift = 16; shift >= 0; shift -= 8) {
                const int b1 = static_cast<int>((broadColour >> shift) & 0xFFu);
                const int b2 = static_cast<int>((colour2 >> shift) & 0xFFu);
                const int b3 = static_cast<int>((colour3 >> shift) & 0xFFu);
                const int b4 = static_cast<int>((grainColour >> shift) & 0xFFu);
                int acc = truncToInt(static_cast<double>(s1) * b1);
                acc = truncToInt(acc + static_cast<double>(s2) * b2);
                acc = truncToInt(acc + static_cast<double>(s3) * b3);
                acc = truncToInt(acc + s4 * b4);
                out |= static_cast<Pixel>(std::clamp(acc, 0, 255)) << shift;
            }
            dest[static_cast<std::ptrdiff_t>(y) * size + x] = out;
        }
    }
}

namespace {

// Every start-up texture shares the octave amplitudes and periods; only the colours differ.
void makeTexture(Texture256& texture, Pixel colour1, Pixel colour2, Pixel colour3, Pixel colour4) {
    generateTexture(texture.texels, 256, 256, colour1, colour2, colour3, colour4, 0.8f, 0.4f,
                    0.25f, 0.125f, 64, 16, 8, 2);
}

}  // namespace

void buildTextures(ShowTextures& textures) {
    makeTexture(textures.rust, 0x5C4538, 0x682018, 0x225025, 0xDC6040);
    makeTexture(textures.steel, 0x30273C, 0x106070, 0xA0358C, 0x1080CB);
    makeTexture(textures.slate, 0x284058, 0x509080, 0x005068, 0x410039);
}
