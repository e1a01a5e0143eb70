// Voices become instruments: drums ring out as one-shots, the bell rings
// until a key off releases it, the held voices get attack-sustain-release
// envelopes (in ticks, 20 ms at the body's tempo).
#include "music/instruments.h"

#include <array>
#include <string>

#include "music/drum_voices.h"
#include "music/tone_voices.h"

namespace {

XmSample sampleOf(const std::string& name, const Voice& voice, std::uint8_t volume, std::uint8_t panning) {
    XmSample sample;
    sample.name = name;
    sample.frames = voice.frames;
    sample.loopStart = voice.loopStart;
    sample.loopLength = voice.loopLength;
    sample.volume = volume;
    sample.panning = panning;
    sample.relativeNote = voice.relativeNote;
    sample.finetune = voice.finetune;
    return sample;
}

XmInstrument instrumentOf(const std::string& name, const std::string& sampleName, const Voice& voice, std::uint8_t volume,
                          std::uint8_t panning, XmEnvelope envelope = {}, std::uint16_t fadeout = 0) {
    XmInstrument result;
    result.name = name;
    result.samples.push_back(sampleOf(sampleName, voice, volume, panning));
    result.volumeEnvelope = std::move(envelope);
    result.fadeout = fadeout;
    return result;
}

// Rise, fall to the sustain level, hold until key off, then release.
XmEnvelope sustained(std::uint16_t attack, std::uint16_t peak, std::uint16_t decayEnd, std::uint16_t sustainLevel,
                     std::uint16_t releaseEnd, std::uint16_t startLevel = 0) {
    XmEnvelope envelope;
    envelope.points = {{0, startLevel}, {attack, peak}, {decayEnd, sustainLevel}, {releaseEnd, 0}};
    envelope.sustain = 2;
    return envelope;
}

// The pad's breath: a slow attack, then the level sinks and rises again once
// a bar (96 ticks) for as long as the chord is held, so that a held chord
// moves; the release after key off is the fadeout's, about 1.3 s.
XmEnvelope breathing() {
    XmEnvelope envelope;
    envelope.points = {{0, 0}, {16, 52}, {36, 46}, {84, 34}, {132, 46}};
    envelope.loopStart = 2;
    envelope.loopEnd = 4;
    return envelope;
}

// Trackers' custom: the instrument list carries the credits and a few lines
// about the song, in instruments without samples after the ones that play.
constexpr std::array<const char*, 9> kNotes = {
    "----------------------", "Tarn - still water", "music & code: the Tarn",
    "team, 2027", "A minor, 125 bpm, 18ch", "composed by tarn-comp-", "ose in C++ at build time",
    "every voice synthesized", "thanks for listening!",
};

}  // namespace

// Each sample's name says how it is made; the panning of the parts sits in
// the middle or hard on one side (see PadPart).
std::vector<XmInstrument> buildInstruments() {
    std::vector<XmInstrument> set;
    set.push_back(instrumentOf("kick", "sine 160>45 Hz + click", synthKick(), 64, 128));
    set.push_back(instrumentOf("snare", "two sines + noise", synthSnare(), 56, 128));
    set.push_back(instrumentOf("closed hi-hat", "6 squares + noise", synthClosedHat(), 30, 128));
    set.push_back(instrumentOf("crash", "metal cluster, 2 s wash", synthCrash(), 34, 128));
    set.push_back(instrumentOf("bass", "48 harmonics, swept", synthBass(), 52, 128, sustained(1, 64, 24, 44, 34, 40), 0x400));
    set.push_back(instrumentOf("pad", "3 saws +-13 cents", synthPad(), 40, 128, breathing(), 0x180));
    // A slow vibrato that grows in over the first half second of every note.
    XmInstrument leadInstrument =
        instrumentOf("lead", "square-saw, 2 osc", synthLead(), 44, 128, sustained(2, 64, 14, 60, 34), 0x300);
    leadInstrument.vibratoSweep = 24;
    leadInstrument.vibratoDepth = 8;
    leadInstrument.vibratoRate = 20;
    set.push_back(std::move(leadInstrument));
    XmEnvelope ring;  // the sample's own decay while held, a 160 ms release after key off
    ring.points = {{0, 64}, {1, 64}, {9, 0}};
    ring.sustain = 1;
    set.push_back(instrumentOf("bell", "glass bell, 7 partials", synthBell(), 40, 128, ring, 0x400));
    set.push_back(instrumentOf("pluck", "20 dying harmonics", synthPluck(), 34, 128));
    XmEnvelope stabShape;
    stabShape.points = {{0, 64}, {4, 46}, {16, 0}};
    set.push_back(instrumentOf("stab", "3 saws +-7 cents", synthStab(), 40, 128, stabShape));
    for (const char* line : kNotes) {
        XmInstrument note;
        note.name = line;
        set.push_back(std::move(note));
    }
    return set;
}
