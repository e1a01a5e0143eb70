// The tunnel tables and the two effects read from them: the ray burst looks a
// texture row up by angle and whitens the centre by depth; the tunnel adds two
// halved textures addressed by angle and by two depths, scrolling together.
#include "effects/tunnel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster/show_math.h"
#include "raster/show_pi.h"

namespace {

constexpr double kAngleUnitsPerRadian = 128.0 / kShowPi;  // 256 units per turn
constexpr double kDepthLimit = 10000.0;                     // texels
constexpr int kSkip = Tunnel::kColumns - kFrameWidth;       // table columns after a screen row

// The cosine of the direction to (dx, dy); the centre column looks along a
// slope ten times steeper, so that its depth stays finite.
double directionCosine(int dx, int dy) {
    if (dx != 0) return showCos(showAtan2(static_cast<double>(dy), static_cast<double>(dx)));
    return showCos(showAtan2(10.0 * dy, 1.0));
}

std::int32_t depthFromCosine(double k, double cosine, int dx) {
    const double d = dx != 0 ? k * cosine / dx : 10.0 * k * cosine;
    return truncToInt(std::min(d, kDepthLimit) * 65536.0);
}

std::int32_t angleFromTheta(float theta) {
    return truncToInt((64.0 + theta * kAngleUnitsPerRadian) * 65536.0);
}

std::unique_ptr<Texture256> halvedCopy(const Texture256* source) {
    auto copy = std::make_unique<Texture256>();
    for (int i = 0; i < 256 * 256; ++i) copy->texels[i] = halvePixel(source->texels[i]);
    return copy;
}

// Nearest integer, ties to even, for 0 <= x < 2^51: adding 1.5 * 2^52 leaves
// no fraction bits, so the addition itself rounds.
inline double roundSmall(double x) {
    constexpr double kMagic = 6755399441055744.0;
    return (x + kMagic) - kMagic;
}

}  // namespace

void Tunnel::init(float farDistance, float nearDistance, const Texture256* texture1,
                  const Texture256* texture2) {
    if (!texture1 || !texture2) return;
    const std::size_t entries = static_cast<std::size_t>(kColumns) * kRows;
    angleTable.assign(entries, 0);
    depthTableFar.assign(entries, 0);
    depthTableNear.assign(entries, 0);
    // atan2 is odd in its first argument and cos is even (both bit for bit),
    // so a column left of the centre takes its mirror image's angle negated
    // and a row above the centre its mirror image's cosine; the first column
    // and the first row have no mirror image. The direction atan2(dy, dx) of
    // a column near the centre is the angle atan2(dx, dy) of the entry with
    // the two offsets exchanged, already known.
    const auto mirrored = [](int index, int centre) { return index > 0 && index < centre; };
    std::vector<double> angles(entries);
    for (int r = 0; r < kRows; ++r) {
        double* row = angles.data() + static_cast<std::size_t>(r) * kColumns;
        for (int c = kColumns - 1; c >= 0; --c)
            row[c] = mirrored(c, kCentreColumn)
                         ? -row[2 * kCentreColumn - c]
                         : showAtan2(static_cast<double>(c - kCentreColumn), static_cast<double>(r - kCentreRow));
    }
    const auto angleAt = [&angles](int dx, int dy) {
        return angles[static_cast<std::size_t>(dy + kCentreRow) * kColumns + static_cast<std::size_t>(dx + kCentreColumn)];
    };
    std::vector<double> cosines(entries);
    for (int r = kRows - 1; r >= 0; --r) {
        const int dy = r - kCentreRow;
        for (int c = 0; c < kColumns; ++c) {
            const int dx = c - kCentreColumn;
            const std::size_t i = static_cast<std::size_t>(r) * kColumns + c;
            if (mirrored(r, kCentreRow))
                cosines[i] = cosines[static_cast<std::size_t>(2 * kCentreRow - r) * kColumns + c];
            else if (dx != 0 && dx >= -kCentreRow && dx < kRows - kCentreRow)
                cosines[i] = showCos(angleAt(dy, dx));
            else
                cosines[i] = directionCosine(dx, dy);
            angleTable[i] = angleFromTheta(static_cast<float>(angles[i]));
            depthTableFar[i] = depthFromCosine(farDistance, cosines[i], dx);
            depthTableNear[i] = depthFromCosine(nearDistance, cosines[i], dx);
        }
    }
    tunnelLookup.assign(entries, 0u);
    for (std::size_t k = 0; k < entries; ++k) {
        const std::uint32_t row = (static_cast<std::uint32_t>(angleTable[k]) >> 16) & 255u;
        const std::uint32_t far = (static_cast<std::uint32_t>(depthTableFar[k]) >> 16) & 255u;
        const std::uint32_t near = (static_cast<std::uint32_t>(depthTableNear[k]) >> 16) & 255u;
        // trunc(2 * near / 65536 - 115) for a non-negative depth, limited to 0 .. 255.
        const auto glow = static_cast<std::uint32_t>(std::clamp((depthTableNear[k] >> 15) - 115, 0, 255));
        tunnelLookup[k] = row | far << 8 | near << 16 | glow << 24;
    }
    dimTexture1 = halvedCopy(texture1);
    dimTexture2 = halvedCopy(texture2);
}

void Tunnel::release() {
    const auto drop = [](auto& table) {
        table.clear();
        table.shrink_to_fit();
    };
    drop(angleTable); drop(depthTableFar); drop(depthTableNear); drop(tunnelLookup);
    dimTexture1.reset();
    dimTexture2.reset();
}

void Tunnel::drawRays(Pixel* dest, int pitch, float time, const Texture256* texture) const {
    // A time without a value has no window into the tables: nothing is drawn.
    if (!dest || !texture || angleTable.empty() || !std::isfinite(time)) return;
    const double x = time;
    const int oy = truncToInt((showSin(6.0 * x / 45.0) + 1.0) * 40.0);
    const int ox = truncToInt((showSin(256.0 * x / 1700.0) + 1.0) * 90.0);
    const Pixel* row = texture->texels + ((truncToInt(4.0 * x) & 255) << 8);
    const float q = time / 12.0f;
    const float glow = (static_cast<float>(showCos(static_cast<double>(q))) + 1.1f) * 4.0f / 65536.0f;
    const double g = glow;

    // The texel depends only on the angle's column and sixteenth: the 4096
    // mixes of this frame's row, made once.
    Pixel rowMix[4096];
    for (std::uint32_t k = 0; k < 4096; ++k) {
        const Pixel left = row[k >> 4], right = row[((k >> 4) + 1u) & 255u];
        rowMix[k] = bilerpPixel(left, left, right, right, 0.0, sixteenths(k & 15u));
    }

    const std::size_t start = static_cast<std::size_t>(oy) * kColumns + ox;
    const std::int32_t* angle = angleTable.data() + start;
    const std::int32_t* depth = depthTableFar.data() + start;
    for (int i = 0; i < kBandRows; ++i, angle += kSkip, depth += kSkip, dest += pitch) {
        for (int j = 0; j < kFrameWidth; ++j, ++angle, ++depth) {
            const double wd = roundSmall(*depth * g);  // depths are never negative
            const std::uint32_t w = wd >= 255.0 ? 255u : static_cast<std::uint32_t>(wd);
            const Pixel texel = rowMix[(static_cast<std::uint32_t>(*angle) >> 12) & 4095u];
            dest[j] = blendPixel(texel, 0xFFFFFFu, w);
        }
    }
}

void Tunnel::drawTunnel(Pixel* dest, int pitch, float time) const {
    if (!dest || angleTable.empty() || !std::isfinite(time)) return;
    const double x = time;
    const std::int32_t scroll = truncToInt(x * 983040.0);  // 16.16
    const std::uint32_t s = static_cast<std::uint32_t>(scroll >> 16);
    const int oy = truncToInt(15.0 + (showSin(6.0 * x * 0.025) + 1.0) * 30.0);
    const int ox = truncToInt(45.0 + (showSin(256.0 * x / 1800.0) + 1.0) * 60.0);
    const Pixel* tex1 = dimTexture1->texels;
    const Pixel* tex2 = dimTexture2->texels;

    const std::uint32_t* entry = tunnelLookup.data() + static_cast<std::size_t>(oy) * kColumns + ox;
    for (int i = 0; i < kBandRows; ++i, entry += kColumns, dest += pitch) {
        // The glow weight can only be positive within 26 table rows of the centre.
        const int screenRow = kBandTop + i;
        const bool glowRow = 143 - oy < screenRow && screenRow < 197 - oy;
        for (int j = 0; j < kFrameWidth; ++j) {
            const std::uint32_t e = entry[j];
            const std::uint32_t v = (e & 255u) << 8;
            const std::uint32_t u1 = ((e >> 8) + s) & 255u;
            const std::uint32_t u2 = ((e >> 16) + s) & 255u;
            // Halved texels: no channel of the sum can carry into the next.
            const Pixel sum = tex1[v | u1] + tex2[v | u2];
            dest[j] = glowRow ? blendPixel(sum, 0xFFFFFFu, e >> 24) : sum;
        }
    }
}
