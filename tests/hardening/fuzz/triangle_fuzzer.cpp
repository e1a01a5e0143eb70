// A libFuzzer target for the triangle path and the line drawer: the input's
// bytes become the raw float fields of three corners (so every NaN, infinity
// and denormal is reachable), their outcodes, the filler and a line, drawn
// into a frame and a depth buffer of the same wide pitch inside canary
// borders. A write outside the band (one row beyond it for the line), or into
// the depth buffer outside the band, stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <vector>

#include "raster/frame_layout.h"
#include "raster3d/raster_interface.h"

namespace {

constexpr int kWidePitch = kFrameWidth + 16;
constexpr float kDepthCanary = -12345.0f;
constexpr int kLineGuard = 2 * kFrameWidth;
constexpr int kGuardRows = 4;
// The line drawer may write one row beyond the band at either end.
constexpr long kLineFirst = (kBandTop - 1) * kFrameWidth;
constexpr long kLineEnd = (kBandBottom + 2) * kFrameWidth;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint32_t word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | (at_ < size_ ? data_[at_++] : 0u);
        return w;
    }
    float real() {
        const std::uint32_t w = word();
        float f;
        std::memcpy(&f, &w, sizeof f);
        return f;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr Pixel kCanary = 0x00A5A5A5u;

// The checks run on every input: kept out of the coverage the search follows.
#define NOT_SEARCHED __attribute__((no_sanitize("coverage")))

struct World {
    // The frame inside canary rows and columns; the band holds mid greys.
    std::vector<Pixel> frame = std::vector<Pixel>(kWidePitch * (kFrameHeight + 2 * kGuardRows), kCanary);
    std::vector<float> depth = std::vector<float>(kWidePitch * (kFrameHeight + 2 * kGuardRows), kDepthCanary);
    std::vector<Pixel> lineFrame = std::vector<Pixel>(kFramePixels + 2 * kLineGuard, kCanary);
    Texture256 texture{}, envMap{};
    Pixel ramp[64];

    World() {
        for (int i = 0; i < 256 * 256; ++i) {
            texture.texels[i] = static_cast<Pixel>(i * 2654435761u) & 0x00FFFFFFu;
            envMap.texels[i] = static_cast<Pixel>(i * 40503u) & 0x00FFFFFFu;
        }
        for (int i = 0; i < 64; ++i) ramp[i] = 0x010101u * static_cast<Pixel>(i + 1);
    }

    RenderTarget target() {
        return {frame.data() + kGuardRows * kWidePitch, depth.data() + kGuardRows * kWidePitch, kWidePitch, 0.0f};
    }
    RenderTarget lineTarget() { return {lineFrame.data() + kLineGuard, nullptr, kFrameWidth, 0.0f}; }

    // Band pixels and depths back to the start; true when every canary is intact.
    NOT_SEARCHED bool checkAndReset(long lineFirst, long lineEnd) {
        bool intact = true;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const long row = static_cast<long>(i) / kWidePitch - kGuardRows;
            const long column = static_cast<long>(i) % kWidePitch;
            if (row >= kBandTop && row < kBandBottom && column < kFrameWidth) {
                frame[i] = 0x00404040u;
                depth[i] = 0.0f;
            } else if (frame[i] != kCanary || !(depth[i] == kDepthCanary)) {
                intact = false;
            }
        }
        for (std::size_t i = 0; i < lineFrame.size(); ++i) {
            const long k = static_cast<long>(i) - kLineGuard;
            if (k >= lineFirst && k < lineEnd) {
                lineFrame[i] = 0;
            } else if (lineFrame[i] != kCanary) {
                intact = false;
            }
        }
        return intact;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    static bool ready = world.checkAndReset(kLineFirst, kLineEnd);
    (void)ready;
    Input in(data, size);

    RasterFace face{};
    Vec3 view[3];
    int n = 0;
    for (RasterCorner* v : {&face.a, &face.b, &face.c}) {
        v->x = in.real();
        v->y = in.real();
        v->depth = in.real();
        v->invDepth = in.real();
        for (float& q : v->coords) q = in.real();
        view[n++] = {in.real(), in.real(), in.real()};
        v->outcode = in.word() & 15u;
    }
    // The flat colours as the draw modes form them, from the view positions.
    const float facing = facingRatio(view[0], view[1], view[2]);
    const RenderTarget target = world.target();
    switch (in.word() & 3u) {
        case 0: fillGlow(face, target, glowColour(facing)); break;
        case 1: fillSolid(face, target, solidColour(facing, 0x563610u)); break;
        case 2: fillLightMapped(face, target, world.envMap); break;
        default: fillTexturedEnv(face, target, world.texture, world.envMap); break;
    }
    // The line drawer writes a plain 320-wide frame.
    const float x0 = in.real(), y0 = in.real(), x1 = in.real(), y1 = in.real();
    drawAntialiasedLine(world.lineTarget(), x0, y0, x1, y1, world.ramp);

    if (!world.checkAndReset(kLineFirst, kLineEnd)) {
        std::fprintf(stderr, "a write outside the band: corners (%g, %g) (%g, %g) (%g, %g), line (%g, %g) to (%g, %g)\n",
                     face.a.x, face.a.y, face.b.x, face.b.y, face.c.x, face.c.y, x0, y0, x1, y1);
        std::abort();
    }
    return 0;
}
