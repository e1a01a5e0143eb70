// The show's one pseudo-random source: the particle clouds take their layout
// from it at start-up and the large cloud's background its flicker every
// frame. Each show starts it afresh, so every run draws the same frames.
#pragma once
#include <cstdint>

struct RandomSource {
    std::uint32_t state = 1;  // 1 at start, never reseeded

    // x := x * 214013 + 2531011; returns bits 16-30 of x, 0 .. 32767.
    std::int32_t next() {
        state = state * 214013u + 2531011u;
        return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
    }
};
