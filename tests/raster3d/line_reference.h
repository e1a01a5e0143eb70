// The line drawer's pixels worked out one at a time from its clip and set-up:
// each step's minor position from the first end and the number of steps
// taken, every pixel tested against the surface, the ramp read as it is. The
// drawer's untested stretches and prepared ramp are held to it.
#pragma once
#include <cstdint>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster3d/line_steps.h"
#include "raster3d/raster_interface.h"

inline void drawLineReference(const RenderTarget& target, float x0, float y0, float x1, float y1,
                              const Pixel* ramp) {
    LineSteps line;
    if (!lineSteps(x0, y0, x1, y1, line)) return;
    const auto add = [&](std::int64_t major, std::int64_t minor, int entry) {
        const std::int64_t column = line.yMajor ? minor : major, row = line.yMajor ? major : minor;
        if (column < 0 || column >= kFrameWidth || row < 0 || row >= kFrameHeight) return;
        Pixel& p = target.pixels[row * target.pitch + column];
        p = addSaturate(p, ramp[entry]);
    };
    // Both pixels of the step at major position c, minor position m, with
    // the weights 0 .. 63 of the one on the line and the one beside it.
    const auto step = [&](std::int64_t c, std::int32_t m, int onLine, int beside) {
        add(c, m >> 16, onLine);
        add(c, std::int64_t(m >> 16) + 1, beside);
    };
    const auto endWeight = [](std::uint32_t share, std::uint32_t gap) {
        return int(((std::uint64_t(share) * gap >> 16) * 63u) >> 16);
    };
    const auto end = [&](std::int32_t a, std::int32_t b, std::uint32_t gap) {
        const std::int32_t m = wrapAdd(b, fixMul(line.slope, endMajor(a) - a));
        const std::uint32_t f = std::uint32_t(m) & 0xFFFFu;
        step(endMajor(a) >> 16, m, endWeight(0xFFFFu - f, gap), endWeight(f, gap));
        return m;
    };
    const std::int32_t first = end(line.a0, line.b0, firstEndGap(line.a0));
    end(line.a1, line.b1, lastEndGap(line.a1));
    const std::int64_t c1 = endMajor(line.a0) >> 16, c2 = endMajor(line.a1) >> 16;
    for (std::int64_t c = c1 + 1; c < c2; ++c) {
        const std::uint32_t taken = std::uint32_t(line.slope) * std::uint32_t(c - c1);
        const std::int32_t m = static_cast<std::int32_t>(std::uint32_t(first) + taken);
        const int f6 = (m >> 10) & 63;
        step(c, m, 63 - f6, f6);
    }
}
