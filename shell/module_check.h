// Whether an XM file holds everything its headers declare. Module players
// load a cut-off XM without complaint, with its last patterns empty and its
// samples silent, so a truncated download would play out of step with the
// show; the show's players refuse such a file with this check instead. Files
// that are not XM are left to the player to judge.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Empty when the file is whole or not an XM; else where it ends too soon,
// for example "it ends inside pattern 3".
inline std::string xmTruncation(const std::vector<char>& bytes) {
    static constexpr char kId[] = "Extended Module: ";
    constexpr std::size_t kIdLength = sizeof kId - 1;
    constexpr std::uint64_t kHeaderSizeAt = 60;    // counted from here
    constexpr std::uint64_t kPatternHeaderBytes = 9;
    constexpr std::uint64_t kSampleHeaderBytes = 40;  // what readers assume
    const std::uint64_t size = bytes.size();
    if (size < kIdLength || std::memcmp(bytes.data(), kId, kIdLength) != 0) return {};

    // Little-endian fields; callers make sure the bytes are there.
    const auto word = [&](std::uint64_t at) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const auto dword = [&](std::uint64_t at) { return word(at) | word(at + 2) << 16; };
    const auto has = [&](std::uint64_t at, std::uint64_t count) { return at + count <= size; };

    if (!has(kHeaderSizeAt, 4)) return "it ends inside its header";
    std::uint64_t at = kHeaderSizeAt + dword(kHeaderSizeAt);
    if (!has(kHeaderSizeAt, 16) || at > size) return "it ends inside its header";
    const std::uint64_t patterns = word(70), instruments = word(72);

    for (std::uint64_t p = 0; p < patterns; ++p) {
        if (!has(at, kPatternHeaderBytes)) return "it ends inside pattern " + std::to_string(p);
        at += dword(at) + word(at + 7);
        if (at > size) return "it ends inside pattern " + std::to_string(p);
    }
    for (std::uint64_t i = 1; i <= instruments; ++i) {
        const std::string instrument = "instrument " + std::to_string(i);
        if (!has(at, 29)) return "it ends inside " + instrument;
        const std::uint64_t headerBytes = dword(at), samples = word(at + 27);
        at += headerBytes;
        if (at > size) return "it ends inside " + instrument;
        std::uint64_t sampleBytes = 0;
        for (std::uint64_t s = 0; s < samples; ++s, at += kSampleHeaderBytes) {
            if (!has(at, kSampleHeaderBytes)) return "it ends inside the sample headers of " + instrument;
            sampleBytes += dword(at);
        }
        at += sampleBytes;
        if (at > size) return "it ends inside the samples of " + instrument;
    }
    return {};
}
