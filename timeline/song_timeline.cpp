// The XM reader behind the song timeline: the header's order list and
// initial timing, then each pattern's cells, of which only the effect column
// matters here.
#include "timeline/song_timeline.h"

#include <algorithm>
#include <cstring>

#include "timeline/schedule.h"

namespace {

constexpr char kXmId[] = "Extended Module: ";
// The header size stored here counts from this offset itself, so the first pattern starts at 60
// plus that value.
constexpr std::size_t kHeaderSizeAt = 60;
constexpr std::size_t kOrderTableAt = 80;
constexpr std::uint8_t kSetTempo = 0x0F, kPositionJump = 0x0B, kPatternBreak = 0x0D, kExtended = 0x0E;
constexpr std::uint8_t kPatternLoop = 0x6, kPatternDelay = 0xE;  // high nibble of an Exy parameter

// The word reads are little-endian and none of the reads check bounds, so a caller must have
// passed has() for the bytes first.
struct Reader {
    const unsigned char* bytes;
    std::size_t size;
    // Subtracting from size, rather than adding at and count, keeps a huge count from wrapping
    // round. With size 100 and at 90, a count of 10 fits and 11 does not.
    bool has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
    unsigned byte(std::size_t at) const { return bytes[at]; }
    unsigned word(std::size_t at) const { return bytes[at] | bytes[at + 1] << 8; }
    std::uint32_t dword(std::size_t at) const { return word(at) | static_cast<std::uint32_t>(word(at + 2)) << 16; }
};

// The effect column of every row of one pattern: (effect, parameter) per
// channel, row by row.
struct PatternEffects {
    unsigned rows = 0;
    std::vector<std::uint8_t> cells;  // rows * channels * 2
};

// Unpacks one pattern's cells from `at`; false when the data is damaged.
bool readPattern(const Reader& in, std::size_t at, std::size_t end, unsigned rows, unsigned channels,
                 PatternEffects& out) {
    out.rows = rows;
    out.cells.assign(static_cast<std::size_t>(rows) * channels * 2, 0);
    // The cells stay zero, so the pattern's rows still take up time but change neither speed nor
    // BPM.
    if (at == end) return true;  // an empty pattern has no data
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(rows) * channels; ++cell) {
        if (at >= end) return false;
        unsigned flags = in.byte(at);
        std::uint8_t fields[5] = {};
        // With the top bit set, the low five bits tell which fields follow: 0x98 has bits 3 and 4,
        // so only effect and parameter are stored. Otherwise the byte is itself the note, and at
        // must stay on it.
        if (flags & 0x80) {
            ++at;
        } else {
            flags = 0x1F;  // a note byte: all five fields follow from here
        }
        for (int f = 0; f < 5; ++f) {
            if (!(flags & (1u << f))) continue;
            if (at >= end) return false;
            fields[f] = static_cast<std::uint8_t>(in.byte(at++));
        }
        // Fields 3 and 4 are the effect and its parameter. The others are read only to step over
        // them, and a field left out counts as 0.
        out.cells[cell * 2] = fields[3];
        out.cells[cell * 2 + 1] = fields[4];
    }
    return true;
}

}  // namespace

SongTimeline SongTimeline::fromXm(const char* data, std::size_t size, int mixRate) {
    SongTimeline timeline;
    timeline.mixRate_ = mixRate;
    const Reader in{reinterpret_cast<const unsigned char*>(data), size};
    // Clearing the rows makes usable() false even when the layout fails halfway through the song.
    const auto fail = [&timeline](const std::string& why) {
        timeline.rows_.clear();
        timeline.problem_ = why;
        return timeline;
    };
    if (!data || mixRate <= 0) return fail("no module");
    if (!in.has(0, sizeof kXmId - 1) || std::memcmp(data, kXmId, sizeof kXmId - 1) != 0)
        return fail("it is not an XM module");
    // The size field, the 16 bytes up to offset 80 and the 256 order entries: this one check
    // covers every header and order read below.
    if (!in.has(kHeaderSizeAt, 4 + 16 + 256)) return fail("it ends inside its header");
    const unsigned songLength = in.word(64), channels = in.word(68), patternCount = in.word(70);
    unsigned speed = in.word(76), bpm = in.word(78);
    if (songLength == 0 || songLength > 256 || channels == 0 || channels > 64)
        return fail("its header is damaged");

    std::vector<PatternEffects> patterns(patternCount);
    std::size_t at = kHeaderSizeAt + in.dword(kHeaderSizeAt);
    for (unsigned p = 0; p < patternCount; ++p) {
        if (!in.has(at, 9)) return fail("it ends inside pattern " + std::to_string(p));
        const std::size_t headerLength = in.dword(at);
        const unsigned rows = in.word(at + 5), packed = in.word(at + 7);
        // Stepping by the stored length, not by 9, passes over any extra header bytes.
        const std::size_t first = at + headerLength;
        if (headerLength < 9 || !in.has(first, packed)) return fail("it ends inside pattern " + std::to_string(p));
        // The row range is tested first because readPattern sizes its cells from it.
        if (rows == 0 || rows > 256 || !readPattern(in, first, first + packed, rows, channels, patterns[p]))
            return fail("pattern " + std::to_string(p) + " is damaged");
        at = first + packed;
    }

    // Rows in play order until the song time passes the show's last row.
    std::uint64_t sample = 0;
    for (unsigned order = 0; order < songLength; ++order) {
        const unsigned pattern = in.byte(kOrderTableAt + order);
        if (pattern >= patternCount) return fail("its order list names a missing pattern");
        const PatternEffects& cells = patterns[pattern];
        for (unsigned row = 0; row < cells.rows; ++row) {
            const std::uint8_t* effects = cells.cells.data() + static_cast<std::size_t>(row) * channels * 2;
            // Channels run in ascending order, so the last Fxx of its kind in a row wins. It
            // already sets this row's length, and it holds across later rows and patterns.
            for (unsigned c = 0; c < channels; ++c) {
                const unsigned effect = effects[2 * c], parameter = effects[2 * c + 1];
                if (effect == kSetTempo) {
                    if (parameter == 0) return fail("it stops the song with F00");
                    // F06 sets 6 ticks a row, while F7D sets 125 BPM.
                    if (parameter < 0x20) speed = parameter;
                    else bpm = parameter;
                } else if (effect == kPositionJump || effect == kPatternBreak ||
                           (effect == kExtended && ((parameter >> 4) == kPatternLoop || (parameter >> 4) == kPatternDelay))) {
                    return fail("it changes the order of its rows (jumps, breaks, loops or delays)");
                }
            }
            // Tested after the row's commands, which may replace a zero from the header; it also
            // guards the division by bpm below.
            if (speed == 0 || bpm == 0) return fail("its header is damaged");
            timeline.rows_.push_back({sample, static_cast<std::uint16_t>(order), static_cast<std::uint16_t>(pattern),
                                      static_cast<std::uint16_t>(row)});
            // The row is stored before this test, so the last entry is the first row past the
            // show, whose start showEnd() returns.
            if (static_cast<std::int32_t>(order * 64 + row) > kLastSongTime) return timeline;
            // The division truncates per tick, before multiplying by speed: at 44100 and 130 BPM a
            // tick is 848 samples, so a row at speed 6 is 5088.
            const std::uint64_t tick = static_cast<std::uint64_t>(mixRate) * 5 / (2 * bpm);
            sample += tick * speed;
        }
    }
    return fail("the song ends before the show does (position 19, row 58)");
}

PlayStatus SongTimeline::statusAfter(std::uint64_t samples) const {
    PlayStatus status;
    if (rows_.empty()) return status;
    // The last row that starts before `samples`, or the first row.
    auto next = std::upper_bound(rows_.begin(), rows_.end(), samples,
                                 [](std::uint64_t n, const TimedRow& r) { return n <= r.start; });
    // The search finds the first row starting at or after samples, so the one before it is
    // playing. If row 1 starts at 5760, then 5760 samples still give row 0 and 5761 give row 1.
    const TimedRow& row = next == rows_.begin() ? rows_.front() : *(next - 1);
    status.position = row.position;
    status.pattern = row.pattern;
    status.row = row.row;
    return status;
}

std::uint64_t SongTimeline::startOf(std::uint32_t position, std::uint32_t row) const {
    // A row number past its pattern's end falls through to the next position's first row.
    for (const TimedRow& r : rows_)
        if (r.position > position || (r.position == position && r.row >= row)) return r.start;
    return showEnd();
}
