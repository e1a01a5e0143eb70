// What the console shows of a composed surface: rows 31 to 208 copied through
// the letterbox into a 320x240 picture whose other rows stay as they are
// (black from the warm-up). Every front end that keeps its own picture (the
// capture tool, the page, the tests) copies it this way.
#pragma once
#include <cstddef>
#include <cstring>

#include "raster/frame_layout.h"
#include "raster/pixel.h"
#include "timeline/frame_surface.h"

inline void copyShownRows(const FrameSurface& surface, Pixel* picture) {
    const std::size_t offset = static_cast<std::size_t>(kShownTop) * kFrameWidth;
    const std::size_t count = static_cast<std::size_t>(kShownBottom - kShownTop) * kFrameWidth;
    std::memcpy(picture + offset, surface.pixels() + offset, count * sizeof(Pixel));
}
