// The music to a WAV file: PCM, 48 kHz, stereo, 16-bit little-endian. The
// sizes in the header are filled in when the file is finished, and only then
// does the file appear under its name (see OutputFile).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/output_file.h"

class WavWriter {
public:
    // Creates the temporary file; throws CaptureError naming the target and
    // the cause. An unfinished one is removed when the writer goes.
    explicit WavWriter(const std::string& path);

    // Appends `frames` stereo samples, left and right interleaved.
    void append(const std::int16_t* samples, std::size_t frames);
    // Writes the final sizes and puts the file in place.
    void finish();

private:
    OutputFile file_;
    std::uint64_t dataBytes_ = 0;
    std::vector<unsigned char> bytes_;  // reused from call to call
};
