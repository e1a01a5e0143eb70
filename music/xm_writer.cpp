// XM file layout: the 336-byte header with the order table, the patterns, then
// each instrument followed by its sample headers and delta-coded sample data.
#include "music/xm_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Turns a composed module into one byte vector, appended strictly front to back with no seeking,
// so sizes written ahead of their data come from constants or from data packed beforehand. writeXm
// drives everything: it checks the song-wide values, writes the header, then checks and writes
// each pattern and each instrument in turn. The put helpers store low byte first and keep only the
// low bits of what they get, which is why range checks run before the writes. A failed check
// throws, and the partly filled vector is discarded.
constexpr std::uint32_t kHeaderSize = 276;         // counted from offset 60, orders included
constexpr std::uint32_t kPatternHeaderSize = 9;
// Counts its own four bytes and must equal what writeInstrument emits before the first sample
// header: 4 + 22 + 1 + 2 + 4 = 33 as for an empty instrument, then 96 note map, 96 envelope, 8
// envelope counts and points, 2 type, 4 vibrato, 2 fadeout and 22 zero bytes. Change a field there
// and this changes too.
constexpr std::uint32_t kInstrumentHeaderSize = 263;
constexpr std::uint32_t kEmptyInstrumentSize = 33;
constexpr std::uint32_t kSampleHeaderSize = 40;
constexpr std::size_t kEnvelopePoints = 12;
constexpr std::uint8_t kSixteenBit = 0x10;
constexpr std::uint8_t kForwardLoop = 0x01;

// Never returns; the checks rely on that, since the code after a failed one goes on as if the
// value were good.
void fail(const std::string& what) { throw std::invalid_argument("XM writer: " + what); }

void put8(std::vector<std::uint8_t>& out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
// Bits above the 16th are dropped silently, so callers pass values already checked to fit.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
    put8(out, v & 0xFFu);
    put8(out, (v >> 8) & 0xFFu);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

// Fixed-length text, space-padded; longer text is cut.
void putText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        // Only characters that will be written are tested; those past the cut can hold anything.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            fail("text \"" + text + "\" is not printable ASCII");
        put8(out, static_cast<unsigned char>(c));
    }
}

// Ensures the cell vector is exactly the grid the header fields describe, since packPattern walks
// the cells without looking at rows or channels. Rows are tested first, so the cast to an unsigned
// size never sees a negative number.
void checkPattern(const XmPattern& pattern, int channels, std::size_t index) {
    const std::string name = "pattern " + std::to_string(index);
    if (pattern.rows < 1 || pattern.rows > 256) fail(name + " has " + std::to_string(pattern.rows) + " rows");
    if (pattern.channels != channels) fail(name + " does not have the module's channel count");
    if (pattern.cells.size() != static_cast<std::size_t>(pattern.rows) * static_cast<std::size_t>(channels))
        fail(name + " has a cell count other than rows x channels");
    for (const XmCell& cell : pattern.cells)
        if (cell.note > kNoteOff) fail(name + " holds note byte " + std::to_string(cell.note));
}

void checkEnvelope(const XmEnvelope& envelope, const std::string& name) {
    const auto& points = envelope.points;
    if (points.size() > kEnvelopePoints) fail(name + ": more than 12 envelope points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].level > 64) fail(name + ": envelope level above 64");
        // The first point must sit at tick 0; each later one must be strictly after its
        // predecessor, so equal ticks fail as well.
        if (i == 0 ? points[i].tick != 0 : points[i].tick <= points[i - 1].tick)
            fail(name + ": envelope ticks must start at 0 and rise");
    }
    const int count = static_cast<int>(points.size());
    // With no points the count is 0, so only -1 passes for each index. Loop ends must be both set
    // or both absent: start -1 with end 2 gets past the ordering test and is caught by the sign
    // comparison.
    if (envelope.sustain >= count || envelope.loopEnd >= count || envelope.loopStart > envelope.loopEnd ||
        (envelope.loopStart < 0) != (envelope.loopEnd < 0))
        fail(name + ": envelope sustain or loop point outside the points");
}

void checkSample(const XmSample& sample, const std::string& name) {
    // The limit is 1073741823 frames, so the doubled byte length still fits its 32-bit field.
    if (sample.frames.size() > 0x7FFFFFFFu / 2) fail(name + ": sample too long");
    if (sample.volume > 64) fail(name + ": sample volume above 64");
    // Comparing with the frames left after the start avoids a 32-bit sum that could wrap, and the
    // test before it keeps the subtraction from going below zero. With 100 frames and start 60,
    // length 40 passes and 41 fails.
    if (sample.loopLength > 0 &&
        (sample.loopStart >= sample.frames.size() || sample.loopLength > sample.frames.size() - sample.loopStart))
        fail(name + ": loop runs outside the sample");
}

void writeHeader(std::vector<std::uint8_t>& out, const XmModule& module) {
    putText(out, "Extended Module: ", 17);
    putText(out, module.name, 20);
    put8(out, 0x1A);
    putText(out, module.trackerName, 20);
    put16(out, 0x0104);
    // Falls at offset 60, after 17 + 20 + 1 + 20 + 2 bytes. The size covers itself (4), eight
    // 16-bit fields (16) and 256 order bytes.
    put32(out, kHeaderSize);
    put16(out, static_cast<unsigned>(module.orders.size()));
    put16(out, static_cast<unsigned>(module.restartPosition));
    put16(out, static_cast<unsigned>(module.channels));
    put16(out, static_cast<unsigned>(module.patterns.size()));
    put16(out, static_cast<unsigned>(module.instruments.size()));
    put16(out, module.linearFrequencies ? 1u : 0u);
    put16(out, static_cast<unsigned>(module.speed));
    put16(out, static_cast<unsigned>(module.bpm));
    // The table has 256 slots whatever the song length; the length field tells which count.
    for (std::size_t i = 0; i < 256; ++i) put8(out, i < module.orders.size() ? module.orders[i] : 0u);
}

void writeEnvelope(std::vector<std::uint8_t>& out, const XmEnvelope& envelope) {
    // Unused points are written as zeros, so an envelope takes 48 bytes however many it has.
    for (std::size_t i = 0; i < kEnvelopePoints; ++i) {
        const XmEnvelopePoint point = i < envelope.points.size() ? envelope.points[i] : XmEnvelopePoint{};
        put16(out, point.tick);
        put16(out, point.level);
    }
}

void writeInstrument(std::vector<std::uint8_t>& out, const XmInstrument& instrument) {
    if (instrument.samples.empty()) {
        put32(out, kEmptyInstrumentSize);
        putText(out, instrument.name, 22);
        put8(out, 0);
        put16(out, 0);
        put32(out, 0);
        return;
    }
    put32(out, kInstrumentHeaderSize);
    putText(out, instrument.name, 22);
    put8(out, 0);
    put16(out, static_cast<unsigned>(instrument.samples.size()));
    put32(out, kSampleHeaderSize);
    for (int note = 0; note < 96; ++note) put8(out, 0);
    writeEnvelope(out, instrument.volumeEnvelope);
    writeEnvelope(out, XmEnvelope{});  // no panning envelope
    const XmEnvelope& volume = instrument.volumeEnvelope;
    put8(out, static_cast<unsigned>(volume.points.size()));
    put8(out, 0);
    // An absent index (-1) goes out as 0, the same byte as a real point 0; the type bits below
    // tell them apart.
    put8(out, static_cast<unsigned>(volume.sustain < 0 ? 0 : volume.sustain));
    put8(out, static_cast<unsigned>(volume.loopStart < 0 ? 0 : volume.loopStart));
    put8(out, static_cast<unsigned>(volume.loopEnd < 0 ? 0 : volume.loopEnd));
    for (int i = 0; i < 3; ++i) put8(out, 0);  // panning sustain and loop points
    // An envelope with sustain but no loop gives 1 | 2 = 3.
    unsigned type = 0;
    if (!volume.points.empty()) type |= 1u;
    if (volume.sustain >= 0) type |= 2u;
    if (volume.loopStart >= 0) type |= 4u;
    put8(out, type);
    put8(out, 0);  // panning envelope off
    put8(out, instrument.vibratoType);
    put8(out, instrument.vibratoSweep);
    put8(out, instrument.vibratoDepth);
    put8(out, instrument.vibratoRate);
    put16(out, instrument.fadeout);
    for (int i = 0; i < 22; ++i) put8(out, 0);

    // All headers come first, then all sample data in the same order, hence two loops.
    for (const XmSample& sample : instrument.samples) {
        // Lengths and loop positions are stored in bytes, two per frame.
        put32(out, static_cast<std::uint32_t>(sample.frames.size() * 2));
        // checkSample ignores the start of an unlooped sample, so 0 is written instead.
        put32(out, sample.loopLength > 0 ? sample.loopStart * 2 : 0u);
        put32(out, sample.loopLength * 2);
        put8(out, sample.volume);
        put8(out, static_cast<std::uint8_t>(sample.finetune));
        put8(out, kSixteenBit | (sample.loopLength > 0 ? kForwardLoop : 0u));
        put8(out, sample.panning);
        put8(out, static_cast<std::uint8_t>(sample.relativeNote));
        // FastTracker 2 keeps the name's length in this byte (0xAD would mean
        // ADPCM). Players tell its files by it: libopenmpt 0.7 and later take
        // a 0 before a name for ModPlug Tracker 1.16's and play the song
        // without FastTracker 2's ramping and mix levels.
        put8(out, static_cast<std::uint8_t>(std::min<std::size_t>(sample.name.size(), 22)));
        putText(out, sample.name, 22);
    }
    for (const XmSample& sample : instrument.samples) appendDeltaCoded(out, sample.frames);
}

}  // namespace

std::vector<std::uint8_t> packPattern(const XmPattern& pattern) {
    std::vector<std::uint8_t> out;
    for (const XmCell& cell : pattern.cells) {
        // The top bit marks a flag byte, and the low five say which fields follow, in the order
        // written below. Note 49 with instrument 1 packs to 0x83, 49, 1.
        unsigned flags = 0x80;
        if (cell.note) flags |= 0x01;
        if (cell.instrument) flags |= 0x02;
        if (cell.volume) flags |= 0x04;
        if (cell.effect) flags |= 0x08;
        if (cell.parameter) flags |= 0x10;
        put8(out, flags);
        if (cell.note) put8(out, cell.note);
        if (cell.instrument) put8(out, cell.instrument);
        if (cell.volume) put8(out, cell.volume);
        if (cell.effect) put8(out, cell.effect);
        if (cell.parameter) put8(out, cell.parameter);
    }
    return out;
}

void appendDeltaCoded(std::vector<std::uint8_t>& out, std::span<const std::int16_t> frames) {
    // Starts from 0 on each call, so every sample decodes on its own.
    std::uint16_t previous = 0;
    for (const std::int16_t frame : frames) {
        const auto value = static_cast<std::uint16_t>(frame);
        // From 30000 to -30000 the difference is stored as 5536; adding it back modulo 65536
        // restores the frame.
        put16(out, static_cast<std::uint16_t>(value - previous));  // wraps modulo 65536
        previous = value;
    }
}

std::vector<std::uint8_t> writeXm(const XmModule& module) {
    if (module.channels < 2 || module.channels > 32 || module.channels % 2 != 0)
        fail("channel count " + std::to_string(module.channels) + " (2..32, even)");
    if (module.orders.empty() || module.orders.size() > 256) fail("song length outside 1..256");
    if (module.patterns.empty() || module.patterns.size() > 256) fail("pattern count outside 1..256");
    if (module.instruments.size() > 128) fail("more than 128 instruments");
    // The sign is tested before the cast, which would turn a negative position into a huge one.
    if (module.restartPosition < 0 || static_cast<std::size_t>(module.restartPosition) >= module.orders.size())
        fail("restart position outside the order list");
    // Speed and BPM ranges meet at 32, the same split the tempo effect uses.
    if (module.speed < 1 || module.speed > 31) fail("speed outside 1..31");
    if (module.bpm < 32 || module.bpm > 255) fail("BPM outside 32..255");
    for (const std::uint8_t order : module.orders)
        if (order >= module.patterns.size()) fail("order names pattern " + std::to_string(order) + ", which is missing");

    std::vector<std::uint8_t> out;
    writeHeader(out, module);
    for (std::size_t i = 0; i < module.patterns.size(); ++i) {
        const XmPattern& pattern = module.patterns[i];
        checkPattern(pattern, module.channels, i);
        // Packed before the pattern header is written, because that header holds the packed size.
        const std::vector<std::uint8_t> data = packPattern(pattern);
        if (data.size() > 0xFFFF) fail("pattern " + std::to_string(i) + " packs into more than 65535 bytes");
        put32(out, kPatternHeaderSize);
        put8(out, 0);
        put16(out, static_cast<unsigned>(pattern.rows));
        put16(out, static_cast<unsigned>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    for (std::size_t i = 0; i < module.instruments.size(); ++i) {
        const XmInstrument& instrument = module.instruments[i];
        // Counted from 1, as cells number instruments; patterns are named from 0, as orders do.
        const std::string name = "instrument " + std::to_string(i + 1);
        if (instrument.samples.size() > 16) fail(name + " has more than 16 samples");
        checkEnvelope(instrument.volumeEnvelope, name);
        for (const XmSample& sample : instrument.samples) checkSample(sample, name);
        writeInstrument(out, instrument);
    }
    return out;
}
