// The log is never written in place: lines go to a temporary file made with
// O_EXCL beside the target, which is renamed over the target once it is
// complete and flushed, so an interrupted or failed run never leaves a broken
// log under its name and never writes through a link. A file of that name
// that this program did not write is never replaced or deleted.
#include "shell/console_log.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <libopenmpt/libopenmpt.hpp>

#ifndef TARN_VERSION
#define TARN_VERSION "unknown"
#endif

namespace {

// The first line of every log this program writes begins so.
constexpr char kHeaderMark[] = "# tarn debug log, ";

std::FILE* logFile = nullptr;
std::string targetPath;     // as given
std::string temporaryPath;  // the file being written
std::string shownPath;      // the target as the user can find it: absolute
std::string failure;        // a write failure, until taken
std::string chosenPath = kConsoleLogName;  // where the log goes unless told otherwise
std::string refusal;        // why the log was not started, the latest
// The temporary's name for the signal handler, which may not touch strings.
char temporaryForSignal[PATH_MAX] = {};

const char* orChosen(const char* path) { return path != nullptr ? path : chosenPath.c_str(); }

void setTemporary(const std::string& name) {
    temporaryPath = name;
    const std::size_t length = std::min(name.size(), sizeof temporaryForSignal - 1);
    // The handler sees either no name or a whole one.
    temporaryForSignal[0] = '\0';
    std::memcpy(temporaryForSignal + 1, name.c_str() + 1, length > 0 ? length - 1 : 0);
    temporaryForSignal[length] = '\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (length > 0) temporaryForSignal[0] = name[0];
}

std::string absolute(const char* path) {
    if (path[0] == '/') return path;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return path;
    return std::string(folder) + "/" + path;
}

// Said once: the show asks for the log more than once.
bool refuse(const char* path, const char* why) {
    const std::string text =
        "not writing the log \"" + std::string(path) + "\": " + why + " (" + absolute(path) + ")";
    if (text != refusal) std::fprintf(stderr, "tarn: %s\n", text.c_str());
    refusal = text;
    return false;
}

// Drops the temporary file and keeps the reason the log is lost, to be told
// once when the show is over.
void abandon(int error) {
    if (logFile != nullptr) std::fclose(logFile);
    logFile = nullptr;
    if (!temporaryPath.empty()) unlink(temporaryPath.c_str());
    setTemporary({});
    const char* advice = error == ENOSPC || error == EFBIG || error == EDQUOT
                             ? "free some space there or run tarn from another folder"
                         : error == EEXIST
                             ? "a file of that name that tarn did not write took its place "
                               "during the show and was left alone"
                             : "run tarn from a folder it can write to";
    failure = "cannot write the log \"" + shownPath + "\": " + std::strerror(error) + "; " + advice;
}

void writeHeader() {
    char when[64] = "an unknown time";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", &local);
    }
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    const std::string mpt = openmpt::string::get("library_version");
    consoleLog("%s%s; tarn %s, SDL %d.%d.%d, libopenmpt %s; process %ld", kHeaderMark, when,
               TARN_VERSION, sdl.major, sdl.minor, sdl.patch, mpt.c_str(), static_cast<long>(getpid()));
}

// Why `path` may not be replaced by a log, or null when it may (it is absent
// or a log of this program's).
const char* inTheWay(const char* path) {
    struct stat info {};
    if (lstat(path, &info) != 0) return nullptr;
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (!S_ISREG(info.st_mode)) return "it is not a plain file";
    if (!isOwnConsoleLog(path)) {
        return "a file of that name that tarn did not write is there; move it away to keep a log";
    }
    return nullptr;
}

}  // namespace

bool isOwnConsoleLog(const char* path) {
    path = orChosen(path);
    // Only a plain file is opened: opening a device can have effects of its own.
    struct stat named {};
    if (lstat(path, &named) != 0 || !S_ISREG(named.st_mode)) return false;
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    char start[sizeof kHeaderMark - 1] = {};
    const bool own = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                     read(fd, start, sizeof start) == static_cast<ssize_t>(sizeof start) &&
                     std::memcmp(start, kHeaderMark, sizeof start) == 0;
    close(fd);
    return own;
}

void removeOwnConsoleLog(const char* path) {
    path = orChosen(path);
    removeStaleConsoleLogs(path);
    if (isOwnConsoleLog(path)) unlink(path);
}

void removeStaleConsoleLogs(const char* path) {
    const std::string target = orChosen(path);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    while (const dirent* entry = readdir(entries)) {
        // NAME.PID.XXXXXX, as openConsoleLog names its temporaries.
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string::npos || rest.size() - dot - 1 != 6 ||
            rest.find_first_not_of("0123456789") != dot || dot > 9) {
            continue;
        }
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid <= 0 || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string full = folder + name;
        struct stat info {};
        if (lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Only what this program wrote: its header, or nothing yet.
        if (info.st_size == 0 || isOwnConsoleLog(full.c_str())) unlink(full.c_str());
    }
    closedir(entries);
}

void setConsoleLogPath(const std::string& path) { chosenPath = path; }
const std::string& consoleLogPath() { return chosenPath; }
std::string consoleLogShownPath() { return absolute(chosenPath.c_str()); }
const std::string& consoleLogRefusal() { return refusal; }

std::string preferredConsoleLogPath(bool makeFolders) {
    char folder[PATH_MAX];
    const char* home = std::getenv("HOME");
    bool here = getcwd(folder, sizeof folder) != nullptr && access(folder, W_OK) == 0;
    if (here && home != nullptr && home[0] == '/') {
        char resolvedHome[PATH_MAX];
        if (realpath(home, resolvedHome) != nullptr && std::strcmp(resolvedHome, folder) == 0) here = false;
    }
    if (here) return kConsoleLogName;
    // The XDG state folder: only an absolute $XDG_STATE_HOME counts.
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else if (home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.local/state";
    } else {
        return kConsoleLogName;
    }
    // Each missing folder is made private, as the XDG rules ask.
    const std::string own = base + "/tarn";
    for (std::size_t at = 1; makeFolders && at <= own.size(); ++at) {
        if (at == own.size() || own[at] == '/') mkdir(own.substr(0, at).c_str(), 0700);
    }
    return own + "/" + kConsoleLogName;
}

bool openConsoleLog(const char* path) {
    if (logFile != nullptr) return true;
    path = orChosen(path);
    removeStaleConsoleLogs(path);
    if (const char* why = inTheWay(path)) return refuse(path, why);
    targetPath = path;
    shownPath = absolute(path);
    std::string name = targetPath + "." + std::to_string(getpid()) + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        abandon(errno);
        return false;
    }
    fchmod(fd, 0644);
    setTemporary(name);
    logFile = fdopen(fd, "w");
    if (logFile == nullptr) {
        const int error = errno;
        close(fd);
        abandon(error);
        return false;
    }
    writeHeader();
    return logFile != nullptr;
}

bool closeConsoleLog() {
    if (logFile == nullptr) return failure.empty();
    std::FILE* file = logFile;
    logFile = nullptr;
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0 && fsync(fileno(file)) == 0;
    int error = flushed ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    // Whatever took the name during the show is not replaced unless it is a
    // log of this program's.
    if (error == 0 && inTheWay(targetPath.c_str()) != nullptr) error = EEXIST;
    if (error == 0 && rename(temporaryPath.c_str(), targetPath.c_str()) != 0) error = errno;
    if (error != 0) {
        abandon(error);
        return false;
    }
    setTemporary({});
    return true;
}

void removeConsoleLogTemporaryFromSignal() {
    if (temporaryForSignal[0] != '\0') unlink(temporaryForSignal);
}

bool consoleLogOpen() { return logFile != nullptr; }

void writeEscaped(std::FILE* file, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            std::fputs("\\\\", file);
        } else if (c == '\n') {
            std::fputs("\\n", file);
        } else if (c == '\r') {
            std::fputs("\\r", file);
        } else if (c == '\t') {
            std::fputs("\\t", file);
        } else if (c < 0x20 || c == 0x7f) {
            std::fprintf(file, "\\x%02x", c);
        } else {
            std::fputc(c, file);
        }
    }
}

void consoleLog(const char* format, ...) {
    if (logFile == nullptr) return;
    // Formatted first, then written escaped: a value holding a line break or
    // a terminal's control sequence stays inside its one line.
    char line[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length >= static_cast<int>(sizeof line)) {
        std::string longer(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(longer.data(), longer.size(), format, again);
        writeEscaped(logFile, longer.c_str(), static_cast<std::size_t>(length));
    } else if (length > 0) {
        writeEscaped(logFile, line, static_cast<std::size_t>(length));
    }
    va_end(again);
    std::fputc('\n', logFile);
    if (std::fflush(logFile) != 0 || std::ferror(logFile) != 0) abandon(errno != 0 ? errno : EIO);
}

std::string takeConsoleLogFailure() {
    std::string taken;
    taken.swap(failure);
    return taken;
}
