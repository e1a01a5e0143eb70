// The console's log file "ptc.log" in the current directory, written only when
// logging is enabled: a header line that marks it as this program's, then the
// display, sound and show facts and every error.
#pragma once
#include <string>

inline constexpr const char* kConsoleLogName = "ptc.log";

// Starts the log: a new temporary file beside `path` takes the lines, and
// replaces `path` when the log is closed complete. A `path` that is a
// symbolic link, not a plain file, or a file this program did not write is
// left alone: nothing is logged then, and the reason goes to stderr.
// Returns true when the log is open (also when it already was).
bool openConsoleLog(const char* path = kConsoleLogName);
// Finishes the log: flushed, checked and renamed over its path. Returns false
// when it could not be written (takeConsoleLogFailure() then says why); true
// otherwise, also when none was open.
bool closeConsoleLog();
bool consoleLogOpen();

// One line, printf style; does nothing while the log is closed. A line that
// cannot be written ends the log, its temporary file removed; the show goes
// on without it, and the failure is kept to be told at the end.
void consoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The message about a log that could not be written, once: empty when there
// was none or it was taken before.
std::string takeConsoleLogFailure();

// True when `path` is a plain file whose first line is this program's log
// header. Links are not followed.
bool isOwnConsoleLog(const char* path = kConsoleLogName);
// Deletes `path` only when it is a log this program wrote.
void removeOwnConsoleLog(const char* path = kConsoleLogName);
