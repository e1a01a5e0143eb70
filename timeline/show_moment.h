// A moment of the show as a person names it, for starting or cutting there:
// a song position ("16:20", position 16, row 20), a show time in seconds
// ("83.5") or in minutes and seconds with a fraction ("1:23.5"), or the start
// of a scene ("scene:8"). "1:23" is a song position; write "1:23.0" or "83"
// for the time. The window program and the capture tool read the same forms.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "timeline/song_timeline.h"

struct ShowMoment {
    enum class Kind { SongPosition, Seconds, SceneStart };
    Kind kind = Kind::Seconds;
    std::uint32_t position = 0, row = 0;  // SongPosition
    double seconds = 0.0;                 // Seconds: 0 .. kMaxMomentSeconds
    std::int32_t scene = 1;               // SceneStart: 1 .. 10
};

inline constexpr double kMaxMomentSeconds = 3600.0;

// None when the text is none of the forms.
std::optional<ShowMoment> parseShowMoment(std::string_view text);

// What the forms are, for messages: "POS:ROW, seconds (83.5), minutes:seconds (1:23.5) or scene:N".
extern const char* const kShowMomentForms;

// The moment as it was written, for messages.
std::string describeShowMoment(const ShowMoment& moment);

// The first frame of a run at fps that is at or after the moment: for a time,
// the first frame whose show time is not earlier; for a song position or a
// scene, the first frame whose song status has reached its row.
std::uint64_t firstFrameOf(const ShowMoment& moment, const SongTimeline& song, int fps);

// The song time (position * 64 + row) at which scene 1 .. 10 begins.
std::int32_t sceneFirstSongTime(std::int32_t scene);
