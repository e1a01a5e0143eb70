// Packed pixel arithmetic. Every effect mixes pixels with these few word
// operations, and their quirks (dropped low bits, lanes kept apart inside one
// word) show in every frame, so each is exact to the bit.
#pragma once
#include <cstdint>
#include <cstring>

#include "raster/bit_cast.h"
#include "raster/loop_forms.h"
#include "raster/pixel.h"

// Saturating add of two pixels. Blue keeps its low bit; green and red lose
// theirs before the add, and the carry out of the channel below is ORed into
// that bit. A saturated channel becomes 0xFE or 0xFF; a red carry sets bit 24.
inline Pixel addSaturate(Pixel a, Pixel b) {
    const std::uint32_t c = (a & 0xFEFEFEFFu) + (b & 0xFEFEFEFFu);
    const std::uint32_t m = c & 0x01010100u;
    return c | (m - (m >> 7));
}

// addSaturate of two pairs of pixels at once, each pair in one 64-bit word
// (the first pixel in the low half). The same bits as two addSaturate calls
// for pixels whose bits 25 to 31 are clear, as everything here writes them:
// nothing then carries out of a half, and the channel carries stay inside it.
inline std::uint64_t addSaturatePair(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kKept = 0xFEFEFEFFFEFEFEFFull, kCarries = 0x0101010001010100ull;
    const std::uint64_t c = (a & kKept) + (b & kKept);
    const std::uint64_t m = c & kCarries;
    return c | (m - (m >> 7));
}

// Four pixels side by side, one to a lane of a compiler vector, and two for
// runs too short for four; loaded and stored at any alignment.
using PixelQuad = std::uint32_t __attribute__((vector_size(16)));
using PixelPair = std::uint32_t __attribute__((vector_size(8)));

inline PixelQuad loadPixels(const Pixel* p) {
    PixelQuad q;
    std::memcpy(&q, p, sizeof q);
    return q;
}
inline void storePixels(Pixel* p, PixelQuad q) { std::memcpy(p, &q, sizeof q); }
inline PixelPair loadPair(const Pixel* p) {
    PixelPair q;
    std::memcpy(&q, p, sizeof q);
    return q;
}
inline void storePair(Pixel* p, PixelPair q) { std::memcpy(p, &q, sizeof q); }

// addSaturate lane by lane, of four (or two) pairs of pixels: each lane is
// one pixel, and the formula keeps every carry inside its lane.
template <class Lanes>
inline Lanes addSaturateQuad(Lanes a, Lanes b) {
    const Lanes c = (a & 0xFEFEFEFFu) + (b & 0xFEFEFEFFu);
    const Lanes m = c & 0x01010100u;
    return c | (m - (m >> 7));
}

// Moves from a towards b by w/256 (w in 0..256), per channel
// a + floor((b - a) * w / 256), in two lanes of one word each.
inline Pixel blendPixel(Pixel a, Pixel b, std::uint32_t w) {
    std::uint32_t rb = (((b & 0xFF00FFu) - (a & 0xFF00FFu)) * w) >> 8;
    rb = (rb + (a & 0xFF00FFu)) & 0xFF00FFu;
    std::uint32_t g = (((b & 0x00FF00u) - (a & 0x00FF00u)) * w) >> 8;
    g = (g + (a & 0x00FF00u)) & 0x00FF00u;
    return rb | g;
}

// Half of each channel of a plus half of each channel of b, each rounded down.
inline Pixel averagePixel(Pixel a, Pixel b) {
    return ((a >> 1) & 0x7F7F7F7Fu) + ((b >> 1) & 0x7F7F7F7Fu);
}

inline Pixel halvePixel(Pixel p) { return (p >> 1) & 0x7F7F7F7Fu; }

// k/16 exactly, for the four bits below the integer part of a 16.16 value.
inline double sixteenths(std::uint32_t k) { return static_cast<double>(k) * 0.0625; }

namespace pixel_detail {
// The three channels packed into one double, 16 or more bits apart above a bias
// of 1.5 * 2^52, so that every sum lands on an integer.
inline double packLanes(Pixel p) {
    const std::uint64_t hi = (p & 0x00FF00u) | 0x43380000u;
    const std::uint64_t lo = p & 0xFF00FFu;
    return bitCast<double>((hi << 32) | lo);
}
// The pixel back out of a packed double: red and blue from the low word, green from the high.
inline Pixel unpackLanes(double v) {
    const std::uint64_t bits = bitCast<std::uint64_t>(v);
    return (static_cast<std::uint32_t>(bits) & 0xFF00FFu) |
           (static_cast<std::uint32_t>(bits >> 32) & 0x00FF00u);
}
}  // namespace pixel_detail

// Bilinear mix of four pixels with weights that are whole sixteenths (wy
// towards the bottom row, wx towards the right column). Red and green come out
// as the floor of the true value; blue is rounded to nearest after each step.
inline Pixel bilerpPixel(Pixel topLeft, Pixel bottomLeft, Pixel topRight, Pixel bottomRight,
                         double wy, double wx) {
    using pixel_detail::packLanes;
    const double tl = packLanes(topLeft), bl = packLanes(bottomLeft);
    const double tr = packLanes(topRight), br = packLanes(bottomRight);
    const double left = tl + (bl - tl) * wy;
    const double right = tr + (br - tr) * wy;
    return pixel_detail::unpackLanes(left + (right - left) * wx);
}
