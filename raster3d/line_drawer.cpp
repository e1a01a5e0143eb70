// The antialiased wire line: clipped once against the window, then stepped
// along its major axis in 16.16, brightening the two pixels that straddle it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster3d/line_ramp.h"
#include "raster3d/line_steps.h"
#include "raster3d/polygon_clip.h"
#include "raster3d/raster_interface.h"

namespace {

// After the clip an endpoint this far out means the line misses the window
// altogether (one that crosses it ends up on its edges); such lines are dropped
// before their positions could overflow 16.16.
constexpr float kLineReach = 16384.0f;

inline bool within(float a, float limit) { return a > -limit && a < limit; }

// outcodeOf(x, y) == 0, false for a NaN, in one branch for both ends.
inline bool insideWindow(float x, float y) {
    return (x >= clipLeft) & (x <= clipRight) & (y >= clipTop) & (y <= clipBottom);
}

constexpr Pixel kDroppedBits = 0x01010100u;  // the bits addSaturate clears in both operands

// addSaturate(a, b) for a b whose dropped bits are already clear, as a line
// ramp's entries are: the same sum without clearing b again.
inline Pixel addCleared(Pixel a, Pixel b) {
    const std::uint32_t c = (a & ~kDroppedBits) + b;
    const std::uint32_t m = c & kDroppedBits;
    return c | (m - (m >> 7));
}

inline Pixel firstOf(std::uint64_t pair) { return static_cast<Pixel>(pair); }
inline Pixel secondOf(std::uint64_t pair) { return static_cast<Pixel>(pair >> 32); }

// lineSteps, inlined into the drawers.
[[gnu::always_inline]] inline bool setUp(float x0, float y0, float x1, float y1, LineSteps& steps) {
    if (x0 == x1 || y0 == y1) return false;
    // The extents and the slope stay in double, exact differences of the
    // endpoints; only the clipped endpoints are stored back as floats.
    double dx = double(x1) - x0;
    double dy = double(y1) - y0;
    // Mostly both ends lie inside the window (a NaN never does), with nothing to clip.
    if (!(insideWindow(x0, y0) & insideWindow(x1, y1))) {
        if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return false;
        if (outcodeOf(x0, y0) & outcodeOf(x1, y1)) return false;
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
            return false;
        dx = double(x1) - x0;
        dy = double(y1) - y0;
    }

    // The axes go by index, 0 for x and 1 for y, so that choosing the major
    // one and the first end takes no branch: the edges of a wire mesh run
    // every way, and branches on their directions would often be mispredicted.
    // Equal extents step down the rows.
    const int major = !(std::fabs(dx) > std::fabs(dy)), minor = 1 - major;
    const double extent[2] = {dx, dy};
    const double da = extent[major], db = extent[minor];
    if (!(std::fabs(da) >= 1.0)) return false;
    const float ends[2][2] = {{x0, y0}, {x1, y1}};
    const int first = ends[0][major] > ends[1][major], last = 1 - first;
    // Either order of the ends divides the same two extents or both negated.
    // Every end lies within kLineReach and the slope within 1.
    steps = {major == 1,
             toFixedWithin(ends[first][major]), toFixedWithin(ends[first][minor]),
             toFixedWithin(ends[last][major]), toFixedWithin(ends[last][minor]),
             toFixedWithin(db / da)};
    return true;
}

}  // namespace

bool lineSteps(float x0, float y0, float x1, float y1, LineSteps& steps) { return setUp(x0, y0, x1, y1, steps); }

LineRamp lineRampOf(const Pixel* ramp) {
    LineRamp prepared;
    for (int f = 0; f < 64; ++f)
        prepared.pairs[f] = std::uint64_t(ramp[f] & ~kDroppedBits) << 32 | (ramp[63 - f] & ~kDroppedBits);
    return prepared;
}

namespace {

// Draws a line that setUp accepted.
[[gnu::always_inline]] inline void draw(const RenderTarget& target, const LineSteps& line, const LineRamp& ramp) {
    const std::int32_t k = line.slope;
    // One body for both majors: the strides and sizes of the axes, x then y,
    // picked by index as the set-up picks them.
    const std::ptrdiff_t stride[2] = {1, target.pitch};
    const unsigned size[2] = {kFrameWidth, kFrameHeight};
    const int major = line.yMajor, minor = 1 - major;
    const std::ptrdiff_t along = stride[major], across = stride[minor];
    const unsigned majorSize = size[major], minorSize = size[minor];
    Pixel* const pixels = target.pixels;

    // The pair at (major, minor) and one further across, each pixel added its
    // ramp entry only where it lies on the 320 x 240 surface, never wrapped
    // into a neighbouring row.
    const auto plotPair = [&](int major, int minor, int first, int second) {
        if (static_cast<unsigned>(major) >= majorSize) return;
        Pixel* const p = pixels + major * along + minor * across;
        if (static_cast<unsigned>(minor) < minorSize) *p = addCleared(*p, secondOf(ramp.pairs[first]));
        if (static_cast<unsigned>(minor + 1) < minorSize) p[across] = addCleared(p[across], secondOf(ramp.pairs[second]));
    };
    // An end's pair, weighted by how far the line runs from it across its
    // pixel; returns the minor position there.
    const auto plotEnd = [&](std::int32_t a, std::int32_t b, std::uint32_t gap, int& major) {
        const std::int32_t ae = endMajor(a);
        const std::int32_t be = wrapAdd(b, fixMul(k, ae - a));
        const std::int32_t f = be & 0xFFFF, g = static_cast<std::int32_t>(gap);
        major = ae >> 16;
        plotPair(major, be >> 16, fixMul(fixMul(0xFFFF - f, g), 63), fixMul(fixMul(f, g), 63));
        return be;
    };
    int c1 = 0, c2 = 0;
    const std::int32_t firstMinor = plotEnd(line.a0, line.b0, firstEndGap(line.a0), c1);
    plotEnd(line.a1, line.b1, lastEndGap(line.a1), c2);

    // The interior, c1 + 1 to c2 - 1, only the stretch on the surface along
    // the major axis; its first minor position in one go, which in wrapping
    // arithmetic is the same as stepping there.
    const int first = std::max(c1 + 1, 0);
    const int last = std::min(c2 - 1, int(majorSize) - 1);
    if (first > last) return;
    const std::int64_t exactFirst = std::int64_t(firstMinor) + std::int64_t(k) * (first - c1);
    const std::int64_t exactLast = exactFirst + std::int64_t(k) * (last - first);
    const std::int64_t top = std::int64_t(minorSize - 1) << 16;
    // The minor positions run straight from the first to the last, so when
    // both put their pairs on the surface every pair between lies there too
    // and no pixel is tested; pair f6 of the ramp then holds both entries.
    const bool onSurface = std::min(exactFirst, exactLast) >= 0 && std::max(exactFirst, exactLast) < top;
    const auto interior = [&](auto tested) {
        Pixel* p = pixels + first * along;
        std::uint32_t minor = static_cast<std::uint32_t>(exactFirst);
        for (int c = first; c <= last; ++c, p += along, minor += static_cast<std::uint32_t>(k)) {
            const std::uint32_t f6 = (minor >> 10) & 63u;  // top six fraction bits
            const int at = static_cast<std::int32_t>(minor) >> 16;
            if constexpr (tested()) {
                plotPair(c, at, int(63 - f6), int(f6));
            } else {
                const std::uint64_t entries = ramp.pairs[f6];
                Pixel* const q = p + at * across;
                q[0] = addCleared(q[0], firstOf(entries));
                q[across] = addCleared(q[across], secondOf(entries));
            }
        }
    };
    if (onSurface) interior(std::false_type{});
    else interior(std::true_type{});
}

}  // namespace

void drawAntialiasedLines(const RenderTarget& target, const RampedLine* lines, int count) {
    // Each line is drawn one late: its set-up, which reads no pixel, goes
    // ahead of the pixels of the line before, so that its division is done
    // by the time its own pixels are due (a fifth faster on the wire meshes).
    // Every pixel is still added in the lines' order.
    LineSteps pending{};
    const LineRamp* pendingRamp = nullptr;
    for (int i = 0; i < count; ++i) {
        LineSteps next;
        if (!setUp(lines[i].x0, lines[i].y0, lines[i].x1, lines[i].y1, next)) continue;
        if (pendingRamp) draw(target, pending, *pendingRamp);
        pending = next;
        pendingRamp = lines[i].ramp;
    }
    if (pendingRamp) draw(target, pending, *pendingRamp);
}

void drawAntialiasedLine(const RenderTarget& target, float x0, float y0, float x1, float y1, const LineRamp& ramp) {
    LineSteps line;
    if (setUp(x0, y0, x1, y1, line)) draw(target, line, ramp);
}

void drawAntialiasedLine(const RenderTarget& target, float x0, float y0, float x1, float y1, const Pixel* ramp) {
    drawAntialiasedLine(target, x0, y0, x1, y1, lineRampOf(ramp));
}
