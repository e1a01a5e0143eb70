// Pixel: one 32-bit word 0x00RRGGBB (blue in bits 0-7, green 8-15, red 16-23).
#pragma once
#include <cstdint>

using Pixel = std::uint32_t;
