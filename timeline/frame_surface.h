// An off-screen 320 x 240 picture, row pitch 320 pixels. A is every scene's
// picture; B is the second canvas (scene 1 and the blur transitions).
#pragma once
#include <algorithm>
#include <vector>

#include "raster/frame_layout.h"
#include "raster/pixel.h"

class FrameSurface {
public:
    FrameSurface() : pixels_(kFramePixels, 0u) {}

    void clear() { std::fill(pixels_.begin(), pixels_.end(), 0u); }
    // The address of pixel (0, 0); rows are 320 pixels apart. Valid until unlock.
    Pixel* lock() { ++locks_; return pixels_.data(); }
    void unlock() { --locks_; }
    bool locked() const { return locks_ != 0; }
    const Pixel* pixels() const { return pixels_.data(); }

private:
    std::vector<Pixel> pixels_;
    int locks_ = 0;
};
