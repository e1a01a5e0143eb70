// How the console's picture reaches the window: through the GPU (SDL's
// renderer, OpenGL where there is a driver for it), or scaled on the CPU into
// the window's own surface, which needs no OpenGL at all.
#pragma once
#include <optional>
#include <string_view>

enum class PresentPath {
    // The surface where OpenGL would be a software rasterizer (or is not
    // safe to start), the GPU otherwise.
    Automatic,
    Gpu,
    Surface,
};

// "gpu" or "surface"; nothing for another name.
std::optional<PresentPath> presentPathNamed(std::string_view name);
