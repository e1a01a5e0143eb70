// lstat(), never stat(): a link is judged as the link, not as what it points to.
#include "tools/output_target.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string_view>
#include <vector>

#include "tools/capture_error.h"

namespace {

// Decides which paths a capture may write to, and manages the numbered frames in a folder.
// checkOutputTarget() judges a single path, and checkFrameFolder() applies it to each entry that
// bears a frame's name. Both folder functions find those entries through frameEntries(), which
// accepts just the names that frameName() itself would produce. Refusals are thrown as
// CaptureError, with the path and the reason in the message.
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
    // Something other than a slash must stand before the extension, so "a.WAV" passes for ".wav"
    // while ".wav" and "out/.wav" do not. The size test comes first because it keeps the index in
    // range.
    return name.size() > n && name[name.size() - n - 1] != '/' &&
           ::strcasecmp(name.c_str() + name.size() - n, extension) == 0;
}

// The index of a frame's name (six digits or more, then ".png"), or -1.
std::int64_t frameIndexOf(std::string_view name) {
    constexpr std::string_view kEnd = ".png";
    if (name.size() < 6 + kEnd.size() || !name.ends_with(kEnd)) return -1;
    const std::string_view digits = name.substr(0, name.size() - kEnd.size());
    // Eighteen digits always fit in a signed 64-bit integer, so the conversion below cannot
    // overflow.
    if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 18) return -1;
    std::int64_t index = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Formatting the index again rejects needless zeros: "0000042.png" gives 42, whose name is
    // "000042.png", so it is not a frame.
    return frameName(static_cast<std::uint64_t>(index)) == name ? index : -1;
}

// The entries of the folder under frames' names.
std::vector<std::string> frameEntries(const std::string& dir) {
    // The names are gathered before the caller acts on them, so no file is removed while the
    // folder is still being read. They come in directory order, not sorted.
    std::vector<std::string> names;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) throw CaptureError("cannot read the folder " + dir + ": " + std::strerror(errno));
    while (const dirent* entry = ::readdir(folder))
        if (frameIndexOf(entry->d_name) >= 0) names.emplace_back(entry->d_name);
    ::closedir(folder);
    return names;
}

}  // namespace

std::string frameName(std::uint64_t index) {
    char name[32];
    // Six is a minimum width, so frame 1000000 becomes "1000000.png". The longest 64-bit index has
    // 20 digits and fits the buffer with its ending.
    std::snprintf(name, sizeof name, "%06" PRIu64 ".png", index);
    return name;
}

void checkOutputTarget(const std::string& path, const char* extension, const FileIdentity& input) {
    if (!endsWith(path, extension))
        throw CaptureError("will not write " + path + ": the name does not end in " + extension +
                           "; name a " + extension + " file");
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return;  // a new file; its folder is tried when the file is made
        throw CaptureError("cannot write " + path + ": " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode))
        throw CaptureError("will not write " + path + ": it is " + kindOf(info.st_mode) +
                           ", not a regular file; name a new file or a regular one");
    // Device and inode together identify the file itself, so the module is recognised under
    // another spelling of its path or through a hard link.
    if (info.st_dev == input.device && info.st_ino == input.inode)
        throw CaptureError("will not write " + path + ": it is the module being played; name another file");
}

void checkFrameFolder(const std::string& dir, const FileIdentity& input, bool overwrite) {
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        throw CaptureError("cannot write frames into " + dir + ": " + std::strerror(errno));
    }
    if (!S_ISDIR(info.st_mode))
        throw CaptureError("will not write frames into " + dir + ": it is " + kindOf(info.st_mode) +
                           ", not a directory; name a directory or a new one");
    std::size_t frames = 0;
    for (const std::string& name : frameEntries(dir)) {
        // This runs before `overwrite` is considered, so the flag does not excuse an entry that is
        // refused here.
        checkOutputTarget(dir + "/" + name, ".png", input);  // never a link, a device or the module
        ++frames;
    }
    if (frames > 0 && !overwrite)
        throw CaptureError("will not write frames into " + dir + ": it already holds " + std::to_string(frames) +
                           (frames == 1 ? " frame" : " frames") + " of an earlier run; name a new folder, or give --overwrite to replace them");
}

void removeFramesFrom(const std::string& dir, std::uint64_t frames) {
    for (const std::string& name : frameEntries(dir)) {
        // With `frames` at 100, 000000.png to 000099.png stay and 000100.png onwards go; with 0
        // every frame goes. The cast is sound because frameEntries() returns no name with a
        // negative index.
        if (static_cast<std::uint64_t>(frameIndexOf(name)) < frames) continue;
        const std::string path = dir + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // A file that vanished after the lstat() is already what was wanted, so ENOENT is no
        // error.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            throw CaptureError("cannot remove " + path + ", a frame of an earlier run past this run's last: " +
                               std::strerror(errno));
    }
}
