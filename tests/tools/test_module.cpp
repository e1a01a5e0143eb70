// Bytes of the test module, laid out field by field (XM version 0x0104).
#include "test_module.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

class Bytes {
public:
    void u8(unsigned value) { data.push_back(static_cast<char>(value & 0xFFu)); }
    void u16(unsigned value) { u8(value); u8(value >> 8); }
    void u32(unsigned value) { u16(value & 0xFFFFu); u16(value >> 16); }
    void text(const std::string& s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) u8(i < s.size() ? static_cast<unsigned char>(s[i]) : ' ');
    }
    void zeros(std::size_t n) { data.append(n, '\0'); }
    std::string data;
};

constexpr unsigned kOrders = 20;
constexpr unsigned kRows = 64;
constexpr unsigned kChannels = 2;
constexpr unsigned kWaveFrames = 32;

}  // namespace

bool writeTestModule(const std::string& path) {
    Bytes b;
    b.text("Extended Module: ", 17);
    b.text("capture test", 20);
    b.u8(0x1A);
    b.text("FastTracker v2.00", 20);
    b.u16(0x0104);
    b.u32(276);        // header size, counted from here
    b.u16(kOrders);    // song length
    b.u16(0);          // restart position
    b.u16(kChannels);
    b.u16(1);          // patterns
    b.u16(1);          // instruments
    b.u16(1);          // linear frequency table
    b.u16(2);          // speed: ticks per row
    b.u16(250);        // BPM
    b.zeros(256);      // every order plays pattern 0

    // Pattern 0: note 49 with instrument 1 on channel 0, row 0; all else empty.
    b.u32(9);
    b.u8(0);
    b.u16(kRows);
    b.u16(3 + 1 + (kRows - 1) * kChannels);
    b.u8(0x83);
    b.u8(49);
    b.u8(1);
    b.u8(0x80);
    for (unsigned cell = 0; cell < (kRows - 1) * kChannels; ++cell) b.u8(0x80);

    // Instrument 1: one sample, no envelopes.
    b.u32(263);
    b.text("square", 22);
    b.u8(0);
    b.u16(1);
    b.u32(40);
    b.zeros(96 + 48 + 48);  // note map, volume and panning envelopes
    b.zeros(16);            // point counts, sustain and loop points, types, vibrato, fadeout
    b.zeros(22);
    // Its sample: 8-bit, looped forward over the whole square wave.
    b.u32(kWaveFrames);
    b.u32(0);
    b.u32(kWaveFrames);
    b.u8(48);   // volume
    b.u8(0);    // finetune
    b.u8(1);    // forward loop
    b.u8(128);  // centre
    b.u8(0);    // relative note
    b.u8(0);
    b.text("square", 22);
    int previous = 0;
    for (unsigned i = 0; i < kWaveFrames; ++i) {
        const int value = i < kWaveFrames / 2 ? 64 : -64;
        b.u8(static_cast<unsigned>(value - previous) & 0xFFu);  // delta coded
        previous = value;
    }

    std::ofstream out(path, std::ios::binary);
    out.write(b.data.data(), static_cast<std::streamsize>(b.data.size()));
    return static_cast<bool>(out);
}
