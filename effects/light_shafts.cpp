// Radial light shafts. Each of the four triangles around the centre is swept
// outwards a row (or column) at a time; rayAccum[j] follows the ray through
// the fraction j / span of every row crossed, so after i + 1 rows it holds
// i + 1 samples and reciprocalTable[i] turns the sum into a mean.
#include "effects/light_shafts.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"

namespace {

constexpr int kMaxSide = 1023;  // reciprocalTable covers at most 1023 steps
constexpr std::int32_t kOne = 65536;
constexpr std::int32_t kHalfBelow = 0x7FFF;

Pixel rampEntry(int i, double red, double green, double blue) {
    const double l = (0.25 + i / 255.0) * (0.25 + i / 255.0);
    auto channel = [l](double f) { return static_cast<Pixel>(std::min(truncToInt(f * l), 255)); };
    return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// ---- The sweep ----
//
// One sweep, in the frame of its own triangle: "along" is the direction of
// the span (columns for the row sweeps), "across" the direction of travel.
// The source and destination pixel (across a, along b) sit at
// base + a * acrossPitch + b * alongPitch. Line i of the triangle (i = 0 on
// the centre's line) spans low .. high, which widen from the centre by fixed
// steps; ray j samples it at the fraction j / span of that width and adds
// the sample's blue to its sum, and each pixel of the line then takes the
// ramp entry of the mean of the ray it lies on.
struct Sweep {
    int span;      // pixels along a line (W for rows, H for columns)
    int centre;    // the centre's coordinate along the line
    int start;     // the centre's coordinate across the lines
    int steps;     // n: lines after the first
    int direction; // +1 or -1 across
    const Pixel* src;
    int srcAlong, srcAcross;
    Pixel* dest;
    int destAlong, destAcross;
    const Pixel* shaftRamp;
    std::int32_t* rayAccum;
    const std::int32_t* reciprocalTable;
    // Per line, the first and last pixel along it that may have blue (see
    // the culling below); the source's blue bytes elsewhere are 0, and
    // samples there add nothing.
    const std::int16_t (*lit)[2];
};

// Rays first .. end - 1 may have gathered something; the others are still 0
// and give the ramp's first entry.
struct Touched {
    int first, end;
};

// The first of n positions low + j * g (16.16, low and g not negative, the
// last position below 2^32) that reaches p; n if none does.
inline int firstFrom(std::int64_t p, std::int64_t low, std::int64_t g, int n) {
    if (p <= low) return 0;
    if (g == 0) return n;
    return static_cast<int>(std::min<std::int64_t>(n, (p - low + g - 1) / g));
}

// Sets n pixels a pitch apart to one value.
template <int kAlong>
inline void fillRun(Pixel* p, int alongPitch, int n, Pixel value) {
    if constexpr (kAlong != 0) alongPitch = kAlong;
    if constexpr (kAlong == 1) {
        std::fill_n(p, n, value);
    } else {
        for (int k = 0; k < n; ++k, p += alongPitch) *p = value;
    }
}

// Writes pixels first..last of one line from the rays, a walking through the
// ray indices in 16.16.
template <int kAlong>
inline void writeShaftRun(Pixel* line, int alongPitch, int first, int last, std::uint32_t a,
                          std::uint32_t m, std::uint32_t scale, std::uint32_t lastRay,
                          const Pixel* shaftRamp, const std::int32_t* rayAccum, Touched touched) {
    if constexpr (kAlong != 0) alongPitch = kAlong;
    Pixel* p = line + first * alongPitch;
    // a only grows along the run; when its last value (worked out without
    // wrapping) still indexes a ray, so do all the others.
    const std::uint64_t end = a + static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(last - first);
    if (end >> 16 <= lastRay) {
        const auto value = [&](std::uint32_t at) {
            return shaftRamp[(scale * static_cast<std::uint32_t>(rayAccum[at >> 16])) >> 15];
        };
        int n = last - first + 1;
        if (touched.first > 0 || touched.end <= static_cast<int>(lastRay)) {
            // The pixels on untouched rays at either end need no look-up.
            const int lead = firstFrom(std::int64_t{touched.first} * kOne, a, m, n);
            const int tail = std::max(lead, firstFrom(std::int64_t{touched.end} * kOne, a, m, n));
            fillRun<kAlong>(p, alongPitch, lead, shaftRamp[0]);
            fillRun<kAlong>(p + tail * alongPitch, alongPitch, n - tail, shaftRamp[0]);
            p += lead * alongPitch;
            a += static_cast<std::uint32_t>(lead) * m;
            n = tail - lead;
        }
        Pixel* const stop = p + n * alongPitch;
        if constexpr (kAlong == 1) {
            // Four pixels looked up into the lanes of one store.
            for (; stop - p >= 4; p += 4, a += 4 * m) {
                const PixelQuad four = {value(a), value(a + m), value(a + 2 * m), value(a + 3 * m)};
                storePixels(p, four);
            }
        }
        for (; p != stop; p += alongPitch, a += m) *p = value(a);
        return;
    }
    for (int k = first; k <= last; ++k, p += alongPitch, a += m) {
        // The index stays within the span for every line of real width; the
        // limit only guards degenerate spans one or two pixels wide.
        const std::uint32_t ray = std::min(a >> 16, lastRay);
        *p = shaftRamp[(scale * static_cast<std::uint32_t>(rayAccum[ray])) >> 15];
    }
}

// Adds the blue bytes of one line to count rays, ray j sampling the line at
// at + j * g (16.16, never negative). Two rays share a 64-bit add: a sum
// stays below 1024 * 256, so no carry reaches the neighbouring ray. The pair
// is loaded from memory and its halves placed by the byte order: formed from
// the two values, it compiles to four accesses and costs the closing scene
// 9 % more instructions.
template <int kSrcAlong>
inline void addLine(std::int32_t* rayAccum, int count, const Pixel* in, int srcAlong,
                    std::uint32_t at, std::uint32_t g) {
    if constexpr (kSrcAlong != 0) srcAlong = kSrcAlong;
    constexpr bool kLittle = std::endian::native == std::endian::little;
    constexpr int kFirstShift = kLittle ? 0 : 32, kSecondShift = kLittle ? 32 : 0;
    const auto sample = [in, srcAlong](std::uint32_t x) -> std::uint64_t {
        return in[static_cast<std::ptrdiff_t>(x >> 16) * srcAlong] & 0xFFu;
    };
    const auto addPair = [rayAccum](int j, std::uint64_t first, std::uint64_t second) {
        std::uint64_t pair;
        std::memcpy(&pair, rayAccum + j, sizeof pair);
        pair += first << kFirstShift | second << kSecondShift;
        std::memcpy(rayAccum + j, &pair, sizeof pair);
    };
    int j = 0;
    for (; j + 3 < count; j += 4, at += 4 * g) {
        addPair(j, sample(at), sample(at + g));
        addPair(j + 2, sample(at + 2 * g), sample(at + 3 * g));
    }
    for (; j + 1 < count; j += 2, at += 2 * g) addPair(j, sample(at), sample(at + g));
    if (j < count) rayAccum[j] += static_cast<std::int32_t>(sample(at));
}

// kSrcAlong and kDestAlong fix the pitches along a line at compile time (0:
// the ones in s), which keeps the sampling loop free of a multiplication;
// kCulled chooses the culled sweep, else the full one.
template <int kSrcAlong, int kDestAlong, bool kCulled>
void sweepWith(const Sweep& s) {
    if (s.steps <= 0) return;  // a centre on the last line has no triangle beyond it
    const int srcAlong = kSrcAlong != 0 ? kSrcAlong : s.srcAlong;
    const int destAlong = kDestAlong != 0 ? kDestAlong : s.destAlong;
    // Local copies: the stores into the rays could otherwise alias s.
    std::int32_t* const rayAccum = s.rayAccum;
    const int span = s.span;
    const std::int32_t spanEnd = span * kOne;
    const std::int32_t stepLow = truncToInt((1.0 / s.steps) * (-s.centre) * 65536.0);
    const std::int32_t stepHigh = truncToInt((1.0 / s.steps) * (span - s.centre) * 65536.0);
    std::int32_t low = s.centre * kOne + (stepLow >> 1);
    std::int32_t high = s.centre * kOne + (stepHigh >> 1);
    std::fill(rayAccum, rayAccum + span, 0);
    const std::uint32_t lastRay = static_cast<std::uint32_t>(span - 1);
    // The full sweep counts every ray as touched from the start.
    Touched touched = kCulled ? Touched{span, 0} : Touched{0, span};

    for (int i = 0; i <= s.steps; ++i, low += stepLow, high += stepHigh) {
        const int across = s.start + s.direction * i;
        low = std::max(low, 0);
        if (high >= spanEnd) high = (span - 1) * kOne;
        const std::int32_t width = high - low;

        // Ray j samples the fraction j / span of the current line; only the
        // rays that land on its lit pixels can gain anything (every pixel of
        // every line is lit for the full sweep). (low never passes the
        // centre, nor high, so the width is never negative.)
        const int litFirst = s.lit[across][0], litLast = s.lit[across][1];
        if (litFirst <= litLast && width >= 0) {
            const std::int32_t g = width / span;
            const int firstRay = firstFrom(std::int64_t{litFirst} * kOne, low, g, span);
            const int endRay = firstFrom(std::int64_t{litLast + 1} * kOne, low, g, span);
            if (firstRay < endRay) {
                addLine<kSrcAlong>(rayAccum + firstRay, endRay - firstRay,
                                   s.src + across * s.srcAcross, srcAlong,
                                   static_cast<std::uint32_t>(low + firstRay * g),
                                   static_cast<std::uint32_t>(g));
                touched = {std::min(touched.first, firstRay), std::max(touched.end, endRay)};
            }
        }

        const int first = std::max((low + kHalfBelow) >> 16, 0);
        const int last = std::min((high - kHalfBelow) >> 16, span - 1);
        if (first > last || width <= 0) continue;
        const std::int32_t m = truncToInt((span - 1) * 4294967296.0 / width);
        const std::int32_t a = truncToInt((first - low / 65536.0 + 0.5) * m);
        if (m < 0 || a < 0) continue;
        writeShaftRun<kDestAlong>(s.dest + across * s.destAcross, destAlong, first, last,
                      static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(m),
                      static_cast<std::uint32_t>(s.reciprocalTable[i]), lastRay, s.shaftRamp,
                      rayAccum, touched);
    }
}

// Rows have neighbours one pixel apart; columns one pitch apart, a constant
// when the pictures are the show's frames.
template <bool kCulled>
void sweepRows(const Sweep& s) { sweepWith<1, 1, kCulled>(s); }

template <bool kCulled>
void sweepColumns(const Sweep& s) {
    if (s.srcAlong == kFrameWidth && s.destAlong == kFrameWidth)
        sweepWith<kFrameWidth, kFrameWidth, kCulled>(s);
    else
        sweepWith<0, 0, kCulled>(s);
}

template <bool kCulled>
void sweepAll(const Sweep& rowsBelow, const Sweep& rowsAbove, const Sweep& columnsRight, const Sweep& columnsLeft) {
    sweepRows<kCulled>(rowsBelow);
    sweepRows<kCulled>(rowsAbove);
    sweepColumns<kCulled>(columnsRight);
    sweepColumns<kCulled>(columnsLeft);
}

// ---- The culling ----
//
// Most of a source is black: only the sphere and the credits have blue. The
// lines and rays that meet none of it are skipped, and the pixels on rays
// that never gathered anything take the ramp's first entry without a look-up.
// The full sweep (ShaftSweeps::full) visits everything; the tests compare the two.

// Whether any of the kCount pixels from p (a multiple of four) has a blue
// byte other than 0.
template <int kCount>
inline bool anyBlueIn(const Pixel* p) {
    using Words = std::uint64_t __attribute__((vector_size(16)));
    PixelQuad bits = loadPixels(p);
    for (int k = 4; k < kCount; k += 4) bits |= loadPixels(p + k);
    bits &= 0xFFu;
    Words w;
    std::memcpy(&w, &bits, sizeof w);
    return (w[0] | w[1]) != 0;
}

// Fills state.rowLit with each row's first and last pixel with blue, and
// state.columnLit with rows that bound each column's: a column's first is
// the first row whose span from the leftmost to the rightmost lit pixel of
// the rows so far reaches it, and its last likewise from the bottom.
void findLit(ShaftState& state, const Pixel* src, int pitch, int width, int height) {
    constexpr std::int16_t kNone[2] = {0, -1};
    for (int x = 0; x < width; ++x) {
        state.columnLit[x][0] = kNone[0];
        state.columnLit[x][1] = kNone[1];
    }
    int top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const Pixel* p = src + static_cast<std::ptrdiff_t>(y) * pitch;
        std::int16_t* const lit = state.rowLit[y];
        lit[0] = kNone[0];
        lit[1] = kNone[1];
        // From either end 32 pixels at a time, then four, then one.
        int x = 0;
        while (x + 32 <= width && !anyBlueIn<32>(p + x)) x += 32;
        while (x + 4 <= width && !anyBlueIn<4>(p + x)) x += 4;
        while (x < width && (p[x] & 0xFFu) == 0) ++x;
        if (x == width) continue;
        lit[0] = static_cast<std::int16_t>(x);
        x = width;  // one past the pixels still to look at
        while (x >= 32 && !anyBlueIn<32>(p + x - 32)) x -= 32;
        while (x >= 4 && !anyBlueIn<4>(p + x - 4)) x -= 4;
        while ((p[x - 1] & 0xFFu) == 0) --x;
        lit[1] = static_cast<std::int16_t>(x - 1);
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return;
    // Columns enter the span [from, to] (from > to: none yet) as it widens
    // row by row; each is given the row where it enters.
    const auto widen = [&state](int y, int& from, int& to, int end) {
        const int first = state.rowLit[y][0], last = state.rowLit[y][1];
        const auto mark = [&](int x0, int x1) {
            for (int x = x0; x <= x1; ++x) state.columnLit[x][end] = static_cast<std::int16_t>(y);
        };
        if (first > last) return;
        if (from > to) {
            mark(first, last);
            from = first;
            to = last;
            return;
        }
        mark(first, from - 1);
        mark(to + 1, last);
        from = std::min(from, first);
        to = std::max(to, last);
    };
    int from = 0, to = -1;
    for (int y = top; y <= bottom; ++y) widen(y, from, to, 0);
    from = 0, to = -1;
    for (int y = bottom; y >= top; --y) widen(y, from, to, 1);
}

// Every row and column lit from end to end.
void litEverywhere(ShaftState& state, int width, int height) {
    for (int y = 0; y < height; ++y) {
        state.rowLit[y][0] = 0;
        state.rowLit[y][1] = static_cast<std::int16_t>(width - 1);
    }
    for (int x = 0; x < width; ++x) {
        state.columnLit[x][0] = 0;
        state.columnLit[x][1] = static_cast<std::int16_t>(height - 1);
    }
}

}  // namespace

void buildShaftTables(ShaftTables& tables) {
    for (int k = 0; k < 1023; ++k) tables.reciprocalTable[k] = std::min(32768 / (k + 1), 32767);
    for (int i = 0; i < 256; ++i) tables.warmRamp[i] = rampEntry(i, 255.0, 229.5, 191.25);
    for (int i = 0; i < 256; ++i) tables.coolRamp[i] = rampEntry(i, 191.25, 229.5, 255.0);
}

void setShaftTint(const ShaftTables& tables, ShaftState& state, int k) {
    const std::uint32_t w = static_cast<std::uint32_t>(std::clamp(k, 0, 255));
    for (int i = 0; i < 256; ++i)
        state.shaftRamp[i] = blendPixel(tables.warmRamp[i], tables.coolRamp[i], w);
}

void drawLightShafts(const ShaftTables& tables, ShaftState& state, int width, int height,
                     Pixel* dest, int destPitch, const Pixel* src, int srcPitch, int cx, int cy,
                     ShaftSweeps sweeps) {
    if (!dest || !src || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return;
    if (cx < 0 || cx >= width || cy < 0 || cy >= height) return;
    const Pixel* ramp = state.shaftRamp;
    std::int32_t* rays = state.rayAccum;
    const std::int32_t* reciprocal = tables.reciprocalTable;
    // A destination overlapping the source would change it between sweeps:
    // then every pixel counts as lit.
    const auto address = [](const Pixel* p) { return reinterpret_cast<std::uintptr_t>(p); };
    const auto end = [](const Pixel* p, int pitch, int h, int w) {
        return p + static_cast<std::ptrdiff_t>(h - 1) * pitch + w;
    };
    const bool apart = address(end(dest, destPitch, height, width)) <= address(src) ||
                       address(end(src, srcPitch, height, width)) <= address(dest);
    const bool culled = sweeps == ShaftSweeps::culled;
    if (apart && culled) findLit(state, src, srcPitch, width, height);
    else litEverywhere(state, width, height);
    // Rows below, rows above, columns to the right, columns to the left.
    const auto rows = [&](int direction) {
        return Sweep{.span = width, .centre = cx, .start = cy, .steps = direction > 0 ? height - cy - 1 : cy,
                     .direction = direction, .src = src, .srcAlong = 1, .srcAcross = srcPitch, .dest = dest,
                     .destAlong = 1, .destAcross = destPitch, .shaftRamp = ramp, .rayAccum = rays,
                     .reciprocalTable = reciprocal, .lit = state.rowLit};
    };
    const auto columns = [&](int direction) {
        return Sweep{.span = height, .centre = cy, .start = cx, .steps = direction > 0 ? width - cx - 1 : cx,
                     .direction = direction, .src = src, .srcAlong = srcPitch, .srcAcross = 1, .dest = dest,
                     .destAlong = destPitch, .destAcross = 1, .shaftRamp = ramp, .rayAccum = rays,
                     .reciprocalTable = reciprocal, .lit = state.columnLit};
    };
    if (culled) sweepAll<true>(rows(+1), rows(-1), columns(+1), columns(-1));
    else sweepAll<false>(rows(+1), rows(-1), columns(+1), columns(-1));
    dest[cy * destPitch + cx] = ramp[src[cy * srcPitch + cx] & 0xFFu];
}
