// The two ways tarn-capture gives up: a fault in the command line (exit 2) and
// a failure at one of its edges, a file, the module or ffmpeg (exit 1). Each
// message names the cause.
#pragma once
#include <stdexcept>

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CaptureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
