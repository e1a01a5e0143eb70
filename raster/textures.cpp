// The noise hash, its cosine-interpolated octaves and the three start-up textures.
#include "raster/textures.h"

#include <algorithm>
#include <cmath>

#include "raster/fixed_point.h"

Texture256* rustTexture = nullptr;
Texture256* steelTexture = nullptr;
Texture256* slateTexture = nullptr;

double latticeNoise(std::int32_t x, std::int32_t y) {
    // Two's-complement arithmetic that wraps: done in unsigned words.
    std::uint32_t n = static_cast<std::uint32_t>(x) + 57u * static_cast<std::uint32_t>(y);
    n ^= n << 13;
    const std::uint32_t m = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
    return 1.0 - static_cast<double>(m) * (1.0 / 1073741824.0);
}

double cosineInterpolate(float a, float b, float t) {
    constexpr float kPi = 3.1415927f;
    const float c = static_cast<float>(
        (1.0 - std::cos(static_cast<double>(t) * static_cast<double>(kPi))) / 2.0);
    return static_cast<double>(a) * (1.0 - c) + static_cast<double>(b) * c;
}

double smoothNoise(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t period,
                   std::int32_t offsetX, std::int32_t offsetY) {
    if (period <= 0 || size <= 0) return 0.0;
    // 64-bit so that no sum overflows; the hash wraps its arguments to 32 bits.
    const std::int64_t p = period, s = size;
    const std::int64_t gx = (p * (x / period)) % s;
    const std::int64_t gy = (p * (y / period)) % s;
    const std::int64_t gx1 = (gx + p) % s;
    const std::int64_t gy1 = (gy + p) % s;
    auto corner = [&](std::int64_t cx, std::int64_t cy) {
        const double v = latticeNoise(static_cast<std::int32_t>(static_cast<std::uint32_t>(offsetX + cx)),
                                      static_cast<std::int32_t>(static_cast<std::uint32_t>(offsetY + cy)));
        return static_cast<float>((v + 1.0) * 0.5);
    };
    const float q00 = corner(gx, gy), q10 = corner(gx1, gy);
    const float q01 = corner(gx, gy1), q11 = corner(gx1, gy1);
    const float fx = static_cast<float>(x - gx) / static_cast<float>(period);
    const float fy = static_cast<float>(y - gy) / static_cast<float>(period);
    const float top = static_cast<float>(cosineInterpolate(q00, q10, fx));
    const float bottom = static_cast<float>(cosineInterpolate(q01, q11, fx));
    return cosineInterpolate(top, bottom, fy);
}

void generateTexture(Pixel* dest, int width, int height, Pixel colour1, Pixel colour2,
                     Pixel colour3, Pixel colour4, float amp1, float amp2, float amp3, float amp4,
                     int period1, int period2, int period3, int period4) {
    if (width != height) return;
    const int size = width;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The first three octave weights are held as floats, the fourth is not.
            const float s1 = static_cast<float>(amp1 * smoothNoise(x, y, size, period1, 200, 1000));
            const float s2 = static_cast<float>(amp2 * smoothNoise(x, y, size, period2, 1000, 700));
            const float s3 = static_cast<float>(amp3 * smoothNoise(x, y, size, period3, 500, 1500));
            const double s4 = amp4 * smoothNoise(x, y, size, period4, 2000, 5000);
            Pixel out = 0;
            for (int shift = 16; shift >= 0; shift -= 8) {
                const int b1 = static_cast<int>((colour4 >> shift) & 0xFFu);
                const int b2 = static_cast<int>((colour2 >> shift) & 0xFFu);
                const int b3 = static_cast<int>((colour3 >> shift) & 0xFFu);
                const int b4 = static_cast<int>((colour1 >> shift) & 0xFFu);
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
Texture256* makeTexture(Pixel colour1, Pixel colour2, Pixel colour3, Pixel colour4) {
    auto* texture = new Texture256;
    generateTexture(texture->texels, 256, 256, colour1, colour2, colour3, colour4, 0.8f, 0.4f,
                    0.25f, 0.125f, 64, 16, 8, 2);
    return texture;
}

}  // namespace

void buildTextures() {
    releaseTextures();
    rustTexture = makeTexture(0x5C4538, 0x682018, 0x225025, 0xDC6040);
    steelTexture = makeTexture(0x30273C, 0x106070, 0xA0358C, 0x1080CB);
    slateTexture = makeTexture(0x284058, 0x509080, 0x005068, 0x410039);
}

void releaseTextures() {
    delete rustTexture;
    delete steelTexture;
    delete slateTexture;
    rustTexture = steelTexture = slateTexture = nullptr;
}
