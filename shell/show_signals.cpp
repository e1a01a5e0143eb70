// The handlers only record the signal: the show looks at it between frames and
// in the dialogs' event loops, and ends the ordinary way.
#include "shell/show_signals.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include "shell/console_log.h"

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t pending = 0;

void onEndingSignal(int signal) {
    if (pending != 0) {
        // Asked twice: whatever the show was waiting for, it ends now.
        removeConsoleLogTemporaryFromSignal();
        _exit(128 + signal);
    }
    pending = signal;
}

}  // namespace

void catchEndingSignals() {
    // SDL would otherwise turn SIGINT and SIGTERM into a quit event, which
    // looks like a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
    // No SA_RESTART: a wait in progress returns, and the loop around it looks.
    action.sa_flags = 0;
    for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

int pendingSignal() { return pending; }

const char* endingSignalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    default: return "a signal";
    }
}
