// The handler does only what is safe in a signal handler: unlink(), kill(),
// waitpid(), write() and _exit() on data set before the signal could come.
#include "tools/interruption.h"

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int kSlots = 8;  // a WAV, a video, a frame and a JSON file at most, at once
constexpr int kFolderSlots = 2;
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

struct TempSlot {
    char path[PATH_MAX];
    volatile sig_atomic_t used;
};

TempSlot slots[kSlots];
TempSlot folderSlots[kFolderSlots];
volatile sig_atomic_t encoder = 0;
volatile sig_atomic_t framesDone = 0;

// write() may take only part of the text, so the loop goes on from where it stopped; it gives up
// on the first error.
void say(const char* text) {
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void onFatalSignal(int signal) {
    const pid_t child = encoder;
    if (child > 0) {
        ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    for (TempSlot& slot : slots)
        if (slot.used) ::unlink(slot.path);
    for (TempSlot& slot : folderSlots)
        if (slot.used) ::rmdir(slot.path);

    const long frames = framesDone;
    if (frames == 0) {
        say("tarn-capture: interrupted before the first frame; nothing was written\n");
    } else {
        char digits[24];
        int at = sizeof digits;
        digits[--at] = '\0';
        for (long n = frames - 1; at > 0;) {
            digits[--at] = static_cast<char>('0' + n % 10);
            n /= 10;
            if (n == 0) break;
        }
        say("tarn-capture: interrupted after frame ");
        say(digits + at);
        say("; the unfinished files were removed\n");
    }
    ::_exit(128 + signal);
}

sigset_t fatalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kFatalSignals) sigaddset(&set, s);
    return set;
}

}  // namespace

void installInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_mask = fatalSet();  // one handler at a time
    for (int s : kFatalSignals) {
        // A signal the caller ignores (nohup, a background job) stays ignored.
        struct sigaction before {};
        if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &action, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

SignalsHeld::SignalsHeld() {
    // The old mask is kept and put back instead of unblocking the set, so nested holders work.
    const sigset_t set = fatalSet();
    ::sigprocmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

pid_t forkEncoder() {
    pid_t child;
    {
        SignalsHeld held;
        child = ::fork();
        if (child > 0) {
            ::setpgid(child, child);
            setEncoderProcess(child);
        }
    }
    if (child == 0) {
        ::setpgid(0, 0);
        for (int s : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, SIG_DFL);
        sigset_t unblocked;
        sigemptyset(&unblocked);
        ::sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    }
    return child;
}

namespace {

template <int N>
int take(TempSlot (&list)[N], const char* path) {
    if (std::strlen(path) >= PATH_MAX) return -1;
    for (int i = 0; i < N; ++i) {
        if (list[i].used) continue;
        std::strcpy(list[i].path, path);
        list[i].used = 1;
        return i;
    }
    return -1;
}

template <int N>
void release(TempSlot (&list)[N], int slot) {
    if (slot >= 0 && slot < N) list[slot].used = 0;
}

}  // namespace

int registerTempFile(const char* path) { return take(slots, path); }
void forgetTempFile(int slot) { release(slots, slot); }
int registerTempFolder(const char* path) { return take(folderSlots, path); }
void forgetTempFolder(int slot) { release(folderSlots, slot); }

// SIGPIPE waits while the write runs; one the write itself raised is taken
// back before it is let through. (One sent from outside at that moment is
// taken with it.)
ssize_t writeToPipe(int fd, const void* data, std::size_t size) {
    sigset_t pipeOnly, before;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
    const ssize_t n = ::write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec now{0, 0};
        while (::sigtimedwait(&pipeOnly, nullptr, &now) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return n;
}

void setEncoderProcess(pid_t pid) { encoder = pid; }

void setFramesDone(std::uint64_t frames) {
    framesDone = frames > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<sig_atomic_t>(frames);
}
