// The song's key, A minor, as XM note bytes, and the chords it moves through.
#pragma once
#include <array>
#include <string_view>

// Note byte of a pitch: octave x 12 + semitone + 1, so C4 (middle C) is 49.
// Text is a letter A..G, an optional '#', and an octave digit: "A4", "F#3".
// Returns 0 for anything else.
constexpr int noteByte(std::string_view name) {
    constexpr std::array<int, 7> kSemitone = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t octaveAt = 1;
    if (name.size() == 3) {
        if (name[1] != '#') return 0;
        ++semitone;
        octaveAt = 2;
    }
    const char octave = name[octaveAt];
    if (octave < '0' || octave > '7') return 0;
    return (octave - '0') * 12 + semitone + 1;
}

// A chord: its root in the bass register (E2 to D3, an octave above the
// kick's body) and a close triad around middle C, the voicing the pad starts
// from; later voicings follow by voice leading (PadPart).
struct Chord {
    int bassRoot;
    std::array<int, 3> triad;  // low to high

    constexpr bool operator==(const Chord&) const = default;
};

namespace chord {
inline constexpr Chord Am{noteByte("A2"), {noteByte("A3"), noteByte("C4"), noteByte("E4")}};
inline constexpr Chord F{noteByte("F2"), {noteByte("A3"), noteByte("C4"), noteByte("F4")}};
inline constexpr Chord C{noteByte("C3"), {noteByte("G3"), noteByte("C4"), noteByte("E4")}};
inline constexpr Chord G{noteByte("G2"), {noteByte("G3"), noteByte("B3"), noteByte("D4")}};
inline constexpr Chord Em{noteByte("E2"), {noteByte("G3"), noteByte("B3"), noteByte("E4")}};
inline constexpr Chord Dm{noteByte("D3"), {noteByte("A3"), noteByte("D4"), noteByte("F4")}};
inline constexpr Chord E{noteByte("E2"), {noteByte("G#3"), noteByte("B3"), noteByte("E4")}};  // the dominant, with G sharp
inline constexpr Chord D{noteByte("D3"), {noteByte("A3"), noteByte("D4"), noteByte("F#4")}};  // the Dorian IV, a brightening
}  // namespace chord

// Four bars, one chord each.
using Progression = std::array<Chord, 4>;

namespace progression {
inline constexpr Progression kHook = {chord::Am, chord::F, chord::C, chord::G};      // i VI III VII, the hook's home
inline constexpr Progression kCadence = {chord::Am, chord::F, chord::Dm, chord::E};  // i VI iv V
inline constexpr Progression kDescent = {chord::Am, chord::G, chord::F, chord::E};   // i VII VI V, falling to the dominant
inline constexpr Progression kTurn = {chord::Am, chord::F, chord::G, chord::E};      // i VI VII V
inline constexpr Progression kFifths = {chord::Am, chord::Dm, chord::G, chord::C};   // i iv VII III, round the fifths
inline constexpr Progression kBreak = {chord::F, chord::G, chord::Em, chord::Am};    // VI VII v i
inline constexpr Progression kBreakHome = {chord::F, chord::G, chord::E, chord::Am}; // VI VII V i
inline constexpr Progression kLift = {chord::Dm, chord::F, chord::C, chord::G};      // iv VI III VII
inline constexpr Progression kLiftHome = {chord::D, chord::F, chord::E, chord::E};   // IV VI V V: F sharp falls through F to E, held into the climax
}  // namespace progression
