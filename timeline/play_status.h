// The player's status record: a row of 32-bit fields. The show reads the first
// (the order position) and the third (the row in the pattern).
#pragma once
#include <cstdint>

struct PlayStatus {
    std::uint32_t position = 0;
    std::uint32_t pattern = 0;
    std::uint32_t row = 0;
    std::uint32_t syncInfo = 0;
    std::uint32_t songLoopCount = 0;
};
