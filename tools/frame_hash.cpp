// FNV-1a over four bytes a pixel, lowest first, folded into fewer multiplies.
// Multiplication modulo 2^64 is associative, so these give the byte-wise value:
// - the top byte is always zero, and xor with zero changes nothing, so the last
//   two steps of a pixel are one multiply by P^2;
// - a black pixel is four plain steps, one multiply by P^4, and a run of eight
//   black pixels one multiply by P^32.
#include "tools/frame_hash.h"

namespace {

constexpr std::uint64_t kPrime2 = kFnvPrime * kFnvPrime;
constexpr std::uint64_t kPrime4 = kPrime2 * kPrime2;
constexpr std::uint64_t kPrime32 = [] {
    std::uint64_t p = kPrime4;
    for (int i = 0; i < 3; ++i) p *= p;  // P^8, P^16, P^32
    return p;
}();
constexpr std::size_t kBlackRun = 8;

inline std::uint64_t hashPixel(std::uint64_t hash, Pixel pixel) {
    const std::uint32_t value = pixel & 0x00FFFFFFu;
    if (value == 0) return hash * kPrime4;
    hash = (hash ^ (value & 0xFFu)) * kFnvPrime;
    hash = (hash ^ ((value >> 8) & 0xFFu)) * kFnvPrime;
    return (hash ^ (value >> 16)) * kPrime2;
}

inline bool blackRun(const Pixel* pixels) {
    std::uint32_t any = 0;
    for (std::size_t i = 0; i < kBlackRun; ++i) any |= pixels[i];
    return (any & 0x00FFFFFFu) == 0;
}

}  // namespace

std::uint64_t hashPicture(const Pixel* pixels, std::size_t count) {
    std::uint64_t hash = kFnvOffsetBasis;
    std::size_t i = 0;
    for (; i + kBlackRun <= count; i += kBlackRun) {
        if (blackRun(pixels + i)) {
            hash *= kPrime32;
            continue;
        }
        for (std::size_t j = 0; j < kBlackRun; ++j) hash = hashPixel(hash, pixels[i + j]);
    }
    for (; i < count; ++i) hash = hashPixel(hash, pixels[i]);
    return hash;
}

std::uint64_t hashPictureBytewise(const Pixel* pixels, std::size_t count) {
    std::uint64_t hash = kFnvOffsetBasis;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t value = pixels[i] & 0x00FFFFFFu;
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xFFu;
            hash *= kFnvPrime;
        }
    }
    return hash;
}
