// The temporary name carries the process id and a counter, so two captures
// into one folder never meet; O_EXCL | O_NOFOLLOW make sure the file is new
// and our own. Signals wait while a file is created and registered, or
// renamed and forgotten, so the handler never misses one nor removes a file
// that is not ours.
#include "tools/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>

#include "tools/capture_error.h"
#include "tools/interruption.h"

namespace {

// Gives an output a temporary file beside its target and puts that file in the target's place only
// at commit. Constructing an OutputFile first clears out what dead processes left in the folder,
// then opens the temporary and registers it with the interruption code. write() and writeAt() fill
// it, and commit() must come last, since it closes the descriptor. An error in any of these goes
// through fail(), which discards the temporary and throws. An empty temp_ means there is nothing
// left to remove, and the destructor relies on that after a commit or a failure.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/a.wav" the text before the slash is empty, so the root is returned by name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text starts with "; " because it is appended directly to strerror's words; causes without a
// useful hint add nothing.
std::string advice(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "; free some space or write elsewhere";
    case EFBIG: return "; the file-size limit (ulimit -f) is too low for it";
    case EACCES:
    case EPERM:
    case EROFS: return "; write into a folder you may write to";
    default: return "";
    }
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// ".NAME.PID-N.part" of a process that is gone, a regular file of this user:
// what a run killed by SIGKILL (or a power cut) left.
bool isStaleTemporary(const std::string& folder, std::string_view name) {
    constexpr std::string_view kEnd = ".part";
    if (name.size() < 2 + kEnd.size() || name.front() != '.' || !name.ends_with(kEnd)) return false;
    const std::string_view stem = name.substr(0, name.size() - kEnd.size());
    // The last dot is the one that counts, since the target's name may hold dots itself:
    // ".a.wav.123-0.part" has the stem ".a.wav.123-0" and the tag "123-0". A dot at 0 means no
    // target name stands before the tag.
    const std::size_t dot = stem.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) return false;
    const std::string_view tag = stem.substr(dot + 1);
    const std::size_t dash = tag.find('-');
    if (dash == std::string_view::npos || !allDigits(tag.substr(dash + 1)) || !processIsGone(tag.substr(0, dash)))
        return false;
    struct stat info {};
    const std::string path = folder + "/" + std::string(name);
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Once per folder and run, before the first temporary is made there.
void removeStaleTemporaries(const std::string& folder) {
    static std::set<std::string> cleaned;
    // The folder is recorded before it is opened, so one that cannot be read is not tried again in
    // this run.
    if (!cleaned.insert(folder).second) return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;  // the temporary's own creation says what is wrong
    while (const dirent* entry = ::readdir(dir))
        if (isStaleTemporary(folder, entry->d_name)) ::unlink((folder + "/" + entry->d_name).c_str());
    ::closedir(dir);
}

}  // namespace

bool processIsGone(std::string_view digits) {
    // from_chars would accept a minus sign for a signed type, so only digits get through to it.
    if (!allDigits(digits)) return false;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 delivers nothing and only tests for existence. A failure with EPERM means the
    // process lives under another user, so ESRCH alone counts as gone.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

OutputFile::OutputFile(const std::string& target) : target_(target) {
    static unsigned counter = 0;
    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder);
    // For "out/show.wav" and process 321 the first name is "out/.show.wav.321-0.part". Staying in
    // the target's folder keeps the later rename within one directory.
    const std::string stem = (folder == "/" ? "/." : folder + "/.") + nameOf(target) + "." +
                             std::to_string(::getpid()) + "-";
    for (;;) {
        temp_ = stem + std::to_string(counter++) + ".part";
        SignalsHeld held;
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0) {
            slot_ = registerTempFile(temp_.c_str());
            return;
        }
        // A name already taken only moves on to the next counter value; any other error ends the
        // attempts.
        if (errno != EEXIST) break;
    }
    const int error = errno;
    temp_.clear();
    throw CaptureError("cannot create " + target_ + " (in folder " + folder + "): " + std::strerror(error) +
                       advice(error));
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (temp_.empty()) return;
    SignalsHeld held;
    ::unlink(temp_.c_str());
    forgetTempFile(slot_);
}

void OutputFile::write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // The kernel may take fewer bytes than asked, so the loop advances by n and goes on with
        // the rest.
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("cannot write", n < 0 ? errno : ENOSPC);
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::writeAt(off_t offset, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // pwrite leaves the file position alone, so a later write() still continues where the last
        // one ended.
        const ssize_t n = ::pwrite(fd_, bytes, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("cannot write", n < 0 ? errno : ENOSPC);
        bytes += n;
        offset += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::commit() {
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file.
    if (::fsync(fd_) != 0) fail("cannot write", errno);
    const int fd = fd_;
    // Cleared before close() is checked, so that discard() does not close the same descriptor
    // number again when it fails.
    fd_ = -1;
    if (::close(fd) != 0) fail("cannot write", errno);
    SignalsHeld held;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail("cannot replace", errno);
    forgetTempFile(slot_);
    temp_.clear();
}

void OutputFile::fail(const char* what, int error) {
    const std::string message = std::string(what) + " " + target_ + ": " + std::strerror(error) + advice(error);
    throw CaptureError(message + discard());
}

// Removes the temporary file now; what the message must add when it cannot.
std::string OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (temp_.empty()) return {};
    SignalsHeld held;
    // A temporary that is already missing counts as removed.
    if (::unlink(temp_.c_str()) == 0 || errno == ENOENT) {
        forgetTempFile(slot_);
        temp_.clear();
        return {};
    }
    const int error = errno;
    // Truncating needs write permission on the file, not on its folder, so it can still give back
    // the disk space when unlink is refused.
    const bool emptied = ::truncate(temp_.c_str(), 0) == 0;
    forgetTempFile(slot_);
    const std::string left = temp_;
    temp_.clear();
    return "; " + target_ + " is as it was, but its unfinished copy " + left + " could not be removed (" +
           std::strerror(error) + ")" + (emptied ? " and was emptied" : "") +
           "; remove it once the folder may be written again";
}
