// Reading the moment forms, and finding a moment's frame in a run.
#include "timeline/show_moment.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "timeline/frame_times.h"
#include "timeline/schedule.h"

// Turns a typed moment of the show into a frame number. parseShowMoment reads the text into a
// ShowMoment of one of three kinds, through two strict number readers that accept no signs or
// spaces. firstFrameOf then finds the earliest frame that has reached it: seconds go straight
// through the frame rate, while a song position, or a scene start first mapped to one by
// sceneFirstSongTime, goes through its sample offset in the song. Nothing is kept between calls.
const char* const kShowMomentForms =
    "POS:ROW (16:20), seconds (83.5), minutes:seconds with a fraction (1:23.5) or scene:N (1 to 10)";

namespace {

// Decimal digits only, within [0, high].
bool wholeNumber(std::string_view text, std::uint32_t high, std::uint32_t& value) {
    // Nine digits at most, so the largest value, 999999999, fits 32 bits.
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size() && value <= high;
}

// Digits with at most one decimal point between or after them: 83, 83.5,
// 0.25; at most 15 digits, so that the value is the one division of two
// exact whole numbers, the nearest double to the decimal.
bool decimalNumber(std::string_view text, double& value) {
    // A point needs a digit on both sides: ".5" and "83." both fail.
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    std::uint64_t digits = 0, scale = 1;
    int count = 0, points = 0;
    for (const char c : text) {
        if (c == '.') {
            if (++points > 1) return false;
            continue;
        }
        if (c < '0' || c > '9' || ++count > 15) return false;
        // The point is skipped and only counted in scale: 83.5 gives digits 835 and scale 10.
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (points == 1) scale *= 10;
    }
    value = static_cast<double>(digits) / static_cast<double>(scale);
    return true;
}

}  // namespace

std::optional<ShowMoment> parseShowMoment(std::string_view text) {
    ShowMoment moment;
    constexpr std::string_view kScene = "scene:";
    // Tested first, since this form holds a colon too and would otherwise be split as a pair.
    if (text.substr(0, kScene.size()) == kScene) {
        std::uint32_t n = 0;
        if (!wholeNumber(text.substr(kScene.size()), 10, n) || n < 1) return std::nullopt;
        moment.kind = ShowMoment::Kind::SceneStart;
        moment.scene = static_cast<std::int32_t>(n);
        return moment;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!decimalNumber(text, moment.seconds) || moment.seconds > kMaxMomentSeconds) return std::nullopt;
        moment.kind = ShowMoment::Kind::Seconds;
        return moment;
    }
    const std::string_view before = text.substr(0, colon), after = text.substr(colon + 1);
    // Only a point after the colon tells the two pair forms apart: 1:20 is position 1, row 20,
    // while 1:20.0 is 80 seconds.
    if (after.find('.') == std::string_view::npos) {
        if (!wholeNumber(before, 255, moment.position) || !wholeNumber(after, 255, moment.row)) return std::nullopt;
        moment.kind = ShowMoment::Kind::SongPosition;
        return moment;
    }
    std::uint32_t minutes = 0;
    double seconds = 0.0;
    if (!wholeNumber(before, 60, minutes) || !decimalNumber(after, seconds) || seconds >= 60.0)
        return std::nullopt;
    moment.kind = ShowMoment::Kind::Seconds;
    moment.seconds = minutes * 60.0 + seconds;
    if (moment.seconds > kMaxMomentSeconds) return std::nullopt;
    return moment;
}

std::string describeShowMoment(const ShowMoment& moment) {
    char text[64];
    switch (moment.kind) {
    case ShowMoment::Kind::SongPosition:
        std::snprintf(text, sizeof text, "position %u, row %u", moment.position, moment.row);
        break;
    case ShowMoment::Kind::SceneStart: std::snprintf(text, sizeof text, "the start of scene %d", moment.scene); break;
    case ShowMoment::Kind::Seconds: std::snprintf(text, sizeof text, "%.3f s", moment.seconds); break;
    }
    return text;
}

// Each schedule row holds its scene's last song time, so a scene starts one past the row before
// it: scene 2 at 208 + 1 = 209. A number past the last scene gives 1274, the first song time after
// the show.
std::int32_t sceneFirstSongTime(std::int32_t scene) {
    if (scene <= 1) return 0;
    if (scene > kScheduleRows) return kLastSongTime + 1;
    return schedule[scene - 2].lastSongTime + 1;
}

std::uint64_t firstFrameOf(const ShowMoment& moment, const SongTimeline& song, int fps) {
    // The product with fps can round either way, so floor is only a first guess, settled by the
    // division that gives the frames their times. At 30 fps, 1.25 s guesses 37 (1.233 s) and moves
    // up to 38.
    if (moment.kind == ShowMoment::Kind::Seconds) {
        // k / fps >= seconds for the least k.
        auto k = static_cast<std::uint64_t>(std::floor(moment.seconds * fps));
        while (frameSeconds(k, fps) < moment.seconds) ++k;
        while (k > 0 && frameSeconds(k - 1, fps) >= moment.seconds) --k;
        return k;
    }
    std::uint32_t position = moment.position, row = moment.row;
    if (moment.kind == ShowMoment::Kind::SceneStart) {
        const std::int32_t songTime = sceneFirstSongTime(moment.scene);
        position = static_cast<std::uint32_t>(songTime / 64);
        row = static_cast<std::uint32_t>(songTime % 64);
    }
    // The player is at a row from the first sample after its start on; the
    // song's first row from the very start.
    const std::uint64_t start = song.startOf(position, row);
    // The search below wants a sample count strictly above start, which would miss frame 0.
    if (start == 0) return 0;
    // Truncated first guess, then moved to the least frame with more than start samples played.
    // With start 7350 at 44100 Hz and 60 fps it is 10, where exactly 7350 are played, so the
    // result is 11.
    auto k = start * static_cast<std::uint64_t>(fps) / static_cast<std::uint64_t>(song.mixRate());
    while (k > 0 && frameSampleAt(k - 1, fps, song.mixRate()) > start) --k;
    while (frameSampleAt(k, fps, song.mixRate()) <= start) ++k;
    return k;
}
