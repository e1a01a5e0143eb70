// lstat(), never stat(): a link is judged as the link, not as what it points to.
#include "tools/output_target.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <strings.h>

#include "tools/capture_error.h"

namespace {

// Each test compares the whole type field, so at most one kind matches and the order of the tests
// does not matter.
const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool endsWith(const std::string& name, const char* extension) {
    const std::size_t n = std::strlen(extension);
    // Something must stand before the extension within the last path component: "out/.wav" has 8
    // characters, the one before its last 4 is '/', and it is refused, while "out/a.WAV" passes.
    return name.size() > n && name[name.size() - n - 1] != '/' &&
           ::strcasecmp(name.c_str() + name.size() - n, extension) == 0;
}

}  // namespace

void checkOutputTarget(const std::string& path, const char* extension, const FileIdentity& input) {
    // The name is judged first, so a wrong ending is refused whether or not the file exists.
    if (!endsWith(path, extension))
        throw CaptureError("will not write " + path + ": the name does not end in " + extension +
                           "; name a " + extension + " file");
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return;  // a new file; its folder is tried when the file is made
        throw CaptureError("cannot write " + path + ": " + std::strerror(errno));
    }
    // Must come after the lstat() check, as the mode is only filled in when that call succeeded. A
    // link whose target is missing still has an entry of its own and is refused here.
    if (!S_ISREG(info.st_mode))
        throw CaptureError("will not write " + path + ": it is " + kindOf(info.st_mode) +
                           ", not a regular file; name a new file or a regular one");
    // Device and inode together identify a file, so another spelling of the path or a hard link to
    // the module is caught too. The inode alone could match a file on another file system.
    if (info.st_dev == input.device && info.st_ino == input.inode)
        throw CaptureError("will not write " + path + ": it is the module being played; name another file");
}

void checkFrameFolder(const std::string& dir) {
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        throw CaptureError("cannot write frames into " + dir + ": " + std::strerror(errno));
    }
    // An existing directory passes whatever it holds; nothing here looks at its contents or
    // permissions.
    if (!S_ISDIR(info.st_mode))
        throw CaptureError("will not write frames into " + dir + ": it is " + kindOf(info.st_mode) +
                           ", not a directory; name a directory or a new one");
}
