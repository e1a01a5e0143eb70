#include "shell/memory_limit.h"

#include <sys/resource.h>

namespace {

// What the show maps at its peak, with sound and its threads (about 60 MB
// measured), with some room: below it the first allocation to fail could be
// inside the X library, which aborts instead of reporting it.
constexpr unsigned long long kShowAddressSpace = 80ull << 20;

bool limit(unsigned long long& bytes) {
    rlimit value{};
    if (getrlimit(RLIMIT_AS, &value) != 0 || value.rlim_cur == RLIM_INFINITY) return false;
    bytes = value.rlim_cur;
    return true;
}

}  // namespace

bool underMemoryLimit() {
    unsigned long long bytes = 0;
    return limit(bytes);
}

std::string memoryLimitTooLow() {
    unsigned long long bytes = 0;
    if (!limit(bytes) || bytes >= kShowAddressSpace) return {};
    return "the memory limit (ulimit -v " + std::to_string(bytes >> 10) + ") is below the " +
           std::to_string(kShowAddressSpace >> 20) + " MB the show needs. Raise it to at least " +
           std::to_string(kShowAddressSpace >> 10) + " KB (ulimit -v " + std::to_string(kShowAddressSpace >> 10) +
           "), or remove it, and start tarn again.";
}
