// The player's own set-up: chosen in its set-up dialog, kept for this run only,
// used when the player starts.
#pragma once
#include <string>

#include "shell/render_settings.h"

struct PlayerSetup {
    std::string device;                 // audio output device; empty = the default
    int mixRate = kMixRate;             // 44100 or 48000
    int interpolationTaps = kInterpolationTaps;  // 1 none, 2 linear, 4 cubic, 8 windowed sinc
    int stereoSeparation = kStereoSeparationPercent;
};

extern PlayerSetup playerSetup;

// Opens the player's set-up dialog; OK keeps the choices, Cancel drops them.
int MIDASconfig();
