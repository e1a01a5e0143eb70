// Reading a module file whole, the same way for the show and the capture
// tool: the file is opened once and judged by its descriptor, so that it
// cannot be swapped for a device or a pipe between the check and the read,
// and no more than a module can hold is ever read.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include <sys/types.h>

inline constexpr std::size_t kLargestModuleBytes = 64u << 20;  // far beyond any XM

struct ModuleFile {
    enum class Fault { none, cannotRead, tooLarge };
    Fault fault = Fault::none;
    std::string message;      // names the file and the cause; empty without a fault
    std::vector<char> bytes;  // the whole file
    dev_t device = 0;         // which file was read, to tell it apart from outputs
    ino_t inode = 0;
};

// Never blocks on a pipe or a device and never reads past the limit; a file
// that is not a regular one, or larger than the limit, is refused.
ModuleFile readModuleFile(const std::string& path);
