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

// The hook over i VI III VII, as the theme plays it.
inline constexpr Tune kHook = {
    "E5 - - A5 - - B5 C6 - - - - B5 - A5 -",
    "A5 - - - - - G5 F5 - - - - E5 - C5 -",
    "E5 - - G5 - - A5 C6 - - - - D6 - C6 -",
    "B5 - - - - - - - /D6 - - - B5 - G5 .",
};

// The climax's first statement over i VI III/E VII: the tresillo falls from
// the top of the chord where the hook climbed, and the last bar leaps to G6.
inline constexpr Tune kHookFalling = {
    "E6 - - C6 - - B5 C6 - - E6 - D6 - C6 -",
    "C6 - - A5 - - G5 A5 - - - - C6 - F6 -",
    "E6 - - D6 - - C6 G5 - - - - A5 - C6 -",
    "D6 - - - - - B5 - G5 - B5 - D6 - G6 -",
};

// The climax's answer over a rising bass (i VII/B III IV): each bar a step higher.
inline constexpr Tune kAnswerRising = {
    "C6 - - B5 - - A5 E6 - - - - D6 - C6 -",
    "B5 - - A5 - - G5 D6 - - - - C6 - B5 -",
    "C6 - - D6 - - E6 G6 - - - - E6 - C6 -",
    "F#6 - - - - - E6 - D6 - - - A5 - - .",
};

// The climax's run over iv7 v7 VImaj7 VII, climbing the other way: sixteenth turns.
inline constexpr Tune kRunClimbing = {
    "D6 - F6 - E6 D6 C6 - A5 - C6 - D6 - - -",
    "E6 - G6 - F6 E6 D6 - B5 - D6 - E6 - - -",
    "F6 - A6 - G6 F6 E6 - C6 - E6 - F6 - E6 -",
    "G6 - - - F6 - E6 - D6 - - - B5 - D6 -",
};

// The turn into the last hook over i VImaj7 VII Isus4-I: the suspension
// resolves to C sharp, which glides up to the new key's fifth.
inline constexpr Tune kTurnUp = {
    "E6 - - A6 - - G6 E6 - - C6 - D6 - E6 -",
    "F6 - - E6 - - C6 A5 - - - - C6 - E6 -",
    "D6 - - B5 - - D6 G6 - - - - F6 - D6 -",
    "D6 - - - - - E6 - C#6 - - - /F#6 - - .",
};

// The last hook, written in A minor and played a tone higher: the hook's
// first bar as the ear knows it, then its contour turned upwards, glides, a
// delayed note and a last bar reaching up.
inline constexpr Tune kHookLast = {
    "E5 - - A5 - - B5 /C6 - - - - >B5 - A5 -",
    "A5 - - C6 - - E6 F6 - - - - E6 - C6 -",
    "E5 - - G5 - - A5 C6 - - - - /E6 - D6 -",
    "D6 - - - - - C6 B5 - - - - /D6 - - .",
};

// The first melody, in the burst and the groove: the hook's outline in long
// notes, so that the hook, when it comes, is something half heard before.
inline constexpr std::array<std::string_view, 3> kFirstLight = {
    "E5 - - - - - - - A5 - - - B5 - - -",
    "C6 - - - - - - - A5 - - - F5 - - -",
    "G#5 - - - - - - - B5 - - - E5 - - .",
};
inline constexpr Tune kGrooveLine = {
    "A5 - - - - - C6 - - - - - B5 - A5 -",
    "A5 - - - - - - - G5 - F5 - E5 - - .",
    "E5 - - - - - G5 - - - - - A5 - C6 -",
    "B5 - - - - - - - D6 - - - - - - .",
};

// The counter-melody of the climax on the answering voice: guide tones in
// long notes between the pad and the lead, a third or a sixth under the
// lead where they meet.
inline constexpr Tune kCounterRising = {
    "E5 - - - - - - - A5 - - - - - - -",
    "D5 - - - - - - - G5 - - - - - - -",
    "E5 - - - - - - - G5 - - - - - - -",
    "F#5 - - - - - - - A5 - - - - - - .",
};
inline constexpr Tune kCounterRun = {
    "A5 - - - - - - - F5 - - - C6 - - -",
    "B5 - - - - - - - G5 - - - D6 - - -",
    "C6 - - - - - - - A5 - - - E5 - - -",
    "D5 - - - - - - - G5 - - - B5 - - -",
};
inline constexpr Tune kCounterTurn = {
    "C6 - - - - - - - A5 - - - E5 - - -",
    "A5 - - - - - - - C6 - - - E5 - - -",
    "B5 - - - - - - - G5 - - - D5 - - -",
    "E5 - - - - - - - A5 - - - C#6 - - .",
};
inline constexpr Tune kCounterLast = {
    "C6 - - - - - - - E5 - - - A5 - - -",
    "C6 - - - - - - - A5 - - - F5 - - -",
    "G5 - - - - - - - C6 - - - E5 - - -",
    "B5 - - - - - - - G5 - - - B5 - - .",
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

// The bell's preview of the hook over i VI VII VIIsus4-VII, late in the groove.
inline constexpr Tune kPreview = {
    "E5 - - A5 - - B5 C6 - - - - B5 - A5 -",
    "A5 - - - - - G5 F5 - - - - E5 - C5 -",
    "D6 - - B5 - - G5 D6 - - - - B5 - G5 -",
    "C6 - - - - - - - B5 - - - D6 - B5 .",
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
    "B5 - - - - - A5 - - - E5 - - - - -",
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
