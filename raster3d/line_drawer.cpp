// The antialiased wire line: clipped once against the window, then stepped
// along its major axis in 16.16, brightening the two pixels that straddle it.
#include "raster3d/line_drawer_reference.h"
#include "raster3d/raster_interface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "raster/bit_cast.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster3d/polygon_clip.h"

namespace {

// After the clip an endpoint this far out means the line misses the window
// altogether (one that crosses it ends up on its edges); such lines are dropped
// before their positions could overflow 16.16.
constexpr float kLineReach = 16384.0f;

inline bool within(float a, float limit) { return a > -limit && a < limit; }

// x * 65536 rounded to nearest with ties to even, as toFixed does, without
// its range tests: every value here is below kLineReach (or a slope of at
// most 1), far inside the 2^51 below which adding and taking away 1.5 * 2^52
// leaves exactly the rounded integer.
inline std::int32_t fixedOf(double x) {
    constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<std::int32_t>((x * 65536.0 + kRoundingShift) - kRoundingShift);
}

constexpr Pixel kDroppedBits = 0x01010100u;  // the bits addSaturate clears in both operands

// addSaturate(a, b) for a b whose dropped bits are already clear, as a line
// ramp's entries are: the same sum without clearing b again.
inline Pixel addCleared(Pixel a, Pixel b) {
    const std::uint32_t c = (a & ~kDroppedBits) + b;
    const std::uint32_t m = c & kDroppedBits;
    return c | (m - (m >> 7));
}

// The two ways the drawer reads its 64 entries: the plain ramp (the reference
// drawer) or a prepared line ramp, whose entry i is the high half of pair i.
struct PlainEntries {
    const Pixel* ramp;
    Pixel add(Pixel p, std::int32_t i) const { return addSaturate(p, ramp[i]); }
};
struct PreparedEntries {
    const LineRamp& ramp;
    Pixel add(Pixel p, std::int32_t i) const { return addCleared(p, Pixel(ramp.pairs[i] >> 32)); }
};

// Adds ramp entries at (major, minor) positions; the second pixel of a pair
// lies one further along the minor axis. Pixels off the 320 x 240 surface are
// dropped, never wrapped into a neighbouring row.
template <bool kYMajor, class Entries>
struct PairPlotter {
    Pixel* surface;
    int pitch;
    Entries ramp;

    void plot(int major, int minor, std::int32_t entry) const {
        const int column = kYMajor ? minor : major;
        const int row = kYMajor ? major : minor;
        if (static_cast<unsigned>(column) < unsigned(kFrameWidth) &&
            static_cast<unsigned>(row) < unsigned(kFrameHeight)) {
            Pixel& p = surface[std::ptrdiff_t(row) * pitch + column];
            p = ramp.add(p, entry);
        }
    }

    void pair(int major, int minor, std::int32_t first, std::int32_t second) const {
        plot(major, minor, first);
        plot(major, minor + 1, second);
    }

    // The same for a pair known to lie wholly on the surface.
    void pairOnSurface(int major, int minor, std::int32_t first, std::int32_t second) const {
        const std::ptrdiff_t row = kYMajor ? major : minor;
        const int column = kYMajor ? minor : major;
        Pixel* p = surface + row * pitch + column;
        Pixel* q = p + (kYMajor ? 1 : pitch);
        *p = ramp.add(*p, first);
        *q = ramp.add(*q, second);
    }
};

// One endpoint rounded to a major position (exact halves rounding down), the
// minor position there, and the pair's entries for its fraction and the
// endpoint's coverage gap.
template <class Plotter>
std::int32_t plotEndpoint(const Plotter& plotter, std::int32_t a, std::int32_t b, std::int32_t k,
                          std::uint32_t gap, int& major) {
    const std::int32_t ae = static_cast<std::int32_t>((static_cast<std::uint32_t>(a) + 0x7FFFu) & 0xFFFF0000u);
    const std::int32_t be = wrapAdd(b, fixMul(k, ae - a));
    const std::int32_t f = be & 0xFFFF;
    const std::int32_t g = static_cast<std::int32_t>(gap);
    major = ae >> 16;
    plotter.pair(major, be >> 16, fixMul(fixMul(0xFFFF - f, g), 63), fixMul(fixMul(f, g), 63));
    return be;
}

// Draws with a the major and b the minor coordinate, da and db the extents.
// kChecked tests every interior pixel against the surface instead of finding
// the stretch that needs no test: the reference the faster path is held to.
template <bool kYMajor, bool kChecked, class Entries>
void drawAlongMajor(float a0, float b0, float a1, float b1, double da, double db, const RenderTarget& target,
                    Entries ramp) {
    if (!(std::fabs(da) >= 1.0)) return;
    if (a0 > a1) {
        std::swap(a0, a1);
        std::swap(b0, b1);
        da = -da;
        db = -db;
    }
    const double k = db / da;
    const std::int32_t A0 = fixedOf(a0), B0 = fixedOf(b0);
    const std::int32_t A1 = fixedOf(a1), B1 = fixedOf(b1);
    const std::int32_t K = fixedOf(k);
    const PairPlotter<kYMajor, Entries> plotter{target.pixels, target.pitch, ramp};

    int c1 = 0, c2 = 0;
    const std::uint32_t gap1 = 0xFFFFu - ((static_cast<std::uint32_t>(A0) + 0x7FFFu) & 0xFFFFu);
    const std::int32_t firstMinor = plotEndpoint(plotter, A0, B0, K, gap1, c1);
    const std::uint32_t gap2 = (static_cast<std::uint32_t>(A1) - 0x7FFFu) & 0xFFFFu;
    plotEndpoint(plotter, A1, B1, K, gap2, c2);

    // Interior positions c1 + 1 .. c2 - 1, the minor position stepping by K
    // from the first endpoint's. Only the stretch on the surface is visited;
    // its starting value is formed in one go, which in wrapping arithmetic is
    // the same as stepping there.
    const int limit = kYMajor ? kFrameHeight : kFrameWidth;
    const int first = std::max(c1 + 1, 0);
    const int last = std::min(c2 - 1, limit - 1);
    if (first > last) return;
    std::uint32_t minor = static_cast<std::uint32_t>(firstMinor) +
                          static_cast<std::uint32_t>(K) * static_cast<std::uint32_t>(first - c1);

    // The minor positions of the interior run straight from the first step to
    // the last, so when both ends put their pairs on the surface every pair
    // between does too, and none is tested; otherwise every pixel is. The ends
    // are taken on the exact line: inside the surface it fits 32 bits, where
    // it is what the wrapping steps give.
    bool onSurface = false;
    if constexpr (!kChecked) {
        const std::int64_t mFirst = std::int64_t(firstMinor) + std::int64_t(K) * (first - c1);
        const std::int64_t mLast = mFirst + std::int64_t(K) * (last - first);
        const std::int64_t top = std::int64_t((kYMajor ? kFrameWidth : kFrameHeight) - 1) << 16;
        onSurface = std::min(mFirst, mLast) >= 0 && std::max(mFirst, mLast) < top;
    }
    const auto step = [&](int c, auto tested) {
        const std::int32_t f6 = static_cast<std::int32_t>((minor >> 10) & 63u);  // top six fraction bits
        const int row = static_cast<std::int32_t>(minor) >> 16;
        if constexpr (tested()) plotter.pair(c, row, 63 - f6, f6);
        else plotter.pairOnSurface(c, row, 63 - f6, f6);
        minor += static_cast<std::uint32_t>(K);
    };
    if (onSurface)
        for (int c = first; c <= last; ++c) step(c, std::false_type{});
    else
        for (int c = first; c <= last; ++c) step(c, std::true_type{});
}

// x * 65536 rounded to nearest with ties to even, for |x| below 2^34: added
// to 1.5 * 2^36, where doubles lie 2^-16 apart, x is rounded to a whole
// number of 2^-16 that fills the low bits of the sum's mantissa. The same
// value fixedOf gives, without the multiply, the subtraction or the conversion.
inline std::int32_t fixedBits(double x) {
    constexpr double kFixedShift = 103079215104.0;  // 1.5 * 2^36
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bitCast<std::uint64_t>(x + kFixedShift)));
}

// ifSet where the mask is all ones, ifClear where it is 0, without a branch.
template <class T>
inline T chosen(std::uint64_t mask, T ifSet, T ifClear) {
    if constexpr (std::is_same_v<T, double>) {
        return bitCast<double>(chosen(mask, bitCast<std::uint64_t>(ifSet), bitCast<std::uint64_t>(ifClear)));
    } else {
        using U = std::make_unsigned_t<T>;
        const U m = static_cast<U>(mask);
        return static_cast<T>((static_cast<U>(ifSet) & m) | (static_cast<U>(ifClear) & ~m));
    }
}

// A line with both ends inside the window, the common case, drawn as
// drawAlongMajor draws it but with one body for both majors: strides pick
// the axes, and the axes and the order of the ends are chosen by masks rather
// than by branches, which the edges of a wire mesh running every way would
// leave unpredictable. Inside the window every position fits 16.16 with room
// to spare. The pairs' rows are on the surface for an x-major line (29 to
// 211) and the columns of its interior too; the endpoint column may be 320.
// For a y-major line every row is, and the columns may be -1 to 321.
//
// The set-up, from the floats to the 16.16 ends and slope, is apart from the
// drawing so that two lines' set-ups can be done before either is drawn.
struct WindowLine {
    std::uint64_t y;  // all ones for a y-major line
    std::int32_t K, A0, B0, A1, B1;
    bool drawn;  // under a pixel long along its major axis, or level or upright, it is not
};

[[gnu::always_inline]] inline WindowLine setUpWithinWindow(float x0, float y0, float x1, float y1) {
    WindowLine line{};
    if (!(x0 != x1 && y0 != y1)) return line;
    const double dx = double(x1) - x0;
    const double dy = double(y1) - y0;
    const bool yMajor = !(std::fabs(dx) > std::fabs(dy));
    const std::uint64_t y = 0 - std::uint64_t(yMajor);
    const double da = chosen(y, dy, dx);
    if (!(std::fabs(da) >= 1.0)) return line;
    // Either order of the ends divides the same two values or both negated.
    const std::int32_t K = fixedBits(chosen(y, dx, dy) / da);
    const std::int32_t X0 = fixedBits(x0), Y0 = fixedBits(y0), X1 = fixedBits(x1), Y1 = fixedBits(y1);
    std::int32_t A0 = chosen(y, Y0, X0), B0 = chosen(y, X0, Y0);
    std::int32_t A1 = chosen(y, Y1, X1), B1 = chosen(y, X1, Y1);
    // The ends lie a pixel or more apart along the major axis, so their
    // rounded positions order them as the floats do.
    const std::uint64_t swap = 0 - std::uint64_t(A0 > A1);
    const std::int32_t firstA = chosen(swap, A1, A0), firstB = chosen(swap, B1, B0);
    A1 = chosen(swap, A0, A1), B1 = chosen(swap, B0, B1);
    A0 = firstA, B0 = firstB;
    return {y, K, A0, B0, A1, B1, true};
}

[[gnu::always_inline]] inline void drawWithinWindow(const RenderTarget& target, const WindowLine& line,
                                                    const LineRamp& ramp) {
    if (!line.drawn) return;
    const std::uint64_t y = line.y;
    const bool yMajor = y != 0;
    const std::int32_t K = line.K, A0 = line.A0, B0 = line.B0, A1 = line.A1, B1 = line.B1;
    Pixel* const pixels = target.pixels;
    const std::ptrdiff_t majorStride = chosen(y, std::ptrdiff_t(target.pitch), std::ptrdiff_t(1));
    const std::ptrdiff_t minorStride = chosen(y, std::ptrdiff_t(1), std::ptrdiff_t(target.pitch));
    const std::uint32_t columnStep = yMajor;
    // The pair at (major, minor) with its entries; only columns are tested.
    const PreparedEntries entries{ramp};
    const auto pair = [&](std::int32_t major, std::int32_t minor, std::uint32_t first, std::uint32_t second) {
        Pixel* const p = pixels + major * majorStride + minor * minorStride;
        const std::uint32_t column = static_cast<std::uint32_t>(chosen(y, minor, major));
        if (column < unsigned(kFrameWidth)) *p = entries.add(*p, std::int32_t(first));
        if (column + columnStep < unsigned(kFrameWidth)) p[minorStride] = entries.add(p[minorStride], std::int32_t(second));
    };
    // One endpoint's major position, rounded with exact halves going down,
    // its minor position there and its pair weighted by the coverage gap.
    const auto endpoint = [&](std::int32_t a, std::int32_t b, std::uint32_t gap, std::int32_t& major) {
        const std::int32_t ae = static_cast<std::int32_t>((static_cast<std::uint32_t>(a) + 0x7FFFu) & 0xFFFF0000u);
        const std::int32_t be = b + fixMul(K, ae - a);
        const std::uint32_t f = static_cast<std::uint32_t>(be) & 0xFFFFu;
        major = ae >> 16;
        pair(major, be >> 16, ((((0xFFFFu - f) * gap) >> 16) * 63u) >> 16, (((f * gap) >> 16) * 63u) >> 16);
        return be;
    };
    std::int32_t c1 = 0, c2 = 0;
    const std::int32_t firstMinor =
        endpoint(A0, B0, 0xFFFFu - ((static_cast<std::uint32_t>(A0) + 0x7FFFu) & 0xFFFFu), c1);
    endpoint(A1, B1, (static_cast<std::uint32_t>(A1) - 0x7FFFu) & 0xFFFFu, c2);

    // The interior, c1 + 1 to c2 - 1. Its minor positions run straight from
    // the first to the last, so those two tell whether every pair is on the
    // surface; only when one is not is every pair tested.
    const std::int32_t steps = c2 - c1 - 1;
    if (steps <= 0) return;
    std::int32_t minor = firstMinor + K;
    const std::int32_t minorLast = minor + K * (steps - 1);
    const std::int32_t minorTop = chosen(y, (kFrameWidth - 1) << 16, (kFrameHeight - 1) << 16);
    if (std::min(minor, minorLast) < 0 || std::max(minor, minorLast) >= minorTop) {
        for (std::int32_t c = c1 + 1; c < c2; ++c, minor += K) {
            const std::uint32_t f6 = static_cast<std::uint32_t>(minor >> 10) & 63u;
            pair(c, minor >> 16, f6 ^ 63u, f6);
        }
        return;
    }
    // Every pair from here on lies on the surface, every minor position at 0
    // or more. Ramp pair f6 holds the entries of both pixels of the step.
    Pixel* p = pixels + (c1 + 1) * majorStride;
    Pixel* const end = p + steps * majorStride;
    for (std::ptrdiff_t m = minor; p != end; m += K, p += majorStride) {
        const std::uint64_t entries = ramp.pairs[static_cast<std::uint32_t>(m >> 10) & 63u];
        Pixel* const q = p + (m >> 16) * minorStride;
        q[0] = addCleared(q[0], static_cast<Pixel>(entries));
        q[minorStride] = addCleared(q[minorStride], static_cast<Pixel>(entries >> 32));
    }
}

template <bool kChecked, class Entries>
void drawLine(const RenderTarget& target, float x0, float y0, float x1, float y1, Entries ramp) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return;
    if (x0 == x1 || y0 == y1) return;
    const std::uint32_t code0 = outcodeOf(x0, y0), code1 = outcodeOf(x1, y1);
    if (code0 & code1) return;

    // The extents and the slope stay in double, exact differences of the
    // endpoints; only the clipped endpoints are stored back as floats.
    double dx = double(x1) - x0;
    double dy = double(y1) - y0;
    if (code0 | code1) {
        // One pass, each test on the values left by the ones before it.
        // Both extents are non-zero and finite, and so is their ratio in double.
        const double k = dy / dx;
        if (x0 < clipLeft) y0 = float(y0 + (double(clipLeft) - x0) * k), x0 = clipLeft;
        if (x1 < clipLeft) y1 = float(y1 + (double(clipLeft) - x1) * k), x1 = clipLeft;
        if (x0 > clipRight) y0 = float(y0 + (double(clipRight) - x0) * k), x0 = clipRight;
        if (x1 > clipRight) y1 = float(y1 + (double(clipRight) - x1) * k), x1 = clipRight;
        if (y0 < clipTop) x0 = float(x0 + (double(clipTop) - y0) / k), y0 = clipTop;
        if (y1 < clipTop) x1 = float(x1 + (double(clipTop) - y1) / k), y1 = clipTop;
        if (y0 > clipBottom) x0 = float(x0 + (double(clipBottom) - y0) / k), y0 = clipBottom;
        if (y1 > clipBottom) x1 = float(x1 + (double(clipBottom) - y1) / k), y1 = clipBottom;
        if (!(within(x0, kLineReach) && within(y0, kLineReach) && within(x1, kLineReach) &&
              within(y1, kLineReach)))
            return;
        dx = double(x1) - x0;
        dy = double(y1) - y0;
    }

    if (std::fabs(dx) > std::fabs(dy)) drawAlongMajor<false, kChecked>(x0, y0, x1, y1, dx, dy, target, ramp);
    else drawAlongMajor<true, kChecked>(y0, x0, y1, x1, dy, dx, target, ramp);
}

// Both ends inside the window, tested on the floats' bits: those of floats
// from +0 up order as their values, and everything else (negative values,
// -0, infinities, NaN) lies beyond and goes to the full path.
inline bool bothInside(float x0, float y0, float x1, float y1) {
    static_assert(bitCast<std::uint32_t>(clipLeft) < 0x80000000u && bitCast<std::uint32_t>(clipTop) < 0x80000000u,
                  "the window's edges lie at +0 or above");
    const auto offset = [](float v, float from) { return bitCast<std::uint32_t>(v) - bitCast<std::uint32_t>(from); };
    constexpr std::uint32_t kWide = bitCast<std::uint32_t>(clipRight) - bitCast<std::uint32_t>(clipLeft);
    constexpr std::uint32_t kHigh = bitCast<std::uint32_t>(clipBottom) - bitCast<std::uint32_t>(clipTop);
    // One combined test rather than four branches, each as unpredictable as
    // where a mesh's edges fall.
    const auto inRange = [](std::uint32_t offset, std::uint32_t extent) { return unsigned(offset <= extent); };
    return (inRange(offset(x0, clipLeft), kWide) & inRange(offset(x1, clipLeft), kWide) &
            inRange(offset(y0, clipTop), kHigh) & inRange(offset(y1, clipTop), kHigh)) != 0;
}

[[gnu::always_inline]] inline void drawOneLine(const RenderTarget& target, float x0, float y0, float x1, float y1,
                                               const LineRamp& ramp) {
    if (bothInside(x0, y0, x1, y1)) drawWithinWindow(target, setUpWithinWindow(x0, y0, x1, y1), ramp);
    else drawLine<false>(target, x0, y0, x1, y1, PreparedEntries{ramp});
}

}  // namespace

LineRamp lineRampOf(const Pixel* ramp) {
    LineRamp prepared;
    for (int f = 0; f < 64; ++f)
        prepared.pairs[f] = std::uint64_t(ramp[f] & ~kDroppedBits) << 32 | (ramp[63 - f] & ~kDroppedBits);
    return prepared;
}

// The two drawers start on a cache line: their loops' speed was seen to swing
// by a fifth with where the code before them happened to end.
[[gnu::aligned(64)]] void drawAntialiasedLine(const RenderTarget& target, float x0, float y0, float x1, float y1,
                                              const LineRamp& ramp) {
    drawOneLine(target, x0, y0, x1, y1, ramp);
}

[[gnu::aligned(64)]] void drawAntialiasedLinePairs(const RenderTarget& target, const LinePair* pairs, int count) {
    // Pairs with all three points inside the window, the common case, are
    // drawn one pair late: the set-up of a pair, which reads no pixel, goes
    // ahead of the pixels of the pair before, so that its divisions are done
    // by the time its own pixels are due. Every pixel is still added in the
    // pairs' order, the lines of a pair in theirs.
    WindowLine pendingOne{}, pendingTwo{};
    const LineRamp* pendingRamp = nullptr;
    const auto drawPending = [&] {
        if (!pendingRamp) return;
        drawWithinWindow(target, pendingOne, *pendingRamp);
        drawWithinWindow(target, pendingTwo, *pendingRamp);
        pendingRamp = nullptr;
    };
    for (int i = 0; i < count; ++i) {
        const LinePair& p = pairs[i];
        if (p.first && p.second && bothInside(p.x0, p.y0, p.x1, p.y1) && bothInside(p.x1, p.y1, p.x2, p.y2)) {
            const WindowLine one = setUpWithinWindow(p.x0, p.y0, p.x1, p.y1);
            const WindowLine two = setUpWithinWindow(p.x1, p.y1, p.x2, p.y2);
            drawPending();
            pendingOne = one, pendingTwo = two, pendingRamp = p.ramp;
            continue;
        }
        drawPending();
        if (p.first) drawOneLine(target, p.x0, p.y0, p.x1, p.y1, *p.ramp);
        if (p.second) drawOneLine(target, p.x1, p.y1, p.x2, p.y2, *p.ramp);
    }
    drawPending();
}

void drawAntialiasedLinePair(const RenderTarget& target, float x0, float y0, float x1, float y1, float x2, float y2,
                             bool first, bool second, const LineRamp& ramp) {
    const LinePair pair{x0, y0, x1, y1, x2, y2, first, second, &ramp};
    drawAntialiasedLinePairs(target, &pair, 1);
}

void drawAntialiasedLine(const RenderTarget& target, float x0, float y0, float x1, float y1, const Pixel* ramp) {
    drawAntialiasedLine(target, x0, y0, x1, y1, lineRampOf(ramp));
}

void drawAntialiasedLineChecked(const RenderTarget& target, float x0, float y0, float x1, float y1,
                                const Pixel* ramp) {
    drawLine<true>(target, x0, y0, x1, y1, PlainEntries{ramp});
}
