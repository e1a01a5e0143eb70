// Two running 16.16 map coordinates in one 64-bit word, stepped by one add.
//
// A texel reads only the low 8 bits of each integer part, and in wrapping
// arithmetic the low 24 bits of a sum depend only on the low 24 bits of its
// terms. So u keeps its low 24 bits in bits 40..63 of the word, where the
// carry out of it falls off the top, and v its low 24 bits in bits 0..23;
// bits 24..39 are a gap that catches v's carries. An add carries at most once
// into the gap, so a word that has taken fewer than 65536 adds since it was
// packed never lets v reach u; every walk here takes a few hundred at most.
#pragma once
#include <cstdint>

inline std::uint64_t packCoords(std::uint32_t u, std::uint32_t v) {
    return std::uint64_t(u) << 40 | (v & 0xFFFFFFu);
}

// The texel of a pair: row v, column u, so that the coordinates wrap around
// the map (-0.5 reads column 255).
inline std::uint32_t pairTexelIndex(std::uint64_t uv) {
    return std::uint32_t(uv >> 8 & 0xFF00u) | std::uint32_t(uv >> 56);
}
