// FNV-1a over four bytes a pixel, lowest first, folded into fewer multiplies.
// Multiplication modulo 2^64 is associative, so these give the byte-wise value:
// - the top byte is always zero, and xor with zero changes nothing, so the last
//   two steps of a pixel are one multiply by P^2;
// - a black pixel is four plain steps, one multiply by P^4, and a run of n black
//   pixels one multiply by P^(4n), made from the powers P^(4 * 2^k) of n's bits;
//   a group of pictures folds only runs of eight, aligned, and lets the black
//   pixels between coloured ones take the three steps, which give P^4 as well.
#include "tools/frame_hash.h"

#include <cinttypes>
#include <cstdio>

#include <array>

namespace {

constexpr std::uint64_t kPrime2 = kFnvPrime * kFnvPrime;
constexpr std::size_t kPowerBits = 8 * sizeof(std::size_t);

// kBlackPowers[k] = P^(4 * 2^k): the factor of a run of 2^k black pixels.
constexpr std::array<std::uint64_t, kPowerBits> kBlackPowers = [] {
    std::array<std::uint64_t, kPowerBits> powers{};
    std::uint64_t p = kPrime2 * kPrime2;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= p;
    }
    return powers;
}();

constexpr std::size_t kBlackRun = 8;  // pixels tested at once while a run lasts

inline bool isBlack(Pixel pixel) { return (pixel & 0x00FFFFFFu) == 0; }

inline bool blackRun(const Pixel* pixels) {
    std::uint32_t any = 0;
    for (std::size_t i = 0; i < kBlackRun; ++i) any |= pixels[i];
    return (any & 0x00FFFFFFu) == 0;
}

// P^(4n), with one multiply for each bit set in n.
inline std::uint64_t blackFactor(std::size_t n) {
    std::uint64_t factor = 1;
    for (std::size_t k = 0; n != 0; ++k, n >>= 1)
        if (n & 1u) factor *= kBlackPowers[k];
    return factor;
}

// The three steps of a pixel that is not black; the fourth, the zero top byte,
// is folded into the last multiply.
inline std::uint64_t hashColoured(std::uint64_t hash, std::uint32_t value) {
    hash = (hash ^ (value & 0xFFu)) * kFnvPrime;
    hash = (hash ^ ((value >> 8) & 0xFFu)) * kFnvPrime;
    return (hash ^ ((value >> 16) & 0xFFu)) * kPrime2;
}

}  // namespace

std::uint64_t hashPicture(const Pixel* pixels, std::size_t count) {
    std::uint64_t hash = kFnvOffsetBasis;
    std::size_t i = 0;
    while (i < count) {
        if (!isBlack(pixels[i])) {
            hash = hashColoured(hash, pixels[i]);
            ++i;
            continue;
        }
        // A run of black pixels from i up to (not including) end.
        std::size_t end = i + 1;
        while (end + kBlackRun <= count && blackRun(pixels + end)) end += kBlackRun;
        while (end < count && isBlack(pixels[end])) ++end;
        hash *= blackFactor(end - i);
        i = end;
    }
    return hash;
}

namespace {

// The chains of the pictures share no value, so the processor runs their
// multiplies side by side; each chain alone waits on its own multiplies.
template <std::size_t kN>
void hashGroup(const Pixel* const* pictures, std::size_t count, std::uint64_t* hashes) {
    std::uint64_t h[kN];
    for (std::size_t k = 0; k < kN; ++k) h[k] = kFnvOffsetBasis;
    std::size_t i = 0;
    for (; i + kBlackRun <= count; i += kBlackRun) {
        // Pixel by pixel across the pictures, so that the steps of every chain
        // are in flight together; a chunk that is all black is one multiply.
        bool black[kN];
        for (std::size_t k = 0; k < kN; ++k) black[k] = blackRun(pictures[k] + i);
        for (std::size_t j = 0; j < kBlackRun; ++j)
            for (std::size_t k = 0; k < kN; ++k)
                if (!black[k]) h[k] = hashColoured(h[k], pictures[k][i + j]);
        for (std::size_t k = 0; k < kN; ++k)
            if (black[k]) h[k] *= kBlackPowers[3];  // P^32
    }
    for (; i < count; ++i)
        for (std::size_t k = 0; k < kN; ++k) h[k] = hashColoured(h[k], pictures[k][i]);
    for (std::size_t k = 0; k < kN; ++k) hashes[k] = h[k];
}

}  // namespace

void hashPictureGroup(const Pixel* const* pictures, std::size_t n, std::size_t count, std::uint64_t* hashes) {
    switch (n) {
        case 1: hashes[0] = hashPicture(pictures[0], count); break;
        case 2: hashGroup<2>(pictures, count, hashes); break;
        case 3: hashGroup<3>(pictures, count, hashes); break;
        case 4: hashGroup<4>(pictures, count, hashes); break;
        default: break;
    }
    static_assert(kHashGroup == 4, "hashPictureGroup handles groups of up to four");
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

void formatHashLine(char* out, std::size_t size, const HashLineFrame& frame, std::uint64_t hash) {
    std::snprintf(out, size, "%" PRIu64 " %" PRIu32 " %" PRIu32 " %" PRId32 " %.9g %016" PRIx64, frame.index,
                  frame.position, frame.row, frame.scene, static_cast<double>(frame.t), hash);
}
