// The tunes, one token a sixteenth (see phrase() in parts.h), four bars each.
#pragma once
#include <array>
#include <string_view>

using Tune = std::array<std::string_view, 4>;

// The lead's theme over i VI III VII: one rhythm, moved onto each chord.
inline constexpr Tune kThemeA = {
    "A5 - - - E5 - - - A5 - G5 - E5 - - -",
    "F5 - - - C5 - - - F5 - E5 - C5 - - -",
    "E5 - - - C5 - - - E5 - G5 - E5 - D5 -",
    "D5 - - - B4 - - - D5 - - - G5 - - .",
};

// Its answer, a third higher, falling back at the end of each bar.
inline constexpr Tune kThemeB = {
    "C6 - - - B5 - A5 - - - E5 - A5 - B5 -",
    "C6 - - - A5 - F5 - - - A5 - C6 - - -",
    "G5 - - - E5 - C5 - - - E5 - G5 - C6 -",
    "B5 - - - - - G5 - D5 - - - B4 - D5 .",
};

// The bell's song over VI VII v i in the quiet middle, and its second ending.
inline constexpr Tune kBreakTune = {
    "A5 - - - - - C6 - - - A5 - G5 - - -",
    "G5 - - - - - D5 - - - G5 - A5 - B5 -",
    "B5 - - - - - G5 - - - E5 - - - - -",
    "A5 - - - - - - - E5 - - - C5 - - -",
};
inline constexpr std::string_view kBreakEnding = "A5 - - - - - - - C6 - - - E6 - - -";

// The bell's slow counter-line over iv VI III VII.
inline constexpr Tune kLiftTune = {
    "D6 - - - - - - - A5 - - - F5 - - -",
    "C6 - - - - - - - A5 - - - F5 - - -",
    "E6 - - - - - - - C6 - - - G5 - - -",
    "D6 - - - - - - - B5 - - - G5 - - -",
};

// The close, one token a row from position 19 row 35: down the A minor chord,
// through F and G, home to A under the slowing tempo.
inline constexpr std::string_view kCloseTune =
    "A5 - E5 - C5 - E5 - F5 - C5 - A4 - D5 - B4 - G4 - B4 A4";
