// The scene schedule and the scene selection from the song position.
#include "timeline/schedule.h"

#include "timeline/dispatcher.h"

// Every pattern counts as 64 rows: (3, 17) is song time 209.
const SceneSpan schedule[kScheduleRows] = {
    {208, 1},  // from (0, 0)
    {256, 2},  // from (3, 17)
    {448, 3},  // from (4, 1)
    {640, 4},  // from (7, 1)
    {768, 5},  // from (10, 1)
    {896, 6},  // from (12, 1)
    {1024, 7},  // from (14, 1)
    {1152, 8},  // from (16, 1)
    {1250, 9},  // from (18, 1)
    {1273, 10},  // from (19, 35), to (19, 57)
};

std::int32_t songTimeOf(const PlayStatus& status) {
    // Wrapping unsigned arithmetic, read back as a signed word.
    return static_cast<std::int32_t>(status.position * 64u + status.row);
}

std::int32_t selectScene(const PlayStatus& status) {
    const std::int32_t songTime = songTimeOf(status);
    for (const SceneSpan& span : schedule)
        if (songTime <= span.lastSongTime) return span.scene;
    return kShowOver;
}
