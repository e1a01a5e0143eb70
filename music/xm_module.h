// The parts of an XM module as this composer builds them: patterns of cells,
// instruments with one or more 16-bit samples and a volume envelope.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint8_t kNoteOff = 97;        // the key-off note byte
inline constexpr std::uint8_t kEffectSetTempo = 0x0F;  // Fxx: speed below 0x20, BPM from 0x20

// One cell of a pattern. Every field 0 means "nothing"; the volume column holds
// the raw byte (0x10 + v sets volume v).
struct XmCell {
    std::uint8_t note = 0;        // 1..96 (1 = C-0, 49 = middle C), 97 key off
    std::uint8_t instrument = 0;  // 1..128
    std::uint8_t volume = 0;
    std::uint8_t effect = 0;
    std::uint8_t parameter = 0;

    bool operator==(const XmCell&) const = default;
};

// Volume column byte that sets the volume to v (0..64).
constexpr std::uint8_t volumeColumn(int v) { return static_cast<std::uint8_t>(0x10 + v); }

struct XmPattern {
    int rows = 64;
    int channels = 0;
    std::vector<XmCell> cells;  // row by row, channel by channel

    XmPattern() = default;
    XmPattern(int rowCount, int channelCount)
        : rows(rowCount), channels(channelCount),
          cells(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(channelCount)) {}

    XmCell& at(int row, int channel) {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(channels) +
                     static_cast<std::size_t>(channel)];
    }
    const XmCell& at(int row, int channel) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(channels) +
                     static_cast<std::size_t>(channel)];
    }
};

struct XmEnvelopePoint {
    std::uint16_t tick = 0;   // strictly increasing, the first is 0
    std::uint16_t level = 0;  // 0..64
};

// A volume envelope; empty means off. Sustain and loop are point indices, -1 for none.
struct XmEnvelope {
    std::vector<XmEnvelopePoint> points;
    int sustain = -1;
    int loopStart = -1;
    int loopEnd = -1;
};

// Signed 16-bit mono frames. Loop start and length count frames; length 0 is no loop.
struct XmSample {
    std::string name;
    std::vector<std::int16_t> frames;
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 0;
    std::uint8_t volume = 64;     // 0..64
    std::int8_t finetune = 0;     // 1/128 semitone
    std::uint8_t panning = 128;   // 0 left .. 255 right
    std::int8_t relativeNote = 0; // semitones
};

struct XmInstrument {
    std::string name;
    std::vector<XmSample> samples;  // 0..16; note map sends every note to sample 0
    XmEnvelope volumeEnvelope;
    std::uint16_t fadeout = 0;      // subtracted per tick from 32768 after key off
    std::uint8_t vibratoType = 0;
    std::uint8_t vibratoSweep = 0;
    std::uint8_t vibratoDepth = 0;
    std::uint8_t vibratoRate = 0;
};

struct XmModule {
    std::string name;
    std::string trackerName = "FastTracker v2.00";
    int channels = 0;
    int speed = 6;    // ticks per row
    int bpm = 125;
    int restartPosition = 0;
    bool linearFrequencies = true;
    std::vector<std::uint8_t> orders;   // pattern index per song position
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};
