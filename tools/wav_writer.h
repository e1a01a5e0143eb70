// The music to a WAV file: PCM, 48 kHz, stereo, 16-bit little-endian. The
// sizes in the header are filled in when the file is finished.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class WavWriter {
public:
    // Creates the file; throws CaptureError naming it and the cause.
    explicit WavWriter(const std::string& path);
    // Removes the file if it was never finished.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Appends `frames` stereo samples, left and right interleaved.
    void append(const std::int16_t* samples, std::size_t frames);
    // Writes the final sizes and closes the file.
    void finish();

private:
    void fail(const char* what);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::uint64_t dataBytes_ = 0;
    std::vector<unsigned char> bytes_;  // reused from call to call
};
