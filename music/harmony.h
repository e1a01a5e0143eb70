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

// A chord: its bass note (E2 to D3, an octave above the kick's body) and
// three tones around middle C, low to high, the voicing the pad starts from;
// later voicings follow by voice leading (PadPart). The tones need not be a
// triad: a seventh or added note may stand in for the root or fifth, which
// the bass then supplies (Am7 is G C E over A). `bassFifth` is the interval
// the bass figures' '5' plays above the bass note: the fifth over a root, a
// chord tone over an inversion.
struct Chord {
    int bassRoot;
    std::array<int, 3> triad;  // low to high
    int bassFifth = 7;

    constexpr bool operator==(const Chord&) const = default;
};

namespace chord {
constexpr Chord make(std::string_view bass, std::string_view a, std::string_view b, std::string_view c, int fifth = 7) {
    return {noteByte(bass), {noteByte(a), noteByte(b), noteByte(c)}, fifth};
}
inline constexpr Chord Am = make("A2", "A3", "C4", "E4");
inline constexpr Chord Am7 = make("A2", "G3", "C4", "E4");
inline constexpr Chord Amadd9 = make("A2", "B3", "C4", "E4");
inline constexpr Chord Asus4 = make("A2", "A3", "D4", "E4");
inline constexpr Chord A = make("A2", "A3", "C#4", "E4");        // major: the dominant of D minor, the turn into B minor
inline constexpr Chord F = make("F2", "A3", "C4", "F4");
inline constexpr Chord Fmaj7 = make("F2", "A3", "C4", "E4");
inline constexpr Chord Fadd9 = make("F2", "A3", "C4", "G4");
inline constexpr Chord C = make("C3", "G3", "C4", "E4");
inline constexpr Chord Cadd9 = make("C3", "G3", "D4", "E4");
inline constexpr Chord CoverE = make("E2", "G3", "C4", "E4", 3);    // first inversion, G above the bass
inline constexpr Chord G = make("G2", "G3", "B3", "D4");
inline constexpr Chord GoverB = make("B2", "G3", "B3", "D4", 8);    // the bass passing down from C to A
inline constexpr Chord Gsus4 = make("G2", "G3", "C4", "D4");
inline constexpr Chord Em7 = make("E2", "G3", "B3", "D4");
inline constexpr Chord Dm = make("D3", "A3", "D4", "F4");
inline constexpr Chord Dm7 = make("D3", "A3", "C4", "F4");
inline constexpr Chord E = make("E2", "G#3", "B3", "E4");          // the dominant, with G sharp
inline constexpr Chord E7 = make("E2", "G#3", "B3", "D4");
inline constexpr Chord Esus4 = make("E2", "A3", "B3", "E4");       // the dominant without its leading tone
inline constexpr Chord D = make("D3", "A3", "D4", "F#4");          // the Dorian IV, a brightening
inline constexpr Chord Bm = make("B2", "B3", "D4", "F#4");         // the last hook's key, a tone up
}  // namespace chord

// One bar's harmony: a chord, and the one that takes over at the half bar
// (the same chord when the bar has one).
struct Bar {
    Chord first;
    Chord second = first;
    constexpr Bar(const Chord& only) : first(only), second(only) {}  // NOLINT: a bar of one chord reads as the chord
    constexpr Bar(const Chord& a, const Chord& b) : first(a), second(b) {}
};

// Four bars.
using Progression = std::array<Bar, 4>;
