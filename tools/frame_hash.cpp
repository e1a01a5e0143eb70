// FNV-1a, one byte at a time, lowest byte of each pixel first.
#include "tools/frame_hash.h"

std::uint64_t hashPicture(const Pixel* pixels, std::size_t count) {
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
