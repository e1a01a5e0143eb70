// The XM writer's byte layout: packed cells, delta-coded samples, header and
// instrument fields at their offsets, and refusal of what players cannot load.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "music/xm_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fields are little-endian, so the byte at `at` is the low one: 0x04 0x01 reads as 0x0104. Nothing
// checks the range, and both bytes must lie inside b.
unsigned word(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t dword(const Bytes& b, std::size_t at) {
    return word(b, at) | (static_cast<std::uint32_t>(word(b, at + 2)) << 16);
}
std::string text(const Bytes& b, std::size_t at, std::size_t length) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + length));
}

// The first byte of a packed cell is 0x80 plus one bit for each non-zero field, in the order note,
// instrument, volume, effect, parameter (0x01 to 0x10). The present fields follow in that order.
// Note 49, instrument 1 and effect 0x0F with 0x06 leave out only the volume, so the flags are 0x80
// + 0x01 + 0x02 + 0x08 + 0x10 = 0x9B. A full cell keeps its flag byte too and takes six bytes.
TEST(XmWriterTest, PacksEachCellWithFlagsForThePresentFields) {
    struct Case {
        const char* what;
        XmCell cell;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {0x80}},
        {"note only", {49, 0, 0, 0, 0}, {0x81, 49}},
        {"note, instrument, effect F06", {49, 1, 0, 0x0F, 0x06}, {0x9B, 49, 1, 0x0F, 0x06}},
        {"everything", {97, 3, 0x50, 0x08, 0x80}, {0x9F, 97, 3, 0x50, 0x08, 0x80}},
        {"volume only", {0, 0, 0x30, 0, 0}, {0x84, 0x30}},
        {"effect 0 with a parameter (arpeggio)", {0, 0, 0, 0, 0x37}, {0x90, 0x37}},
    };
    for (const Case& c : cases) {
        XmPattern pattern(1, 2);
        pattern.at(0, 0) = c.cell;
        Bytes expected = c.bytes;
        expected.push_back(0x80);  // channel 1 stays empty and still takes its byte
        EXPECT_EQ(packPattern(pattern), expected) << c.what;
    }
}

TEST(XmWriterTest, PacksRowByRowThenChannelByChannel) {
    // The two notes sit on opposite corners so that the order shows: going channel by channel
    // first would give 0x80, 0x81, 2, 0x81, 1, 0x80.
    XmPattern pattern(2, 2);
    pattern.at(0, 1).note = 1;
    pattern.at(1, 0).note = 2;
    EXPECT_EQ(packPattern(pattern), (Bytes{0x80, 0x81, 1, 0x81, 2, 0x80}));
}

TEST(XmWriterTest, DeltaCodesSixteenBitFramesWithWrapAround) {
    // The extremes stand next to each other because their difference does not fit 16 bits: -32768
    // - 32767 = -65535, which is 1 modulo 65536.
    const std::vector<std::int16_t> frames = {0, 1, -1, 32767, -32768, 0, 1000};
    Bytes out;
    appendDeltaCoded(out, frames);
    // differences modulo 65536, little-endian: 0, +1, -2, +32768, +1 (wraps), +32768, +1000
    EXPECT_EQ(out, (Bytes{0x00, 0x00, 0x01, 0x00, 0xFE, 0xFF, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0xE8, 0x03}));

    // a reader's running sum modulo 65536 gives the frames back
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The cast back to 16 bits does the wrapping: at frame 3, 0xFFFF + 0x8000 = 0x17FFF
        // becomes 0x7FFF, which is 32767.
        sum = static_cast<std::uint16_t>(sum + word(out, 2 * i));
        EXPECT_EQ(static_cast<std::int16_t>(sum), frames[i]) << "frame " << i;
    }
}

// The smallest module that uses each field checked below. It has to stay valid, because the
// refusal test spoils copies of it, and several values sit right at their limit so that one step
// more is an error.
XmModule tinyModule() {
    XmModule module;
    module.name = "tiny";
    module.channels = 2;
    module.speed = 5;
    module.bpm = 130;
    // The last position of a two-entry order list; 2 would already be refused.
    module.restartPosition = 1;
    module.orders = {0, 0};
    module.patterns.emplace_back(3, 2);
    // The last of the 3 x 2 cells, with every field set, so five empty cells come before it in the
    // packed data.
    module.patterns[0].at(2, 1) = {49, 1, 0x40, 0x0F, 0x20};
    XmInstrument instrument;
    instrument.name = "tone";
    instrument.volumeEnvelope.points = {{0, 0}, {4, 64}, {20, 32}};
    // An index into the three points counted from 0, so 2 is the last one allowed.
    instrument.volumeEnvelope.sustain = 2;
    instrument.fadeout = 0x200;
    XmSample sample;
    sample.name = "tone";
    sample.frames = {100, -100, 200, -200, 300};
    sample.loopStart = 1;
    // The loop ends exactly at the sample's end: 1 + 4 = 5 frames.
    sample.loopLength = 4;
    sample.volume = 48;
    sample.relativeNote = -12;
    sample.panning = 200;
    instrument.samples.push_back(sample);
    module.instruments.push_back(instrument);
    return module;
}

TEST(XmWriterTest, WritesHeaderPatternAndInstrumentFieldsAtTheirOffsets) {
    const Bytes file = writeXm(tinyModule());

    EXPECT_EQ(text(file, 0, 17), "Extended Module: ");
    EXPECT_EQ(text(file, 17, 20), "tiny                ");
    EXPECT_EQ(file[37], 0x1A);
    EXPECT_EQ(text(file, 38, 20), "FastTracker v2.00   ");
    EXPECT_EQ(word(file, 58), 0x0104u);
    // The header size counts from its own offset: 60 + 276 = 336, where the first pattern begins.
    EXPECT_EQ(dword(file, 60), 276u);
    EXPECT_EQ(word(file, 64), 2u);    // song length
    EXPECT_EQ(word(file, 66), 1u);    // restart position
    EXPECT_EQ(word(file, 68), 2u);    // channels
    EXPECT_EQ(word(file, 70), 1u);    // patterns
    EXPECT_EQ(word(file, 72), 1u);    // instruments
    EXPECT_EQ(word(file, 74), 1u);    // linear frequency table
    EXPECT_EQ(word(file, 76), 5u);    // speed
    EXPECT_EQ(word(file, 78), 130u);  // BPM

    // The tiny module's orders are all 0 and would look the same as the table's zero fill, so a
    // second module with non-zero entries checks the order table.
    XmModule twoPatterns = tinyModule();
    twoPatterns.patterns.emplace_back(1, 2);
    twoPatterns.orders = {1, 0, 1};
    const Bytes orders = writeXm(twoPatterns);
    EXPECT_EQ(word(orders, 64), 3u);
    EXPECT_EQ(word(orders, 70), 2u);
    EXPECT_EQ(text(orders, 80, 3), text(Bytes{1, 0, 1}, 0, 3));
    for (std::size_t i = 83; i < 336; ++i) EXPECT_EQ(orders[i], 0) << "unused order byte " << i - 80;

    constexpr std::size_t pattern = 336;
    EXPECT_EQ(dword(file, pattern), 9u);
    EXPECT_EQ(file[pattern + 4], 0);
    EXPECT_EQ(word(file, pattern + 5), 3u);
    // The packed size is read from the file because the instrument's offset below is derived from
    // it: 336 + 9 + 11 = 356.
    const unsigned packed = word(file, pattern + 7);
    EXPECT_EQ(packed, 5u + 6u);  // five empty cells and one full one
    // Skips the 9-byte pattern header and the five 0x80 bytes of the empty cells.
    EXPECT_EQ(text(file, pattern + 9 + 5, 6), text(Bytes{0x9F, 49, 1, 0x40, 0x0F, 0x20}, 0, 6));

    const std::size_t instrument = pattern + 9 + packed;
    EXPECT_EQ(dword(file, instrument), 263u);
    EXPECT_EQ(text(file, instrument + 4, 22), "tone                  ");
    EXPECT_EQ(word(file, instrument + 27), 1u);     // samples
    EXPECT_EQ(dword(file, instrument + 29), 40u);   // sample header size
    // Envelope points start at offset 129 and take four bytes each, a tick word and then a level
    // word, so the second point is at + 4.
    EXPECT_EQ(word(file, instrument + 129 + 4), 4u);   // second envelope point: tick 4 ...
    EXPECT_EQ(word(file, instrument + 129 + 6), 64u);  // ... level 64
    EXPECT_EQ(file[instrument + 225], 3);           // volume points
    EXPECT_EQ(file[instrument + 227], 2);           // sustain point
    EXPECT_EQ(file[instrument + 233], 0x03);        // envelope on, with sustain
    EXPECT_EQ(word(file, instrument + 239), 0x200u);  // fadeout

    const std::size_t sample = instrument + 263;
    // The module counts frames and the file counts bytes, two per 16-bit frame: 5, 1 and 4 become
    // 10, 2 and 8.
    EXPECT_EQ(dword(file, sample), 10u);       // length in bytes
    EXPECT_EQ(dword(file, sample + 4), 2u);    // loop start in bytes
    EXPECT_EQ(dword(file, sample + 8), 8u);    // loop length in bytes
    EXPECT_EQ(file[sample + 12], 48);
    EXPECT_EQ(file[sample + 14], 0x11);        // 16-bit, forward loop
    EXPECT_EQ(file[sample + 15], 200);
    EXPECT_EQ(static_cast<std::int8_t>(file[sample + 16]), -12);
    EXPECT_EQ(file[sample + 17], 4);           // the name's length, as FastTracker 2 keeps it (not ADPCM)
    // The data begins after the 40-byte sample header. Its second word is the second delta,
    // compared as unsigned because word() returns 0xFF38 for -200.
    EXPECT_EQ(word(file, sample + 40 + 2), static_cast<std::uint16_t>(-200));  // -100 - 100
    EXPECT_EQ(file.size(), sample + 40 + 10);  // nothing after the sample data
}

TEST(XmWriterTest, RefusesModulesThatPlayersCannotLoad) {
    struct Case {
        const char* what;
        std::function<void(XmModule&)> spoil;
    };
    // Where a limit is numeric, the case goes just past it: order 1 with one pattern, sustain 3
    // with three points, a loop ending at 1 + 5 = 6 of 5 frames. The third envelope tick is set
    // equal to the second, so ticks must rise strictly.
    const std::vector<Case> cases = {
        {"odd channel count", [](XmModule& m) { m.channels = 3; }},
        {"pattern of 0 rows", [](XmModule& m) { m.patterns[0] = XmPattern(0, 2); }},
        {"pattern with missing cells", [](XmModule& m) { m.patterns[0].cells.pop_back(); }},
        {"note byte 98", [](XmModule& m) { m.patterns[0].at(0, 0).note = 98; }},
        {"order beyond the patterns", [](XmModule& m) { m.orders[1] = 1; }},
        {"restart at the song length", [](XmModule& m) { m.restartPosition = 2; }},
        {"speed 0", [](XmModule& m) { m.speed = 0; }},
        {"envelope ticks not rising",
         [](XmModule& m) { m.instruments[0].volumeEnvelope.points[2].tick = 4; }},
        {"sustain beyond the points", [](XmModule& m) { m.instruments[0].volumeEnvelope.sustain = 3; }},
        {"loop past the sample end", [](XmModule& m) { m.instruments[0].samples[0].loopLength = 5; }},
        {"sample volume 65", [](XmModule& m) { m.instruments[0].samples[0].volume = 65; }},
    };
    // Without this check, a module refused for some other reason would make every case below pass.
    ASSERT_NO_THROW(writeXm(tinyModule()));
    for (const Case& c : cases) {
        // A fresh module for each case, so that one spoiled field cannot cause the next case's
        // refusal.
        XmModule module = tinyModule();
        c.spoil(module);
        EXPECT_THROW(writeXm(module), std::invalid_argument) << c.what;
    }
}

}  // namespace
