// The two ways tarn-capture gives up: a fault in the command line (exit 2) and
// a failure at one of its edges, a file, the module or ffmpeg (exit 1). Each
// message names the cause. (A signal that stops a capture ends it with
// 128 + the signal; see interruption.h.)
#pragma once
#include <stdexcept>

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CaptureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
