// Light rays in angle space: the occluder darkens the buckets its pixels fall
// in, the light is smoothed, shaped by rotating noise into a few bright rays,
// coloured per bucket and added onto the backdrop through the angle table.
#include "effects/light_rays.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/image_generators.h"
#include "raster/pixel_ops.h"
#include "raster/show_math.h"
#include "raster/show_pi.h"
#include "raster/textures.h"

namespace {

constexpr std::uint32_t kBucketMask = LightRays::kBuckets - 1;
constexpr double kBucketsPerRadian = 2048.0 / kShowPi;
constexpr int kCentreX = 160, kCentreY = 120;
// Only this square of the mask casts shadows.
constexpr int kMaskTop = 80, kMaskBottom = 160, kMaskLeft = 120, kMaskRight = 200;
constexpr int kSpread = 5;   // buckets darkened on either side of a blocking pixel
constexpr int kSmooth = 10;  // buckets averaged on either side
// What a blocking pixel takes from the buckets 1 .. 5 away: 0.25 / distance.
constexpr double kSideShade[kSpread + 1] = {0.0, 0.25 / 1, 0.25 / 2, 0.25 / 3, 0.25 / 4, 0.25 / 5};

// The colour of a bucket of light level l: 0.5, 0.7 and 1.2 times l in red,
// green and blue, each at most 255. From l = 510 on every channel is full.
Pixel colourOfLight(std::int32_t light) {
    const Pixel red = static_cast<Pixel>(std::min(truncToInt(0.5 * light), 255));
    const Pixel green = static_cast<Pixel>(std::min(truncToInt(0.7 * light), 255));
    const Pixel blue = static_cast<Pixel>(std::min(truncToInt(1.2 * light), 255));
    return red << 16 | green << 8 | blue;
}

}  // namespace

void LightRays::init() {
    levelColour.resize(kFullLevel + 1);
    for (std::int32_t l = 0; l <= kFullLevel; ++l) levelColour[l] = colourOfLight(l);
    rayAngle.assign(kFramePixels, 0);
    rayColour.assign(kBuckets, 0u);
    rayLight.assign(kBuckets, 0.0f);
    raySmooth.assign(kBuckets, 0.0f);
    rayLightWide.assign(kBuckets + 2 * kSmooth, 0.0);
    rayPeak.assign(kBuckets, 0);
    rayNoise.assign(kBuckets, 0.0);
    peakValid = false;
    backdrop.assign(kFramePixels, 0u);
    addLightBlob(kCentreX, kCentreY, kFrameWidth, kFrameHeight, backdrop.data(), kFrameWidth,
                 0.8f, 0.9f, 1.3f, 0.025f, 0.002f, 1);
    // atan2 is odd in its first argument (bit for bit), so a row above the
    // centre takes its mirror image's angles negated; row 0 has no mirror image.
    std::vector<double> angles(kFramePixels);
    for (int row = kFrameHeight - 1; row >= 0; --row) {
        const bool mirrored = row > 0 && row < kCentreY;
        const double* mirror = angles.data() + (2 * kCentreY - row) * kFrameWidth;
        double* angle = angles.data() + row * kFrameWidth;
        for (int column = 0; column < kFrameWidth; ++column) {
            angle[column] = mirrored ? -mirror[column]
                                     : showAtan2(static_cast<double>(row - kCentreY),
                                                 static_cast<double>(column - kCentreX));
            rayAngle[row * kFrameWidth + column] =
                static_cast<std::uint16_t>(truncToInt(2048.0 + angle[column] * kBucketsPerRadian));
        }
    }
}

template <Loops kForm>
void LightRays::drawLightRaysWith(Pixel* dest, int destPitch, float time, const Pixel* mask, int maskPitch) {
    if (!dest || !mask || rayAngle.empty()) return;
    const double x = time;
    const std::uint32_t rot = static_cast<std::uint32_t>(truncToInt(30.0 * x));

    // Every blocking pixel darkens its own bucket by 0.5 and the buckets o
    // away by 0.25 / |o|, never below 0. (No step can give -0: a difference
    // of a float and one of these amounts is 0 or far from it, so the clamp
    // may test for a positive value.)
    std::fill(rayLight.begin(), rayLight.end(), 1.0f);
    float* light = rayLight.data();
    const auto darken = [light](std::uint32_t bucket, double amount) {
        const float v = static_cast<float>(light[bucket & kBucketMask] - amount);
        light[bucket & kBucketMask] = v > 0.0f ? v : 0.0f;
    };
    for (int row = kMaskTop; row < kMaskBottom; ++row) {
        const Pixel* m = mask + row * maskPitch;
        const std::uint16_t* angle = rayAngle.data() + row * kFrameWidth;
        for (int column = kMaskLeft; column < kMaskRight; ++column) {
            if (m[column] == 0) continue;
            const std::uint32_t b = static_cast<std::uint32_t>(angle[column]) + rot;
            darken(b, 0.5);
            for (std::uint32_t o = kSpread; o >= 1; --o) darken(b - o, kSideShade[o]);
            for (std::uint32_t o = 1; o <= kSpread; ++o) darken(b + o, kSideShade[o]);
        }
    }

    // Each bucket sums its 21 neighbours in order from -10 to 10, read from a
    // widened copy that repeats 10 buckets beyond either end; eight buckets at
    // a time keep eight independent chains of additions in flight.
    double* wide = rayLightWide.data();
    for (std::uint32_t i = 0; i < kBuckets + 2 * kSmooth; ++i)
        wide[i] = rayLight[(i - static_cast<std::uint32_t>(kSmooth)) & kBucketMask];
    // The chains go two to a vector of doubles, each lane adding as the scalar would.
    using DoublePair = double __attribute__((vector_size(16)));
    for (std::uint32_t j = 0; j < kBuckets; j += 8) {
        DoublePair sum[4] = {};
        for (std::uint32_t k = 0; k <= 2 * kSmooth; ++k) {
            for (std::uint32_t q = 0; q < 4; ++q) {
                DoublePair next;
                std::memcpy(&next, wide + j + k + 2 * q, sizeof next);
                sum[q] += next;
            }
        }
        for (std::uint32_t q = 0; q < 4; ++q) {
            const DoublePair mean = 0.05 * sum[q];
            raySmooth[j + 2 * q] = static_cast<float>(mean[0]);
            raySmooth[j + 2 * q + 1] = static_cast<float>(mean[1]);
        }
    }

    const std::int32_t step = truncToInt(5.0 * x);
    if (!peakValid || step != cachedStep) {
        smoothNoiseRow(step, kBuckets, kBuckets, 25, 0, 0, rayNoise.data());
        for (std::int32_t j = 0; j < kBuckets; ++j) {
            const double n = rayNoise[j];
            rayPeak[j] = truncToInt(270.0 * (n * n * n * n * n));
        }
        cachedStep = step;
        peakValid = true;
    }

    // j - rot runs through every bucket once, so each colour is written anew.
    const Pixel* levels = levelColour.data();
    for (std::uint32_t j = 0; j < kBuckets; ++j) {
        const std::int32_t light =
            truncToInt(static_cast<double>(rayPeak[j]) * static_cast<double>(raySmooth[j]));
        rayColour[(j - rot) & kBucketMask] =
            light >= 0 ? levels[std::min(light, kFullLevel)] : colourOfLight(light);
    }

    const Pixel* colour = rayColour.data();
    for (int row = kBandTop; row < kBandBottom; ++row) {
        const std::uint16_t* angle = rayAngle.data() + row * kFrameWidth;
        const Pixel* back = backdrop.data() + row * kFrameWidth;
        Pixel* out = dest + row * destPitch;
        static_assert(kFrameWidth % 4 == 0);
        if constexpr (kForm == Loops::plain) {
            // Two pixels to a 64-bit add (the colours and the backdrop have
            // bits 25 to 31 clear).
            for (int column = 0; column < kFrameWidth; column += 2) {
                const std::uint64_t rays = colour[angle[column]] | std::uint64_t{colour[angle[column + 1]]} << 32;
                const std::uint64_t glow = back[column] | std::uint64_t{back[column + 1]} << 32;
                const std::uint64_t sum = addSaturatePair(rays, glow);
                out[column] = static_cast<Pixel>(sum);
                out[column + 1] = static_cast<Pixel>(sum >> 32);
            }
        } else {
            // Four pixels at a time: the colours are looked up straight into
            // the lanes of one saturating add with the backdrop.
            for (int column = 0; column < kFrameWidth; column += 4) {
                const PixelQuad rays = {colour[angle[column]], colour[angle[column + 1]],
                                        colour[angle[column + 2]], colour[angle[column + 3]]};
                storePixels(out + column, addSaturateQuad(rays, loadPixels(back + column)));
            }
        }
    }
}

template void LightRays::drawLightRaysWith<Loops::plain>(Pixel*, int, float, const Pixel*, int);
template void LightRays::drawLightRaysWith<Loops::lanes>(Pixel*, int, float, const Pixel*, int);

void LightRays::drawLightRays(Pixel* dest, int destPitch, float time, const Pixel* mask, int maskPitch) {
    drawLightRaysWith<kLoops>(dest, destPitch, time, mask, maskPitch);
}
