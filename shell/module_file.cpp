// open() without waiting, fstat() on that descriptor, then read() in chunks
// up to one byte past the limit, so a file that grows meanwhile is caught too.
#include "shell/module_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Turns a path into either a file's complete bytes or a fault with its message, never both.
// readModuleFile() judges the open descriptor first and reads only what passes. Its refusals are
// built by refused() from a fresh ModuleFile, so no partial bytes, device or inode go out with a
// fault.
ModuleFile refused(ModuleFile::Fault fault, std::string message) {
    ModuleFile file;
    file.fault = fault;
    file.message = std::move(message);
    return file;
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// Why a file that is not a regular one cannot be read as a module.
std::string whyNotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "not a regular file but a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file but a device";
    if (S_ISSOCK(mode)) return "not a regular file but a socket";
    return "not a regular file";
}

}  // namespace

ModuleFile readModuleFile(const std::string& path) {
    using Fault = ModuleFile::Fault;
    // The file's type is known only after fstat(), so the flags must suit any type: O_NONBLOCK
    // keeps a pipe without a writer from hanging the open, O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refused(Fault::cannotRead, "cannot open " + quoted(path) + ": " + std::strerror(errno));

    ModuleFile file;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file = refused(Fault::cannotRead, "cannot read " + quoted(path) + ": " + std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        file = refused(Fault::cannotRead, "cannot read " + quoted(path) + ": " + whyNotRegular(info.st_mode));
    } else if (static_cast<std::uintmax_t>(info.st_size) > kLargestModuleBytes) {
        file = refused(Fault::tooLarge, "cannot read " + quoted(path) + ": larger than 64 MiB, which no module is");
    } else {
        file.device = info.st_dev;
        file.inode = info.st_ino;
        // The spare byte leaves room for the read that finds the end: 1000 bytes get a buffer of
        // 1001, one read fills 1000 and the next returns 0 without growing it.
        file.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == file.bytes.size()) {
                // A full buffer past the limit proves the file too large; a smaller one doubles,
                // capped at the limit plus one.
                if (got > kLargestModuleBytes) break;
                file.bytes.resize(std::min(kLargestModuleBytes + 1, 2 * got));
            }
            const ssize_t n = ::read(fd, file.bytes.data() + got, file.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // Saved first, since close() may overwrite errno.
                const int error = errno;
                ::close(fd);
                return refused(Fault::cannotRead, "cannot read " + quoted(path) + ": " + std::strerror(error));
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got > kLargestModuleBytes) {
            file = refused(Fault::tooLarge, "cannot read " + quoted(path) + ": larger than 64 MiB, which no module is");
        } else {
            // Drops the unused tail, so size() is the count read.
            file.bytes.resize(got);
        }
    }
    ::close(fd);
    return file;
}
