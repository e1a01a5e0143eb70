// The song laid out as scenes: which rows of the song each scene covers.
#pragma once
#include <cstdint>

// One row of the schedule: the scene runs up to and including lastSongTime.
struct SceneSpan {
    std::int32_t lastSongTime;
    std::int32_t scene;
};

inline constexpr int kScheduleRows = 10;
extern const SceneSpan schedule[kScheduleRows];

// The show ends once the song time passes the last row of the schedule.
inline constexpr std::int32_t kLastSongTime = 1273;
inline constexpr std::int32_t kShowOver = -1;
