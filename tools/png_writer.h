// Pictures to PNG files: 8-bit RGB, no alpha, no time stamp, so the same
// picture always gives the same bytes.
#pragma once
#include <string>
#include <vector>

#include "raster/pixel.h"

class PngWriter {
public:
    // Writes a width x height picture of 0x00RRGGBB pixels (the top byte is
    // ignored) whole or not at all (see OutputFile); throws CaptureError
    // naming the file and the cause.
    void write(const std::string& path, const Pixel* pixels, int width, int height);

private:
    std::vector<unsigned char> rgb_;      // reused from picture to picture
    std::vector<unsigned char> encoded_;  // the file's bytes, likewise
};
