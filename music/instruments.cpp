// Voices become instruments: drums ring out as one-shots, the bell rings
// until a key off releases it, the held voices get attack-sustain-release
// envelopes (in ticks, 20 ms at the body's tempo).
#include "music/instruments.h"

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

XmInstrument instrumentOf(const std::string& name, const Voice& voice, std::uint8_t volume, std::uint8_t panning,
                          XmEnvelope envelope = {}, std::uint16_t fadeout = 0) {
    XmInstrument result;
    result.name = name;
    result.samples.push_back(sampleOf(name, voice, volume, panning));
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

}  // namespace

std::vector<XmInstrument> buildInstruments() {
    std::vector<XmInstrument> set;
    set.push_back(instrumentOf("kick", synthKick(), 64, 128));
    set.push_back(instrumentOf("snare", synthSnare(), 56, 160));
    set.push_back(instrumentOf("closed hi-hat", synthClosedHat(), 30, 208));
    set.push_back(instrumentOf("crash", synthCrash(), 34, 64));
    set.push_back(instrumentOf("bass", synthBass(), 52, 128, sustained(1, 64, 24, 44, 34, 40), 0x400));
    set.push_back(instrumentOf("pad", synthPad(), 40, 128, sustained(16, 52, 36, 46, 96), 0x100));
    // A slow vibrato that grows in over the first half second of every note.
    XmInstrument leadInstrument = instrumentOf("lead", synthLead(), 44, 112, sustained(2, 64, 14, 60, 34), 0x300);
    leadInstrument.vibratoSweep = 24;
    leadInstrument.vibratoDepth = 8;
    leadInstrument.vibratoRate = 20;
    set.push_back(std::move(leadInstrument));
    XmEnvelope ring;  // the sample's own decay while held, a 160 ms release after key off
    ring.points = {{0, 64}, {1, 64}, {9, 0}};
    ring.sustain = 1;
    set.push_back(instrumentOf("bell", synthBell(), 40, 56, ring, 0x400));
    set.push_back(instrumentOf("pluck", synthPluck(), 34, 128));
    XmEnvelope stabShape;
    stabShape.points = {{0, 64}, {4, 46}, {16, 0}};
    set.push_back(instrumentOf("stab", synthStab(), 40, 128, stabShape));
    return set;
}
