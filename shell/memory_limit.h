// The address-space limit (ulimit -v) the show runs under, if any. OpenGL
// drivers reserve far more address space than they use and crash when they
// cannot have it, so under a limit nothing of the show starts OpenGL; and
// below what the show needs at all it does not start.
#pragma once
#include <string>

// True when an address-space limit is set.
bool underMemoryLimit();

// Why the show cannot run under the limit that is set (a message that says
// what to do); empty when it can, or no limit is set.
std::string memoryLimitTooLow();
