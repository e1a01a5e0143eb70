// The console's log file "ptc.log" in the current directory, written only when
// logging is enabled: display driver, renderer, sizes, refresh rate, errors.
#pragma once

inline constexpr const char* kConsoleLogName = "ptc.log";

// Opens (and empties) the log. A symbolic link, a file with other names
// (hard links) or anything but a plain file is left alone: nothing is logged
// then, and the reason goes to stderr. Returns true when the log is open.
bool openConsoleLog(const char* path = kConsoleLogName);
void closeConsoleLog();
bool consoleLogOpen();

// One line, printf style; does nothing while the log is closed.
void consoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
