// The line drawer's clip and set-up: where an antialiased line starts and
// ends along its major axis and how it steps across, in 16.16. The drawer
// and the tests' pixel-by-pixel reference both start from these.
#pragma once
#include <cstdint>

struct LineSteps {
    bool yMajor;             // steps down the rows; otherwise along the columns
    std::int32_t a0, b0;     // the first end: major and minor position
    std::int32_t a1, b1;     // the last end, a1 >= a0
    std::int32_t slope;      // minor change per major step
};

// The line from (x0, y0) to (x1, y1) clipped against the window; false for
// a line the drawer refuses: not finite, level or upright, beyond one edge,
// or under a pixel long along its major axis after the clip.
bool lineSteps(float x0, float y0, float x1, float y1, LineSteps& steps);

// An end's major position rounded with exact halves going down, as 16.16.
inline std::int32_t endMajor(std::int32_t a) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(a) + 0x7FFFu) & 0xFFFF0000u);
}
// How much of the pixel at each end the line covers along its major axis.
inline std::uint32_t firstEndGap(std::int32_t a0) {
    return 0xFFFFu - ((static_cast<std::uint32_t>(a0) + 0x7FFFu) & 0xFFFFu);
}
inline std::uint32_t lastEndGap(std::int32_t a1) { return (static_cast<std::uint32_t>(a1) - 0x7FFFu) & 0xFFFFu; }
