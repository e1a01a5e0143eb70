// A libFuzzer target for the triangle path and the line drawer: the input's
// bytes become the raw float fields of three corners (so every NaN, infinity
// and denormal is reachable), their outcodes, the filler and a line, drawn
// into a frame and a depth buffer inside canary borders. A write outside the
// band (one row beyond it for the line), or into the depth buffer outside
// the band, stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <vector>

#include "raster/frame_layout.h"
#include "raster3d/fillers.h"
#include "raster3d/line_drawer.h"

namespace {

constexpr int kWidePitch = kFrameWidth + 16;
constexpr float kDepthCanary = -12345.0f;
constexpr int kDepthGuard = 2 * kFrameWidth;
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
    std::vector<float> depth = std::vector<float>(kFramePixels + 2 * kDepthGuard, kDepthCanary);
    std::vector<Pixel> lineFrame = std::vector<Pixel>(kFramePixels + 2 * kDepthGuard, kCanary);
    Texture256 texture{}, envMap{};
    Pixel ramp[64];

    World() {
        for (int i = 0; i < 256 * 256; ++i) {
            texture.texels[i] = static_cast<Pixel>(i * 2654435761u) & 0x00FFFFFFu;
            envMap.texels[i] = static_cast<Pixel>(i * 40503u) & 0x00FFFFFFu;
        }
        for (int i = 0; i < 64; ++i) ramp[i] = 0x010101u * static_cast<Pixel>(i + 1);
        depthBuffer.values = depth.data() + kDepthGuard;
    }

    Pixel* surface() { return frame.data() + kGuardRows * kWidePitch; }
    Pixel* lineSurface() { return lineFrame.data() + kDepthGuard; }

    // Band pixels and depths back to the start; true when every canary is intact.
    NOT_SEARCHED bool checkAndReset(long lineFirst, long lineEnd) {
        bool intact = true;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const long row = static_cast<long>(i) / kWidePitch - kGuardRows;
            const long column = static_cast<long>(i) % kWidePitch;
            if (row >= kBandTop && row < kBandBottom && column < kFrameWidth) {
                frame[i] = 0x00404040u;
            } else if (frame[i] != kCanary) {
                intact = false;
            }
        }
        for (std::size_t i = 0; i < depth.size(); ++i) {
            const long k = static_cast<long>(i) - kDepthGuard;
            if (k >= kBandOffset && k < kBandOffset + kBandPixels) {
                depth[i] = 0.0f;
            } else if (!(depth[i] == kDepthCanary)) {
                intact = false;
            }
        }
        for (std::size_t i = 0; i < lineFrame.size(); ++i) {
            const long k = static_cast<long>(i) - kDepthGuard;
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
    depthBuffer.bias = 0.0f;

    Vertex corners[3]{};
    for (Vertex& v : corners) {
        v.screenX = in.real();
        v.screenY = in.real();
        v.depth = in.real();
        v.invDepth = in.real();
        v.u = in.real();
        v.v = in.real();
        v.view = {in.real(), in.real(), in.real()};
        v.viewNormal = {in.real(), in.real(), in.real()};
        v.outcode = in.word() & 15u;
    }
    Face face{};
    face.a = &corners[0];
    face.b = &corners[1];
    face.c = &corners[2];
    Pixel* pixels = world.surface();
    switch (in.word() & 3u) {
        case 0: fillGlow(face, pixels, kWidePitch); break;
        case 1: fillSolid(face, pixels, kWidePitch, 0x563610u); break;
        case 2: fillLightMapped(face, pixels, kWidePitch, world.envMap); break;
        default: fillTexturedEnv(face, pixels, kWidePitch, world.texture, world.envMap); break;
    }
    // The line drawer writes a plain 320-wide frame.
    const float x0 = in.real(), y0 = in.real(), x1 = in.real(), y1 = in.real();
    drawAntialiasedLine(x0, y0, x1, y1, world.lineSurface(), world.ramp);

    if (!world.checkAndReset(kLineFirst, kLineEnd)) {
        std::fprintf(stderr, "a write outside the band: corners (%g, %g) (%g, %g) (%g, %g), line (%g, %g) to (%g, %g)\n",
                     corners[0].screenX, corners[0].screenY, corners[1].screenX, corners[1].screenY,
                     corners[2].screenX, corners[2].screenY, x0, y0, x1, y1);
        std::abort();
    }
    return 0;
}
