// One output of the capture, written whole or not at all: the bytes go to a
// new temporary file beside the target (".NAME.PID-N.part", created
// exclusively, never through a link), which is flushed to the disk and
// renamed over the target only when it is complete. Until then the target
// is untouched; a failed or interrupted run removes only the temporary file,
// and the temporaries a killed run left in a folder (their process gone) are
// removed by the first output made there.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// Whether `digits`, a process id in a temporary's name, is of no process
// alive now (then what it names is ours to remove).
bool processIsGone(std::string_view digits);

class OutputFile {
public:
    // Creates the temporary file; throws CaptureError naming the target's
    // folder and the cause.
    explicit OutputFile(const std::string& target);
    // Removes the temporary file unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& target() const { return target_; }
    const std::string& tempPath() const { return temp_; }

    // Appends the bytes, or writes them at `offset`; throws CaptureError
    // naming the target and the cause (for example "No space left on device").
    void write(const void* data, std::size_t size);
    void writeAt(off_t offset, const void* data, std::size_t size);

    // Flushes the file to the disk, closes it and renames it over the target.
    void commit();

private:
    // Throws CaptureError naming the target and the cause, after removing the
    // temporary file; one that cannot be removed (its folder made read-only
    // meanwhile) is emptied, and the message names it.
    [[noreturn]] void fail(const char* what, int error);
    std::string discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    int slot_ = -1;  // in the interruption's list
};
