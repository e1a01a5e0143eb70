/*
 * Turns an exact, case-sensitive name into a path; Automatic has none.
 */
#include "shell/present_path.h"

std::optional<PresentPath> presentPathNamed(std::string_view name) {
    if (name == "gpu") return PresentPath::Gpu;
    if (name == "surface") return PresentPath::Surface;
    return std::nullopt;
}
