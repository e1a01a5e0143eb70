// The log is never written in place: lines go to a temporary file made with
// O_EXCL beside the target, which is renamed over the target once it is
// complete and flushed, so an interrupted or failed run never leaves a broken
// log under its name and never writes through a link. A file of that name
// that this program did not write is never replaced or deleted.
#include "shell/console_log.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string absolute(const char* path) {
    if (path[0] == '/') return path;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return path;
    return std::string(folder) + "/" + path;
}

bool refuse(const char* path, const char* why) {
    std::fprintf(stderr, "tarn: not writing the log \"%s\": %s (%s)\n", path, why,
                 absolute(path).c_str());
    return false;
}

// Drops the temporary file and keeps the reason the log is lost, to be told
// once when the show is over.
void abandon(int error) {
    if (logFile != nullptr) std::fclose(logFile);
    logFile = nullptr;
    if (!temporaryPath.empty()) unlink(temporaryPath.c_str());
    temporaryPath.clear();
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
    consoleLog("%s%s; tarn %s, SDL %d.%d.%d, libopenmpt %s", kHeaderMark, when, TARN_VERSION,
               sdl.major, sdl.minor, sdl.patch, mpt.c_str());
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
    if (isOwnConsoleLog(path)) unlink(path);
}

bool openConsoleLog(const char* path) {
    if (logFile != nullptr) return true;
    if (const char* why = inTheWay(path)) return refuse(path, why);
    targetPath = path;
    shownPath = absolute(path);
    std::string name = targetPath + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        abandon(errno);
        return false;
    }
    fchmod(fd, 0644);
    temporaryPath = name;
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
    temporaryPath.clear();
    return true;
}

bool consoleLogOpen() { return logFile != nullptr; }

void consoleLog(const char* format, ...) {
    if (logFile == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(logFile, format, args);
    va_end(args);
    std::fputc('\n', logFile);
    if (std::fflush(logFile) != 0 || std::ferror(logFile) != 0) abandon(errno != 0 ? errno : EIO);
}

std::string takeConsoleLogFailure() {
    std::string taken;
    taken.swap(failure);
    return taken;
}
