// How each part turns its short text or chord into cells.
#include "music/parts.h"

#include <array>
#include <stdexcept>
#include <string>

#include "music/instruments.h"
#include "music/voice.h"

namespace {
constexpr std::uint8_t kEffectPanning = 0x08;
constexpr std::array<std::uint8_t, 3> kPadPanning = {0x50, 0x80, 0xB0};  // low voice left, top voice right

int ghost(int volume) { return volume * 9 / 16; }
}  // namespace

void hit(SongGrid& grid, int channel, std::uint8_t instrument, int step, int volume) {
    grid.note(channel, step, kDrumNote, instrument, volume);
}

void drumBar(SongGrid& grid, int channel, std::uint8_t instrument, int bar, std::string_view hits, int volume) {
    for (std::size_t s = 0; s < hits.size() && s < kStepsPerBar; ++s) {
        const int step = barStart(bar) + static_cast<int>(s);
        if (hits[s] == 'X') hit(grid, channel, instrument, step, volume);
        if (hits[s] == 'x') hit(grid, channel, instrument, step, ghost(volume));
    }
}

void snareRoll(SongGrid& grid, int firstStep, int steps, int fromVolume, int toVolume) {
    for (int i = 0; i < steps; ++i) {
        const int volume = steps > 1 ? fromVolume + (toVolume - fromVolume) * i / (steps - 1) : toVolume;
        hit(grid, channel::snare, instrument::snare, firstStep + i, volume);
    }
}

void bassBar(SongGrid& grid, int bar, const Chord& chord, std::string_view figure, int volume) {
    for (std::size_t s = 0; s < figure.size() && s < kStepsPerBar; ++s) {
        const int step = barStart(bar) + static_cast<int>(s);
        switch (figure[s]) {
        case 'R': grid.note(channel::bass, step, chord.bassRoot, instrument::bass, volume); break;
        case 'O': grid.note(channel::bass, step, chord.bassRoot + 12, instrument::bass, volume); break;
        case '5': grid.note(channel::bass, step, chord.bassRoot + 7, instrument::bass, volume); break;
        case '.': grid.keyOff(channel::bass, step); break;
        default: break;
        }
    }
}

void arpeggioBar(SongGrid& grid, int bar, const Chord& chord, int every, int volume) {
    const std::array<int, 4> tones = {chord.triad[0] + 12, chord.triad[1] + 12, chord.triad[2] + 12,
                                      chord.triad[0] + 24};
    constexpr std::array<int, 6> kOrder = {0, 1, 2, 3, 2, 1};
    for (int s = 0; s < kStepsPerBar; s += every) {
        const int step = barStart(bar) + s;
        const int tone = tones[static_cast<std::size_t>(kOrder[static_cast<std::size_t>((step / every) % 6)])];
        const int accent = s % 4 == 0 ? volume : volume * 3 / 4;
        grid.note(channel::arp, step, tone, instrument::pluck, accent);
    }
}

int phrase(SongGrid& grid, int channel, std::uint8_t instrument, int firstStep, std::string_view text, int volume,
           int transpose) {
    int step = firstStep;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at >= text.size()) break;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(at, end - at);
        at = end;
        if (token == ".") {
            grid.keyOff(channel, step);
        } else if (token != "-") {
            const int pitch = noteByte(token);
            if (pitch == 0) throw std::logic_error("composer: bad note \"" + std::string(token) + "\" in a phrase");
            grid.note(channel, step, pitch + transpose, instrument, volume);
        }
        ++step;
    }
    return step - firstStep;
}

void stab(SongGrid& grid, int step, const Chord& chord, int volume) {
    grid.note(channel::stabLow, step, chord.triad[0] + 12, instrument::stab, volume);
    grid.effect(channel::stabLow, step, kEffectPanning, 0x60);
    grid.note(channel::stabHigh, step, chord.triad[2] + 12, instrument::stab, volume);
    grid.effect(channel::stabHigh, step, kEffectPanning, 0xA0);
}

void PadPart::play(SongGrid& grid, int step, const Chord& chord, int volume) {
    if (sounding_ >= 0 && chord_ == chord) return;  // the same chord rings on
    const int next = sounding_ == channel::padA ? channel::padB : channel::padA;
    release(grid, step);
    for (int v = 0; v < 3; ++v) {
        grid.note(next + v, step, chord.triad[static_cast<std::size_t>(v)], instrument::pad, volume);
        grid.effect(next + v, step, kEffectPanning, kPadPanning[static_cast<std::size_t>(v)]);
    }
    sounding_ = next;
    chord_ = chord;
}

void PadPart::release(SongGrid& grid, int step) {
    if (sounding_ < 0) return;
    for (int v = 0; v < 3; ++v) grid.keyOff(sounding_ + v, step);
    sounding_ = -1;
}
