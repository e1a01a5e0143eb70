// The five ramp sets of the wire overlays and the helix chain.
#include "render3d/shade_ramps.h"

#include "raster/pixel_ops.h"

void fillShadeRamp(Pixel* ramp, Pixel colour) {
    const std::uint32_t red = (colour >> 16) & 0xFFu;
    const std::uint32_t green = (colour >> 8) & 0xFFu;
    const std::uint32_t blue = colour & 0xFFu;
    for (int i = 0; i < 64; ++i) {
        const double f = (i + 1) * 0.015625;
        // f <= 1 and the channels are bytes: every product fits and truncates safely.
        const auto r = static_cast<std::uint32_t>(f * red);
        const auto g = static_cast<std::uint32_t>(f * green);
        const auto b = static_cast<std::uint32_t>(f * blue);
        ramp[i] = ((r << 16) | (g << 8) | b) & 0xFEFEFEFFu;
    }
}

void buildShadeRamps(ShadeRamps& ramps) {
    struct RampBase {
        ShadeRampSet* set;
        Pixel base;
    };
    const RampBase bases[5] = {
        {&ramps.teal, 0x001828u}, {&ramps.navy, 0x000613u}, {&ramps.amber, 0x281800u},
        {&ramps.umber, 0x130600u}, {&ramps.azure, 0x103656u},
    };
    for (int r = 0; r < 64; ++r) {
        const auto darkening = static_cast<std::uint32_t>(r * 3.984375);
        for (const RampBase& b : bases)
            fillShadeRamp(b.set->entries + 64 * r, blendPixel(b.base, 0u, darkening));
    }
}
