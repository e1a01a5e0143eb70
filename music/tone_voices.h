// The pitched voices. Bass, pad and lead are looped (their loops hold whole
// cycles of every partial, so the seam is inaudible); bell and pluck are
// one-shot and decay to silence.
#pragma once
#include "music/voice.h"

Voice synthBass();   // warm saw, bright at the attack and settling to a round loop
Voice synthPad();    // three detuned saws, slow chorus
Voice synthLead();   // hollow square-saw blend, two oscillators a few cents apart
Voice synthBell();   // glassy bell, slightly inharmonic partials
Voice synthPluck();  // plucked string for the arpeggios, upper partials die first
Voice synthStab();   // bright detuned saws for the accents
