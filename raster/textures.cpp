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

namespace {

// The four colours of one texture, in generateTexture's argument order.
struct TextureColours {
    Pixel colour1, colour2, colour3, colour4;
};

// Textures of the same size, amplitudes and periods share their noise, which
// is worked out once for all of them; only the colours differ.
// One channel of a row of texels from the four octave weights and the
// channel's four colour bytes; trunc converts each partial sum.
template <typename Trunc>
inline void mixChannel(Pixel* row, int shift, const float* s1, const float* s2, const float* s3, const double* s4,
                       int size, double b1, double b2, double b3, double b4, Trunc trunc) {
    for (int x = 0; x < size; ++x) {
        std::int32_t acc = trunc(static_cast<double>(s1[x]) * b1);
        acc = trunc(acc + static_cast<double>(s2[x]) * b2);
        acc = trunc(acc + static_cast<double>(s3[x]) * b3);
        acc = trunc(acc + s4[x] * b4);
        row[x] |= static_cast<Pixel>(std::clamp(acc, 0, 255)) << shift;
    }
}

// The noise lies within [0, 1] and a colour byte within [0, 255], so with
// amplitudes of at most this size every partial sum fits an int32 and a
// plain conversion is exact; larger ones (and NaN) take the checked one.
constexpr float kBoundedAmplitude = 1.0e6f;

void generateTextures(Pixel* const* dests, const TextureColours* colours, int count, int size, float amp1,
                      float amp2, float amp3, float amp4, int period1, int period2, int period3, int period4) {
    std::vector<double> octaves(4 * static_cast<std::size_t>(size));
    double* n1 = octaves.data();
    double* n2 = n1 + size;
    double* n3 = n2 + size;
    double* n4 = n3 + size;
    std::vector<float> weights(3 * static_cast<std::size_t>(size));
    float* s1 = weights.data();
    float* s2 = s1 + size;
    float* s3 = s2 + size;
    std::vector<double> s4(static_cast<std::size_t>(size));
    const auto small = [](float a) { return a >= -kBoundedAmplitude && a <= kBoundedAmplitude; };
    const bool bounded = small(amp1) && small(amp2) && small(amp3) && small(amp4);
    for (int y = 0; y < size; ++y) {
        smoothNoiseRow(y, size, size, period1, 200, 1000, n1);
        smoothNoiseRow(y, size, size, period2, 1000, 700, n2);
        smoothNoiseRow(y, size, size, period3, 500, 1500, n3);
        smoothNoiseRow(y, size, size, period4, 2000, 5000, n4);
        // The first three octave weights are held as floats, the fourth is not.
        for (int x = 0; x < size; ++x) {
            s1[x] = static_cast<float>(amp1 * n1[x]);
            s2[x] = static_cast<float>(amp2 * n2[x]);
            s3[x] = static_cast<float>(amp3 * n3[x]);
            s4[x] = amp4 * n4[x];
        }
        // One channel of one texture at a time, along the row: the same
        // steps for every texel, which the compiler can do several at once.
        for (int k = 0; k < count; ++k) {
            const TextureColours& c = colours[k];
            Pixel* row = dests[k] + static_cast<std::ptrdiff_t>(y) * size;
            for (int x = 0; x < size; ++x) row[x] = 0;
            for (int shift = 16; shift >= 0; shift -= 8) {
                // The outer colours trade places: octave 1, the broad shapes,
                // weights the last colour (a texture's base tone) and octave 4,
                // the finest grain, the first; the middle two go in order. The
                // textures' colour lists are written for this pairing.
                const double b1 = static_cast<int>((c.colour4 >> shift) & 0xFFu);
                const double b2 = static_cast<int>((c.colour2 >> shift) & 0xFFu);
                const double b3 = static_cast<int>((c.colour3 >> shift) & 0xFFu);
                const double b4 = static_cast<int>((c.colour1 >> shift) & 0xFFu);
                if (bounded)
                    mixChannel(row, shift, s1, s2, s3, s4.data(), size, b1, b2, b3, b4,
                               [](double v) { return static_cast<std::int32_t>(v); });
                else
                    mixChannel(row, shift, s1, s2, s3, s4.data(), size, b1, b2, b3, b4, truncToInt);
            }
        }
    }
}

}  // namespace

void generateTexture(Pixel* dest, int width, int height, Pixel colour1, Pixel colour2,
                     Pixel colour3, Pixel colour4, float amp1, float amp2, float amp3, float amp4,
                     int period1, int period2, int period3, int period4) {
    if (width != height || width <= 0) return;
    const TextureColours colours{colour1, colour2, colour3, colour4};
    generateTextures(&dest, &colours, 1, width, amp1, amp2, amp3, amp4, period1, period2, period3, period4);
}

void buildTextures(ShowTextures& textures) {
    // Every start-up texture shares the octave amplitudes and periods; only the colours differ.
    Pixel* const dests[3] = {textures.rust.texels, textures.steel.texels, textures.slate.texels};
    const TextureColours colours[3] = {{0x5C4538, 0x682018, 0x225025, 0xDC6040},
                                       {0x30273C, 0x106070, 0xA0358C, 0x1080CB},
                                       {0x284058, 0x509080, 0x005068, 0x410039}};
    generateTextures(dests, colours, 3, 256, 0.8f, 0.4f, 0.25f, 0.125f, 64, 16, 8, 2);
}
