// The module player: loads the show's music, plays it looping on the audio
// device (or silently, paced by the clock: without a device from the start,
// rows timed from the module's bytes, nothing mixed) and reports the song
// position that is audible now. Calls return non-zero on success; on failure the last error
// code and its message say why.
#pragma once
#include <cstdint>

#include "timeline/play_status.h"

struct PlayerModule;
using MIDASmodule = PlayerModule*;
using MIDASmodulePlayHandle = std::uint32_t;

// Options of MIDASsetOption.
inline constexpr int kOptionOutputMode = 5;   // accepted; the output is always SDL's
inline constexpr int kOptionWindowHandle = 6; // the console's window; accepted, not needed
inline constexpr int kOptionNoSound = 13;     // 1: run the song without an audio device

// Error codes of MIDASgetLastError.
enum PlayerError : int {
    kPlayerOk = 0,
    kPlayerNoAudio = 1,        // no audio output could be opened
    kPlayerCannotOpen = 2,     // the module file cannot be opened or read
    kPlayerNotModule = 3,      // the file is not a module the player can play
    kPlayerBadArgument = 4,    // an unknown option, a null module, a stale handle
    kPlayerNotReady = 5,       // a call made before MIDASinit
    kPlayerOutputLost = 6,     // (no longer raised: a lost output goes on silently)
};

int MIDASstartup();
int MIDASsetOption(int option, std::uintptr_t value);
int MIDASinit();
// Reads and checks the file; libopenmpt makes the module from it meanwhile, on
// a thread of its own. Should that fail after all, MIDASplayModule says so.
MIDASmodule MIDASloadModule(const char* fileName);
// loop: 1 plays the song over and over.
MIDASmodulePlayHandle MIDASplayModule(MIDASmodule module, int loop);
int MIDASpoll();
int MIDASgetPlayStatus(MIDASmodulePlayHandle handle, PlayStatus* status);
int MIDASstopBackgroundPlay();
// Moves the song to the start of (position, row) and on by skipFrames frames
// at the mix rate, held notes and effects as an uninterrupted play has them
// there as far as the library can tell (libopenmpt's seek.sync_samples).
int MIDASsetPosition(MIDASmodulePlayHandle handle, std::uint32_t position, std::uint32_t row,
                     std::uint64_t skipFrames);
// paused 1 holds the song (and silent play's clock) where it is; 0 goes on.
int MIDASpause(MIDASmodulePlayHandle handle, int paused);
int MIDASclose();
int MIDASgetLastError();
const char* MIDASgetErrorMessage(int errorCode);

// Why the audio output stopped while the song played (the song then goes on
// silently, in step with the clock), or nullptr while it plays or there is none.
const char* audioOutputLost();

// Whether the audio system has any output device to play on (false when it
// cannot start or lists none), for the set-up dialog to say so.
bool audioOutputExists();

// Shows the last error in a box captioned "MIDAS error" (and on stderr),
// closes the player and ends the process with exit code 1.
[[noreturn]] void playerFailure();
