// The glow filler's spans kept, so that the same faces can be added to
// another picture of the same pitch without being scan-converted again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/pixel.h"
#include "raster3d/raster_interface.h"

// The spans glow fills added their colours to, in order. Holds a fixed
// number of spans, set at construction; a log that ran out of room says so
// and should not be replayed.
class GlowSpanLog {
public:
    struct Span {
        std::int32_t offset;  // of the span's first pixel from the target's pixels
        std::int32_t count;
        Pixel colour;
    };
    explicit GlowSpanLog(std::size_t capacity) : spans_(capacity) {}
    void clear() {
        count_ = 0;
        complete_ = true;
    }
    void add(std::int32_t offset, std::int32_t count, Pixel colour) {
        if (count_ == spans_.size()) complete_ = false;
        else spans_[count_++] = {offset, count, colour};
    }
    bool complete() const { return complete_; }
    const Span* begin() const { return spans_.data(); }
    const Span* end() const { return spans_.data() + count_; }

private:
    std::vector<Span> spans_;
    std::size_t count_ = 0;
    bool complete_ = true;
};

// fillGlow that also appends each span it adds to the log.
void fillGlow(const RasterFace& face, const RenderTarget& target, Pixel colour, GlowSpanLog& log);
// Adds every logged span's colour again, in order, to pixels.
void replayGlow(const GlowSpanLog& log, Pixel* pixels);
