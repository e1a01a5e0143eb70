// What a capture that is cut short must undo, kept where a signal handler can
// reach it: the temporary files not yet renamed into place, the temporary
// folders and the encoder still running. SIGINT, SIGTERM, SIGHUP, SIGQUIT and
// SIGPIPE (the reader of the hash lines gone) remove the files and folders and
// kill the encoder, say "interrupted after frame N" and end the process with
// 128 + the signal.
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <cstddef>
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
// The same for an empty folder of ours, removed after the files.
int registerTempFolder(const char* path);
void forgetTempFolder(int slot);

// write() into a pipe whose reader may be gone (the encoder): a vanished
// reader shows as EPIPE, and its SIGPIPE does not end the capture.
ssize_t writeToPipe(int fd, const void* data, std::size_t size);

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
