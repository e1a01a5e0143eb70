// The fast frame hash gives the byte-wise FNV-1a value for every picture:
// black runs that start and end anywhere, a set top byte, and lengths that
// are not a multiple of the run it folds.
#include <gtest/gtest.h>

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
        // Paired with its mirror image, which has other black runs.
        std::vector<Pixel> mirror(pixels.rbegin(), pixels.rend());
        const PicturePairHashes pair = hashPicturePair(pixels.data(), mirror.data(), count);
        EXPECT_EQ(pair.first, bytewise) << "trial " << trial;
        EXPECT_EQ(pair.second, hashPictureBytewise(mirror.data(), count)) << "trial " << trial;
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
    const PicturePairHashes pair = hashPicturePair(frame.data(), black.data(), frame.size());
    EXPECT_EQ(pair.first, bytewise);
    EXPECT_EQ(pair.second, hashPictureBytewise(black.data(), black.size()));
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
