// A canonical 44-byte RIFF header, then the samples, written byte by byte in
// little-endian order whatever the machine.
#include "tools/wav_writer.h"

#include <cstring>

#include "shell/render_settings.h"
#include "tools/capture_error.h"

namespace {

// A header with zero sizes goes out first, samples are appended while their bytes are counted, and
// finishing overwrites the header with the real sizes before committing the file. Appends
// therefore belong before finish.
constexpr std::uint32_t kChannels = 2;
constexpr std::uint32_t kBitsPerSample = 16;
constexpr std::uint32_t kBlockAlign = kChannels * kBitsPerSample / 8;  // bytes per stereo sample
// The RIFF size field counts the 36 header bytes after it plus the data, and that sum must fit in
// 32 bits.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;            // what the RIFF sizes can say

void put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void put32(unsigned char* at, std::uint32_t value) {
    put16(at, value & 0xFFFFu);
    put16(at + 2, value >> 16);
}

void header(unsigned char* h, std::uint32_t dataBytes) {
    const std::uint32_t rate = static_cast<std::uint32_t>(kMixRate);
    std::memcpy(h + 0, "RIFF", 4);
    // One second of music is 192000 data bytes, so this holds 192036.
    put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);  // size of the format chunk
    put16(h + 20, 1);   // integer PCM
    put16(h + 22, kChannels);
    put32(h + 24, rate);
    put32(h + 28, rate * kBlockAlign);
    put16(h + 32, kBlockAlign);
    put16(h + 34, kBitsPerSample);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::WavWriter(const std::string& path) : file_(path) {
    unsigned char h[44];
    header(h, 0);
    file_.write(h, sizeof h);
}

void WavWriter::append(const std::int16_t* samples, std::size_t frames) {
    const std::size_t bytes = frames * kBlockAlign;
    // Checked before anything is written, so the running count never passes the limit.
    if (dataBytes_ + bytes > kMaxDataBytes)
        throw CaptureError("cannot write " + file_.target() + ": too long for a WAV file");
    bytes_.resize(bytes);
    // The unsigned cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (std::size_t i = 0; i < 2 * frames; ++i) put16(&bytes_[2 * i], static_cast<std::uint16_t>(samples[i]));
    file_.write(bytes_.data(), bytes);
    dataBytes_ += bytes;
}

void WavWriter::finish() {
    unsigned char h[44];
    // The narrowing loses nothing, because append enforces the limit.
    header(h, static_cast<std::uint32_t>(dataBytes_));
    file_.writeAt(0, h, sizeof h);
    file_.commit();
}
