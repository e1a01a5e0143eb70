// The rotozoomer: per frame four corners are turned and scaled, three of them
// give constant 16.16 texture steps, and each band pixel is one or four texel
// reads; plus the wobble and shade tables and the grey lattice lines.
#include "effects/rotozoomer.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster/show_math.h"
#include "raster/show_pi.h"

namespace {

// The rest rectangle: 106 x 80 texels, a third of the screen, centred on 0.
constexpr float kRestCorners[4][2] = {{-53.0f, -40.0f}, {53.0f, -40.0f}, {-53.0f, 40.0f},
                                      {53.0f, 40.0f}};

// Where a band row starts in texture space and how it steps.
struct Walk {
    std::uint32_t u, v;        // 16.16 at column 0 of row 30
    std::uint32_t duDx, dvDx;  // per column
    std::uint32_t duDy, dvDy;  // per row
};

inline const Pixel* texelRow(const Texture256* texture, std::uint32_t v) {
    return texture->texels + (((v >> 16) & 255u) << 8);
}

// Bilinear sample in sixteenths of a texel; the neighbours wrap at 256.
inline Pixel sampleSmooth(const Texture256* texture, std::uint32_t u, std::uint32_t v) {
    const std::uint32_t c0 = (u >> 16) & 255u, c1 = (c0 + 1u) & 255u;
    const std::uint32_t r0 = (v >> 16) & 255u, r1 = (r0 + 1u) & 255u;
    const Pixel* top = texture->texels + (r0 << 8);
    const Pixel* bottom = texture->texels + (r1 << 8);
    return bilerpPixel(top[c0], bottom[c0], top[c1], bottom[c1], sixteenths((v >> 12) & 15u),
                       sixteenths((u >> 12) & 15u));
}

// Two doubles side by side: a texel and its right-hand neighbour, or the same
// step of two neighbouring pixels. Each lane takes the scalar operations.
using DoublePair = double __attribute__((vector_size(16)));

// The pair stored at byte offset `at` of p.
inline DoublePair loadPair(const void* p, std::size_t at = 0) {
    DoublePair v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) + at, sizeof v);
    return v;
}

// sixteenths(k) in both lanes.
constexpr DoublePair kSixteenthPairs[16] = {
    {0.0, 0.0},       {0.0625, 0.0625}, {0.125, 0.125},   {0.1875, 0.1875},
    {0.25, 0.25},     {0.3125, 0.3125}, {0.375, 0.375},   {0.4375, 0.4375},
    {0.5, 0.5},       {0.5625, 0.5625}, {0.625, 0.625},   {0.6875, 0.6875},
    {0.75, 0.75},     {0.8125, 0.8125}, {0.875, 0.875},   {0.9375, 0.9375}};

// Byte offsets, formed at the scale of the entries so that no shift back is
// needed: the packed pair under (u, v), row * 4096 + column * 16, and the
// sixteenths pair of a weight.
constexpr std::size_t kRowBytes = 256 * 2 * sizeof(double);
static_assert(kRowBytes == 4096 && sizeof(DoublePair) == 16);
inline std::size_t texelOffset(std::uint32_t u, std::uint32_t v) {
    return ((v >> 4) & 0xFF000u) | ((u >> 12) & 0xFF0u);
}
inline std::size_t weightOffset(std::uint32_t w) { return (w >> 8) & 0xF0u; }

// sampleSmooth of two pixels from the packed pairs at byte offsets t0 and t1,
// with row weights wy0, wy1 (each in both lanes) and column weights wx: the
// vertical steps with the differences bilerpPixel forms, those of each pixel
// side by side (its texel and the right-hand one), then the horizontal steps
// of both pixels.
inline void samplePackedPair(const double* lanes, std::size_t t0, std::size_t t1, DoublePair wy0,
                             DoublePair wy1, DoublePair wx, Pixel* out) {
    const DoublePair top0 = loadPair(lanes, t0), top1 = loadPair(lanes, t1);
    const DoublePair sides0 = top0 + (loadPair(lanes, t0 + kRowBytes) - top0) * wy0;  // left, right
    const DoublePair sides1 = top1 + (loadPair(lanes, t1 + kRowBytes) - top1) * wy1;
    const DoublePair left = {sides0[0], sides1[0]}, right = {sides0[1], sides1[1]};
    const DoublePair mixed = left + (right - left) * wx;
    // unpackLanes of both: red and blue from the low word, green from the high.
    using WordPair = std::uint64_t __attribute__((vector_size(16)));
    WordPair bits;
    std::memcpy(&bits, &mixed, sizeof bits);
    bits &= 0x0000FF0000FF00FFull;
    bits |= bits >> 32;
    out[0] = static_cast<Pixel>(bits[0]);
    out[1] = static_cast<Pixel>(bits[1]);
}

// The same for the pixels at (u0, v0) and (u1, v1), offsets and weights formed here.
inline void samplePackedPair(const double* lanes, std::uint32_t u0, std::uint32_t v0, std::uint32_t u1,
                             std::uint32_t v1, Pixel* out) {
    const DoublePair wx = {loadPair(kSixteenthPairs, weightOffset(u0))[0],
                           loadPair(kSixteenthPairs, weightOffset(u1))[0]};
    samplePackedPair(lanes, texelOffset(u0, v0), texelOffset(u1, v1), loadPair(kSixteenthPairs, weightOffset(v0)),
                     loadPair(kSixteenthPairs, weightOffset(v1)), wx, out);
}

// The rows' pixels are sampled in pairs.
static_assert(kFrameWidth % 4 == 0);

// A row of the wobbled variant planned ahead, the offsets and weights of its
// pixels formed four at a time in vector lanes, so that the sampling and
// shading loop, busy with integer work of its own, only loads them: per pixel
// its pair's byte offset, the byte offset of its row weight's pair and its
// column weight.
struct RowPlan {
    std::uint32_t texel[kFrameWidth];
    std::uint32_t weightY[kFrameWidth];
    double weightX[kFrameWidth];
};

// The plan of the row whose pixel x lies at (u + x du + shift[x], v + x dv)
// (16.16, wrapping).
inline void planRow(RowPlan& plan, std::uint32_t u, std::uint32_t v, std::uint32_t du, std::uint32_t dv,
                    const std::uint32_t* shift) {
    using Words = std::uint32_t __attribute__((vector_size(16)));
    using Ints = std::int32_t __attribute__((vector_size(16)));
    using Doubles = double __attribute__((vector_size(32)));
    const Words lane = {0u, 1u, 2u, 3u};
    Words u4 = u + lane * du, v4 = v + lane * dv;
    const std::uint32_t du4 = 4u * du, dv4 = 4u * dv;
    for (int x = 0; x < kFrameWidth; x += 4, u4 += du4, v4 += dv4) {
        Words at;
        std::memcpy(&at, shift + x, sizeof at);
        at += u4;
        const Words texel = ((v4 >> 4) & 0xFF000u) | ((at >> 12) & 0xFF0u);
        const Words weightY = (v4 >> 8) & 0xF0u;
        const Doubles weightX = __builtin_convertvector(reinterpret_cast<Ints>((at >> 12) & 15u), Doubles) * 0.0625;
        std::memcpy(plan.texel + x, &texel, sizeof texel);
        std::memcpy(plan.weightY + x, &weightY, sizeof weightY);
        std::memcpy(plan.weightX + x, &weightX, sizeof weightX);
    }
}

// Pixels x and x + 1 of a planned row.
inline void samplePlannedPair(const double* lanes, const RowPlan& plan, int x, Pixel* out) {
    samplePackedPair(lanes, plan.texel[x], plan.texel[x + 1], loadPair(kSixteenthPairs, plan.weightY[x]),
                     loadPair(kSixteenthPairs, plan.weightY[x + 1]), loadPair(plan.weightX + x), out);
}

inline Pixel greyOfRed(Pixel p) { return ((p >> 16) & 0xFFu) * 0x010101u; }

}  // namespace

void buildShadeTables(RotozoomTables& tables) {
    std::int32_t* cosineRamp = tables.cosineRamp;
    std::int32_t* plasmaShade = tables.plasmaShade;
    for (int i = 0; i < 1024; ++i)
        cosineRamp[i] = truncToInt((1.0 - showCos(i * (kShowPi / 512.0))) * 127.0);
    for (int j = 0; j < 512; ++j) {
        const double halfPeriod = showSin(j * (kShowPi / 512.0));
        const double fullPeriod = showSin(j * (kShowPi / 256.0));
        plasmaShade[j] = 4 + truncToInt(41.0 * (halfPeriod + 1.0) + 86.0 * (fullPeriod + 1.0));
    }
}

void buildWaveTable(RotozoomTables& tables) {
    for (int i = 0; i < 1024; ++i)
        tables.waveTable[i] = truncToInt((showSin(i * (kShowPi / 128.0)) + 1.0) * 1048576.0);
}

void packTexture(PackedTexture& packed, const Texture256* texture) {
    packed.source = texture;
    if (!texture) {
        packed.lanes.clear();
        packed.lanes.shrink_to_fit();
        return;
    }
    packed.lanes.assign(std::size_t{257} * 256 * 2, 0.0);
    for (std::uint32_t row = 0; row < 257; ++row) {
        const Pixel* source = texture->texels + (row & 255u) * 256u;
        double* entry = packed.lanes.data() + row * 512u;
        for (std::uint32_t c = 0; c < 256; ++c) {
            entry[2 * c] = pixel_detail::packLanes(source[c]);
            entry[2 * c + 1] = pixel_detail::packLanes(source[(c + 1u) & 255u]);
        }
    }
}

namespace {

// A frame's view of the texture: a turn, a shift added before the zoom, a zoom.
struct View {
    float angle;            // radians
    float offsetX, offsetY; // texels, added before scaling
    float scaleX, scaleY;   // texels per unit of the rest rectangle
};

struct Corner {
    float x, y;
};

// A rest corner shifted, zoomed and turned.
Corner turnedCorner(int k, const View& view) {
    const double x = (static_cast<double>(kRestCorners[k][0]) + view.offsetX) * view.scaleX;
    const double y = (static_cast<double>(kRestCorners[k][1]) + view.offsetY) * view.scaleY;
    const double c = showCos(static_cast<double>(view.angle));
    const double s = showSin(static_cast<double>(view.angle));
    return {static_cast<float>(x * c - y * s), static_cast<float>(x * s + y * c)};
}

// The rectangle's edges from corner 0 to corners 1 and 2, spread over 320
// columns and 240 rows: how one screen step is formed from an edge.
enum class Spread {
    byFloatFactors,  // edge * 204.8f, edge * 273.06668f
    byDivision,      // edge * 65536 / 320, edge * 65536 / 240
};

std::int32_t stepOf(float from, float to, Spread spread, bool perRow) {
    const double edge = static_cast<double>(to) - from;
    if (spread == Spread::byFloatFactors)
        return truncToInt(edge * static_cast<double>(perRow ? 273.06668f : 204.8f));
    return truncToInt(edge * 65536.0 / (perRow ? 240.0 : 320.0));
}

// Turns the corners of the view and derives the walk. Corner 3 plays no part.
Walk cornerWalk(const View& view, Spread spread) {
    const Corner c0 = turnedCorner(0, view);
    const Corner c1 = turnedCorner(1, view);
    const Corner c2 = turnedCorner(2, view);
    const std::int32_t duDx = stepOf(c0.x, c1.x, spread, false);
    const std::int32_t dvDx = stepOf(c0.y, c1.y, spread, false);
    const std::int32_t duDy = stepOf(c0.x, c2.x, spread, true);
    const std::int32_t dvDy = stepOf(c0.y, c2.y, spread, true);
    return Walk{static_cast<std::uint32_t>(truncToInt(static_cast<double>(c0.x) * 65536.0)),
                static_cast<std::uint32_t>(truncToInt(static_cast<double>(c0.y) * 65536.0)),
                static_cast<std::uint32_t>(duDx), static_cast<std::uint32_t>(dvDx),
                static_cast<std::uint32_t>(duDy), static_cast<std::uint32_t>(dvDy)};
}

// The slow swing of the plain and smooth variants.
Walk plainWalk(float time) {
    const double x = time;
    View view;
    view.angle = static_cast<float>(0.02 * x);
    view.offsetX = view.offsetY = static_cast<float>(80.0 * (showCos(x / 190.0) + 1.1));
    view.scaleX = view.scaleY = static_cast<float>(1.0 + 0.5 * showSin(kShowPi + x / 130.0));
    return cornerWalk(view, Spread::byFloatFactors);
}

}  // namespace

RotozoomSteps plainSteps(float time) {
    const Walk w = plainWalk(time);
    return {static_cast<std::int32_t>(w.duDx), static_cast<std::int32_t>(w.dvDx),
            static_cast<std::int32_t>(w.duDy), static_cast<std::int32_t>(w.dvDy)};
}

void drawRotozoomPlain(Pixel* dest, int pitch, float time, const Texture256* texture) {
    if (!dest || !texture) return;
    const Walk w = plainWalk(time);
    Pixel* row = dest + kBandTop * pitch;
    std::uint32_t rowU = w.u, rowV = w.v;
    for (int y = 0; y < kBandRows; ++y, row += pitch, rowU += w.duDy, rowV += w.dvDy) {
        std::uint32_t u = rowU, v = rowV;
        for (int x = 0; x < kFrameWidth; ++x, u += w.duDx, v += w.dvDx)
            row[x] = texelRow(texture, v)[(u >> 16) & 255u];
    }
}

namespace {

// The packed copy's entries when it is of this texture, else nullptr.
const double* packedLanes(const Texture256* texture, const PackedTexture* packed) {
    return packed && packed->source == texture && !packed->lanes.empty() ? packed->lanes.data() : nullptr;
}

}  // namespace

void drawRotozoomSmooth(Pixel* dest, int pitch, float time, const Texture256* texture,
                        const PackedTexture* packed) {
    if (!dest || !texture) return;
    const Walk w = plainWalk(time);
    const double* lanes = packedLanes(texture, packed);
    Pixel* row = dest + kBandTop * pitch;
    std::uint32_t rowU = w.u, rowV = w.v;
    for (int y = 0; y < kBandRows; ++y, row += pitch, rowU += w.duDy, rowV += w.dvDy) {
        std::uint32_t u = rowU, v = rowV;
        // Straight from the coordinates: this loop's own integer work runs
        // beside its vector work, where a planned row would add to the latter.
        if (lanes) {
            for (int x = 0; x < kFrameWidth; x += 2, u += 2 * w.duDx, v += 2 * w.dvDx)
                samplePackedPair(lanes, u, v, u + w.duDx, v + w.dvDx, row + x);
        } else {
            for (int x = 0; x < kFrameWidth; ++x, u += w.duDx, v += w.dvDx) row[x] = sampleSmooth(texture, u, v);
        }
    }
}

template <Loops kForm>
void drawRotozoomWobbledWith(const RotozoomTables& tables, Pixel* dest, int pitch, float time,
                             const Texture256* texture, const PackedTexture* packed) {
    if (!dest || !texture) return;
    const double a = static_cast<double>(time) + 3600.0;  // scaleX only
    const float af = static_cast<float>(a);
    const double as = af;
    View view;
    view.scaleX = static_cast<float>(1.5 + 1.3 * showSin(a / 180.0));
    view.scaleY = static_cast<float>(1.5 + 1.3 * showCos(as / 230.0));
    view.offsetX = static_cast<float>(10.0 * showCos(as / 290.0));
    view.offsetY = static_cast<float>(10.0 * showSin(as / 330.0));
    view.angle = static_cast<float>(0.025 * as);
    const Walk w = cornerWalk(view, Spread::byDivision);
    const std::int32_t* waveTable = tables.waveTable;
    const std::int32_t* plasmaShade = tables.plasmaShade;

    const std::uint32_t k1 = static_cast<std::uint32_t>(truncToInt(1.5 * as));
    const std::uint32_t k2 = static_cast<std::uint32_t>(truncToInt(64.0 + 4.5 * as));
    const std::uint32_t k3 = static_cast<std::uint32_t>(truncToInt(3.5 * as));

    // Per-column parts of the wobble and of the first shading term.
    const std::int32_t* ramp = tables.cosineRamp;
    std::uint32_t wobbleU[kFrameWidth], shadeColumn[kFrameWidth];
    for (std::uint32_t x = 0; x < kFrameWidth; ++x) {
        wobbleU[x] = static_cast<std::uint32_t>(waveTable[(x + k1) & 1023u]);
        shadeColumn[x] = static_cast<std::uint32_t>(ramp[(4u * k3 + 4u * x) & 1023u]) + 4u * x;
    }

    const double* lanes = packedLanes(texture, packed);

    // One pass does both the wobbled mapping and the plasma shading (the
    // packed texels two pixels at a time): each pixel depends only on its own
    // coordinates. Two ramp values sum to at most 508, inside plasmaShade.
    Pixel* row = dest + kBandTop * pitch;
    std::uint32_t rowU = w.u, rowV = w.v;
    for (std::uint32_t y = kBandTop; y < kBandBottom;
         ++y, row += pitch, rowU += w.duDy, rowV += w.dvDy) {
        const std::uint32_t shadeRowT = k3 + 4u * y;
        const std::uint32_t shadeRowW = static_cast<std::uint32_t>(ramp[(4u * k3 + 4u * y) & 1023u]) - 4u * y;
        std::uint32_t u = rowU;
        std::uint32_t v = rowV + static_cast<std::uint32_t>(waveTable[(y + k2) & 1023u]);
        const auto shade = [&](std::uint32_t x, Pixel p) {
            const std::int32_t t = ramp[(shadeColumn[x] + shadeRowT) & 1023u];
            const std::int32_t s = ramp[(shadeRowW + 4u * x) & 1023u];
            return blendPixel(0u, p, static_cast<std::uint32_t>(plasmaShade[t + s]));
        };
        if (lanes && kForm == Loops::lanes) {
            RowPlan plan;
            planRow(plan, u, v, w.duDx, w.dvDx, wobbleU);
            for (std::uint32_t x = 0; x < kFrameWidth; x += 2) {
                Pixel pair[2];
                samplePlannedPair(lanes, plan, static_cast<int>(x), pair);
                row[x] = shade(x, pair[0]);
                row[x + 1] = shade(x + 1, pair[1]);
            }
        } else if (lanes) {
            // The plain twin: the pairs sampled straight from their coordinates.
            for (std::uint32_t x = 0; x < kFrameWidth; x += 2, u += 2 * w.duDx, v += 2 * w.dvDx) {
                Pixel pair[2];
                samplePackedPair(lanes, u + wobbleU[x], v, u + w.duDx + wobbleU[x + 1], v + w.dvDx, pair);
                row[x] = shade(x, pair[0]);
                row[x + 1] = shade(x + 1, pair[1]);
            }
        } else {
            for (std::uint32_t x = 0; x < kFrameWidth; ++x, u += w.duDx, v += w.dvDx)
                row[x] = shade(x, sampleSmooth(texture, u + wobbleU[x], v));
        }
    }
}

template void drawRotozoomWobbledWith<Loops::plain>(const RotozoomTables&, Pixel*, int, float, const Texture256*,
                                                    const PackedTexture*);
template void drawRotozoomWobbledWith<Loops::lanes>(const RotozoomTables&, Pixel*, int, float, const Texture256*,
                                                    const PackedTexture*);

void drawRotozoomWobbled(const RotozoomTables& tables, Pixel* dest, int pitch, float time,
                         const Texture256* texture, const PackedTexture* packed) {
    drawRotozoomWobbledWith<kLoops>(tables, dest, pitch, time, texture, packed);
}

void greyRow(int row, Pixel* dest, int pitch) {
    if (!dest || row < kBandTop || row > kBandBottom) return;
    Pixel* p = dest + row * pitch;
    for (int x = 0; x < kFrameWidth; ++x) p[x] = greyOfRed(p[x]);
}

void greyColumn(int column, Pixel* dest, int pitch) {
    if (!dest || column < 0 || column >= kFrameWidth) return;
    Pixel* p = dest + kBandTop * pitch + column;
    for (int y = kBandTop; y < kBandBottom; ++y, p += pitch) *p = greyOfRed(*p);
}
