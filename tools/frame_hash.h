// The fingerprint of a picture: 64-bit FNV-1a over its pixels in row-major
// order, each as the four little-endian bytes of its value with the top byte
// cleared, so that a stray saturation bit the display ignores does not count.
#pragma once
#include <cstddef>
#include <cstdint>

#include "raster/pixel.h"

inline constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
inline constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t hashPicture(const Pixel* pixels, std::size_t count);

// The hashes of up to kHashGroup pictures of the same size at once, faster
// than one after the other: hashes[k] is hashPicture(pictures[k], count), for
// k below n (1 <= n <= kHashGroup; nothing is written for other n).
inline constexpr std::size_t kHashGroup = 4;
void hashPictureGroup(const Pixel* const* pictures, std::size_t n, std::size_t count, std::uint64_t* hashes);

// What a --hash line says of a frame besides its picture's hash.
struct HashLineFrame {
    std::uint64_t index;
    std::uint32_t position, row;
    std::int32_t scene;
    float t;  // scene time
};

// The --hash line, without its newline: index, position, row, scene, scene
// time (%.9g) and the hash as 16 hex digits. Writes at most `size` bytes.
void formatHashLine(char* out, std::size_t size, const HashLineFrame& frame, std::uint64_t hash);

// The same value, one byte at a time as the definition reads: the reference
// that hashPicture is tested against.
std::uint64_t hashPictureBytewise(const Pixel* pixels, std::size_t count);
