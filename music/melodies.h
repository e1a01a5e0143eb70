// The tunes, one token a sixteenth (see phrase() in parts.h), four bars each.
//
// The hook is a tresillo (3 + 3 + 2 sixteenths) climbing a chord, a step up
// into a long note and two short notes back down; each tune is a variation on
// it in rhythm, register and ornament: "/" glides into a note, ">" delays it
// by half a row.
#pragma once
#include <array>
#include <string_view>

using Tune = std::array<std::string_view, 4>;

// The hook over i VI III VII; the theme plays it an octave down, the climax as written.
inline constexpr Tune kHook = {
    "E5 - - A5 - - B5 C6 - - - - B5 - A5 -",
    "A5 - - - - - G5 F5 - - - - E5 - C5 -",
    "E5 - - G5 - - A5 C6 - - - - D6 - C6 -",
    "B5 - - - - - - - /D6 - - - B5 - G5 .",
};

// The hook's last restatement: the same climb, ornamented, its last bar reaching up.
inline constexpr Tune kHookHigh = {
    "E5 - - A5 - - B5 /C6 - - - - >B5 - A5 -",
    "A5 - - - - - G5 F5 - - - - E5 - /F5 -",
    "E5 - - G5 - - A5 C6 - - - - /E6 - D6 -",
    "D6 - - - - - C6 B5 - - - - /D6 - - .",
};

// The answer over i VII VI V: the tresillo from the top, down to the leading tone.
inline constexpr Tune kAnswer = {
    "C6 - - B5 - - A5 E5 - - - - A5 - B5 -",
    "D6 - - C6 - - B5 G5 - - - - B5 - D6 -",
    "C6 - - A5 - - F5 A5 - - - C6 - - A5 -",
    "B5 - - - - - G#5 - - - - - E5 - - .",
};

// The second subject over i iv VII III: straight eighths up the chord, a run down.
inline constexpr Tune kRun = {
    "A5 - C6 - E6 - - - D6 C6 B5 - A5 - - -",
    "F5 - A5 - D6 - - - C6 A5 F5 - D5 - - -",
    "G5 - B5 - D6 - - - C6 B5 G5 - >B5 - - -",
    "C6 - - - - - - - E5 - G5 - C6 - - .",
};

// The hook's rhythm over i VI iv V, turning home through G sharp.
inline constexpr Tune kHomeward = {
    "A5 - - E5 - - A5 B5 - - C6 - B5 - A5 -",
    "A5 - - F5 - - A5 C6 - - - - A5 - F5 -",
    "F5 - - D5 - - F5 A5 - - D6 - C6 - A5 -",
    "G#5 - - - - - B5 - - - - - /E6 - - .",
};

// The bell's preview of the hook over i VI VII V, late in the groove.
inline constexpr Tune kPreview = {
    "E5 - - A5 - - B5 C6 - - - - B5 - A5 -",
    "A5 - - - - - G5 F5 - - - - E5 - C5 -",
    "D6 - - B5 - - G5 D6 - - - - B5 - G5 -",
    "B5 - - - - - G#5 - - - - - E5 - - .",
};

// The bell's song over VI VII v i in the quiet middle, and its homeward second time.
inline constexpr Tune kBreakTune = {
    "A5 - - - - - C6 - - - A5 - G5 - - -",
    "G5 - - - - - D5 - - - G5 - A5 - B5 -",
    "B5 - - - - - G5 - - - E5 - - - - -",
    "A5 - - - - - - - E5 - - - C5 - - -",
};
inline constexpr Tune kBreakHomeTune = {
    "A5 - - - - - C6 - - - A5 - G5 - - -",
    "G5 - - - - - D5 - - - G5 - A5 - B5 -",
    "B5 - - - - - G#5 - - - E5 - - - - -",
    "A5 - - - - - - - C6 - - - E6 - - -",
};

// The lead's return in the lift: slow arpeggios climbing one bar after another,
// the second time through the brighter D major.
inline constexpr Tune kClimb = {
    "D5 - - F5 - - A5 - - - - - - - - -",
    "C5 - - F5 - - A5 - - - C6 - - - - -",
    "E5 - - G5 - - C6 - - - - - - - - -",
    "D5 - - G5 - - B5 - - - D6 - - - - -",
};
inline constexpr Tune kClimbHome = {
    "F#5 - - A5 - - D6 - - - - - F#6 - - -",
    "A5 - - C6 - - F6 - - - - - E6 - - -",
    "E6 - - - - - - - D6 - - - B5 - - -",
    "G#5 - - - - - - - - - - - /B5 - - .",
};

// The bell's slow counter-line in the lift, and its second time onto the dominant.
inline constexpr Tune kLiftTune = {
    "D6 - - - - - - - A5 - - - F5 - - -",
    "C6 - - - - - - - A5 - - - F5 - - -",
    "E6 - - - - - - - C6 - - - G5 - - -",
    "D6 - - - - - - - B5 - - - G5 - - -",
};
inline constexpr Tune kLiftHomeTune = {
    "D6 - - - - - - - A5 - - - F#5 - - -",
    "C6 - - - - - - - A5 - - - F5 - - -",
    "E6 - - - - - - - B5 - - - G#5 - - -",
    "B5 - - - - - - - E6 - - - - - - -",
};

// The counter-voice's reply in the second half of a bar, while the lead holds.
inline constexpr std::string_view kReplyUp = "- - - - - - - - - - D6 - B5 - G5 -";
inline constexpr std::string_view kReplyDown = "- - - - - - - - - - E6 - B5 - G#5 -";
inline constexpr std::string_view kReplyHome = "- - - - - - - - - - G5 - E5 - C6 -";

// The lead's last two bars over iv and VI-V, before the band stops.
inline constexpr std::array<std::string_view, 2> kLastBars = {
    "F5 - - A5 - - D6 - - - C6 - A5 - F5 -",
    "A5 - - C6 - - - - B5 - - - G#5 - B5 -",
};

// The close, one token a row from position 19 row 35: down the A minor chord,
// through F and E, home to A under the slowing tempo.
inline constexpr std::string_view kCloseTune =
    "A5 - E5 - C5 - E5 - F5 - C5 - A4 - E5 - B4 - G#4 - B4 A4";
