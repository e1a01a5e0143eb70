// The description of a pixel the console is opened with.
#pragma once
#include <cstdint>

struct PixelFormat {
    int bits = 32;
    std::uint32_t redMask = 0xFF0000u;
    std::uint32_t greenMask = 0x00FF00u;
    std::uint32_t blueMask = 0x0000FFu;
    std::uint32_t alphaMask = 0u;

    bool operator==(const PixelFormat&) const = default;
};

// The show's one format: 0x00RRGGBB in 32 bits, no alpha.
inline constexpr PixelFormat kShowFormat{};
