// The signals that end the show (SIGINT, SIGTERM, SIGHUP, SIGQUIT): the first
// one asks the show to end at its next step, so that it closes its window,
// finishes the log and exits with 128 + the signal; a second one ends the
// process at once, the log's temporary file removed.
#pragma once

// Installs the handlers; call before anything starts SDL.
void catchEndingSignals();
// The signal that asked the show to end, 0 while none has.
int pendingSignal();
// "SIGTERM" and so on, for the log.
const char* endingSignalName(int signal);
