// What a capture that is cut short must undo, kept where a signal handler can
// reach it: the temporary files not yet renamed into place and the encoder
// still running. SIGINT, SIGTERM and SIGHUP remove the one and kill the other,
// say "interrupted after frame N" and end the process with 128 + the signal.
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <cstdint>

// Installs the handlers, except for a signal that is already ignored (nohup);
// SIGXFSZ is ignored, so that a file-size limit shows as a failed write
// (EFBIG) instead of killing the process.
void installInterruptHandlers();

// While one lives, the signals wait: for the short steps between creating a
// file and registering it, or between renaming it and forgetting it.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

// A slot for the handler to unlink, or -1 when all are taken (then the file
// is still removed by its owner on every ordinary way out).
int registerTempFile(const char* path);
void forgetTempFile(int slot);

// The encoder's process group (its pid), killed by the handler; 0 for none.
void setEncoderProcess(pid_t pid);

// fork() for the encoder. The child is registered before a signal can ask
// for it, in a process group of its own: the terminal's Ctrl-C reaches the
// capture, which then stops the encoder itself. In the child (0) the signals
// the capture ignores or holds are given back; it places its descriptors and
// execs. -1 with errno when there is no child.
pid_t forkEncoder();

// Frames finished so far, for the message.
void setFramesDone(std::uint64_t frames);
