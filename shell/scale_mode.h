// How the 320x240 picture is scaled onto the window or the screen.
#pragma once
#include <optional>
#include <string_view>

enum class ScaleMode {
    // The largest 4:3 area that fits: a whole-multiple nearest-neighbour
    // prescale, then a linear downscale, so that every pixel is as wide as
    // its neighbours and only their edges blend.
    SharpBilinear,
    // Whole multiples only, black bars around.
    Integer,
    // The largest 4:3 area, nearest neighbour (pixels one column apart in width).
    Nearest,
};

// "sharp", "integer" or "nearest"; nothing for another name.
std::optional<ScaleMode> scaleModeNamed(std::string_view name);
const char* scaleModeName(ScaleMode mode);
