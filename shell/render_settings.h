// The render settings the player pins, so that the sound (and the song
// position it reports) never changes with the library's defaults. The show's
// player and the capture tool both use these.
#pragma once

inline constexpr int kMixRate = 48000;              // Hz, stereo
inline constexpr int kStereoSeparationPercent = 100;
inline constexpr int kInterpolationTaps = 8;         // windowed sinc
inline constexpr int kVolumeRamping = -1;            // the library's default ramping
inline constexpr int kRepeatForever = -1;            // the song loops
