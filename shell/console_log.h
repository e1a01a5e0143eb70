// The console's log file "ptc.log", written only when logging is enabled: a
// header line that marks it as this program's, then the display, sound and
// show facts and every error, one record a line (control characters and
// backslashes in values written as \n, \x1b, \\).
#pragma once
#include <string>

inline constexpr const char* kConsoleLogName = "ptc.log";

// Where the log belongs: "ptc.log" in the current directory, unless that is
// the home folder or cannot be written to; then $XDG_STATE_HOME/tarn/ptc.log
// (~/.local/state/tarn/ptc.log), its folders made when `makeFolders`.
std::string preferredConsoleLogPath(bool makeFolders);
// The path the calls below use when given none (at first "ptc.log").
void setConsoleLogPath(const std::string& path);
const std::string& consoleLogPath();
// That path as the user can find it: absolute.
std::string consoleLogShownPath();
// Why the log was last refused (empty when it never was), for a box.
const std::string& consoleLogRefusal();

// Starts the log: a new temporary file beside `path` takes the lines, and
// replaces `path` when the log is closed complete. A `path` that is a
// symbolic link, not a plain file, or a file this program did not write is
// left alone: nothing is logged then, and the reason goes to stderr.
// A refusal is said once however often it is asked again.
// Returns true when the log is open (also when it already was).
bool openConsoleLog(const char* path = nullptr);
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
bool isOwnConsoleLog(const char* path = nullptr);
// Deletes `path` only when it is a log this program wrote (and, as
// removeStaleConsoleLogs, temporaries left by runs that were killed).
void removeOwnConsoleLog(const char* path = nullptr);
// Deletes the temporaries PATH.PID.XXXXXX of this program's logs whose
// process is gone.
void removeStaleConsoleLogs(const char* path = nullptr);
// For a signal handler that ends the process at once: unlinks the log's
// temporary file (async-signal-safe).
void removeConsoleLogTemporaryFromSignal();
