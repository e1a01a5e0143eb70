// The percussion: kick, snare, closed hi-hat and crash, each a one-shot sample
// that fades to silence before its end.
#pragma once
#include "music/voice.h"

Voice synthKick();
Voice synthSnare();
Voice synthClosedHat();
Voice synthCrash();
