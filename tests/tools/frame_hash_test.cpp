// The fast frame hash gives the byte-wise FNV-1a value for every picture:
// black runs that start and end anywhere, a set top byte, and lengths that
// are not a multiple of the run it folds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/frame_hash.h"

namespace {

std::uint64_t lcg(std::uint64_t& seed) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 33;
}

TEST(FrameHash, FoldedHashEqualsTheBytewiseDefinition) {
    std::uint64_t seed = 1;
    for (int trial = 0; trial < 200; ++trial) {
        const std::size_t count = lcg(seed) % 300;
        std::vector<Pixel> pixels(count);
        for (Pixel& p : pixels) {
            // Mostly black (sometimes with only the ignored top byte set), in runs.
            const std::uint64_t r = lcg(seed) % 8;
            p = r < 5 ? static_cast<Pixel>(r == 0 ? 0xFF000000u : 0u)
                      : static_cast<Pixel>(lcg(seed) * 2654435761u);
        }
        const std::uint64_t bytewise = hashPictureBytewise(pixels.data(), count);
        EXPECT_EQ(hashPicture(pixels.data(), count), bytewise) << "trial " << trial << ", " << count << " pixels";
        // Grouped with its mirror image and two rotations, which have other
        // black runs, in groups of every size.
        std::vector<Pixel> mirror(pixels.rbegin(), pixels.rend()), left(pixels), right(pixels);
        if (count > 0) {
            std::rotate(left.begin(), left.begin() + trial % count, left.end());
            std::rotate(right.begin(), right.begin() + (count - 1 - trial % count), right.end());
        }
        const std::vector<Pixel>* group[kHashGroup] = {&pixels, &mirror, &left, &right};
        const Pixel* pictures[kHashGroup];
        for (std::size_t k = 0; k < kHashGroup; ++k) pictures[k] = group[k]->data();
        for (std::size_t n = 1; n <= kHashGroup; ++n) {
            std::uint64_t hashes[kHashGroup] = {};
            hashPictureGroup(pictures, n, count, hashes);
            for (std::size_t k = 0; k < n; ++k)
                EXPECT_EQ(hashes[k], hashPictureBytewise(pictures[k], count))
                    << "trial " << trial << ", picture " << k << " of " << n;
        }
    }
}

TEST(FrameHash, LongBlackRunsAsInALetterboxedFrame) {
    // Black rows above and below a band, and runs of every length up to a row.
    std::vector<Pixel> frame(320 * 240, 0u);
    std::uint64_t seed = 7;
    for (std::size_t i = 31 * 320; i < 209 * 320; ++i)
        if (lcg(seed) % 16 == 0) frame[i] = static_cast<Pixel>(lcg(seed) | 1u);
    for (std::size_t i = 100 * 320; i < 101 * 320; ++i) frame[i] = 0u;
    const std::uint64_t bytewise = hashPictureBytewise(frame.data(), frame.size());
    EXPECT_EQ(hashPicture(frame.data(), frame.size()), bytewise);
    const std::vector<Pixel> black(frame.size(), 0u);
    const Pixel* pictures[kHashGroup] = {frame.data(), black.data(), black.data(), frame.data()};
    std::uint64_t hashes[kHashGroup];
    hashPictureGroup(pictures, kHashGroup, frame.size(), hashes);
    const std::uint64_t blackHash = hashPictureBytewise(black.data(), black.size());
    EXPECT_EQ(hashes[0], bytewise);
    EXPECT_EQ(hashes[1], blackHash);
    EXPECT_EQ(hashes[2], blackHash);
    EXPECT_EQ(hashes[3], bytewise);
}

TEST(FrameHash, KnownValues) {
    // No bytes give the offset basis; the ignored top byte changes nothing.
    EXPECT_EQ(hashPicture(nullptr, 0), kFnvOffsetBasis);
    const Pixel one = 1;
    EXPECT_EQ(hashPicture(&one, 1), hashPictureBytewise(&one, 1));
    const Pixel withTop = 0xAB000001u;
    EXPECT_EQ(hashPicture(&withTop, 1), hashPicture(&one, 1));
}

}  // namespace
