// Writes the XM layout field by field: header, patterns, one instrument with
// one sample.
#include "test_module.h"

#include <cstdio>
#include <cstring>

namespace {

// Collects bytes in the little-endian order of the format: u16(0x0104) appends 04, then 01. text()
// fills up with spaces to a fixed width and cuts what is longer, so the fields after it keep their
// offsets.
class Bytes {
public:
    void u8(unsigned v) { data.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) { u8(v & 0xFFu); u8((v >> 8) & 0xFFu); }
    void u32(unsigned v) { u16(v & 0xFFFFu); u16((v >> 16) & 0xFFFFu); }
    void text(const char* s, std::size_t width) {
        const std::size_t n = std::strlen(s);
        for (std::size_t i = 0; i < width; ++i) u8(i < n ? static_cast<unsigned char>(s[i]) : ' ');
    }
    void zeros(std::size_t n) { data.insert(data.end(), n, 0); }
    std::vector<std::uint8_t> data;
};

constexpr int kChannels = 2;
constexpr int kSampleFrames = 32;

}  // namespace

std::vector<std::uint8_t> makeTestModule(const TestModule& m) {
    Bytes out;
    out.text("Extended Module: ", 17);
    out.text("tarn test", 20);
    out.u8(0x1A);
    out.text("FastTracker v2.00", 20);
    out.u16(0x0104);
    // Header size counted from this field on: 4 bytes, eight 16-bit values and 256 order entries,
    // 4 + 16 + 256 = 276.
    out.u32(276);
    out.u16(static_cast<unsigned>(m.orders));
    out.u16(0);  // restart position
    out.u16(kChannels);
    out.u16(static_cast<unsigned>(m.orders));
    out.u16(1);  // instruments
    out.u16(1);  // linear frequency table
    out.u16(static_cast<unsigned>(m.speed));
    out.u16(static_cast<unsigned>(m.bpm));
    // Order i plays pattern i, which the player tests rely on when they compare position and
    // pattern.
    for (int i = 0; i < 256; ++i) out.u8(i < m.orders ? static_cast<unsigned>(i) : 0u);

    for (int p = 0; p < m.orders; ++p) {
        Bytes cells;
        for (int row = 0; row < m.rows; ++row) {
            if (row == 0) {
                cells.u8(0x83);  // note and instrument follow
                cells.u8(49);    // FT2 C-4
                cells.u8(1);
            } else {
                // A packed cell with no field following, so it is empty.
                cells.u8(0x80);
            }
            for (int c = 1; c < kChannels; ++c) cells.u8(0x80);
        }
        // Pattern header length: 4 + 1 + 2 + 2 bytes.
        out.u32(9);
        out.u8(0);
        out.u16(static_cast<unsigned>(m.rows));
        out.u16(static_cast<unsigned>(cells.data.size()));
        out.data.insert(out.data.end(), cells.data.begin(), cells.data.end());
    }

    // Instrument header length, from this field through the 22 zeros before the sample header;
    // change it with any field between.
    out.u32(263);
    out.text("square", 22);
    out.u8(0);
    out.u16(1);
    out.u32(40);
    out.zeros(96 + 48 + 48);  // note map, envelopes
    out.zeros(14);            // point counts .. auto-vibrato rate: envelopes off
    out.u16(0);               // fadeout
    out.zeros(22);
    out.u32(kSampleFrames);   // length in bytes (8-bit)
    out.u32(0);
    out.u32(kSampleFrames);   // forward loop over the whole wave
    out.u8(32);               // volume
    out.u8(0);                // finetune
    out.u8(1);                // forward loop, 8-bit
    out.u8(128);
    out.u8(0);                // relative note
    out.u8(0);
    out.text("square", 22);
    int previous = 0;
    for (int i = 0; i < kSampleFrames; ++i) {
        const int value = i < kSampleFrames / 2 ? 64 : -64;
        // Samples are stored as differences. The wave gives 64 first, then zeros, and at frame 16
        // -64 - 64 = -128, stored as 0x80.
        out.u8(static_cast<unsigned>(value - previous) & 0xFFu);
        previous = value;
    }
    return out.data;
}

bool writeTestModule(const std::string& path, const TestModule& module) {
    const std::vector<std::uint8_t> bytes = makeTestModule(module);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(file) == 0 && written;
}
