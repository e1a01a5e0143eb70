// The log is opened so that it can never write anywhere but a plain file of
// its own in the current directory: no symbolic link is followed, and a file
// that also lives under another name is not truncated.
#include "shell/console_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

std::FILE* logFile = nullptr;

bool refuse(int fd, const char* path, const char* why) {
    std::fprintf(stderr, "tarn: not writing the log \"%s\": %s\n", path, why);
    if (fd >= 0) close(fd);
    return false;
}

}  // namespace

bool openConsoleLog(const char* path) {
    closeConsoleLog();
    const int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return refuse(-1, path, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) return refuse(fd, path, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse(fd, path, "it is not a plain file");
    if (info.st_nlink > 1) return refuse(fd, path, "the file has other names");
    if (ftruncate(fd, 0) != 0) return refuse(fd, path, std::strerror(errno));
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    logFile = fdopen(fd, "w");
    if (logFile == nullptr) return refuse(fd, path, std::strerror(errno));
    return true;
}

void closeConsoleLog() {
    if (logFile != nullptr) std::fclose(logFile);
    logFile = nullptr;
}

bool consoleLogOpen() { return logFile != nullptr; }

void consoleLog(const char* format, ...) {
    if (logFile == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(logFile, format, args);
    va_end(args);
    std::fputc('\n', logFile);
    std::fflush(logFile);
}
