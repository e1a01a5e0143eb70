// A 320 x 240 frame inside a canary border, for hostile-input tests: every
// pixel a primitive may not touch holds a canary, the ones it may touch hold
// a known picture, and after each call the frame tells where a write landed
// that should not have.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "raster/frame_layout.h"
#include "raster/pixel.h"

// The region a primitive may write: columns [left, right), rows [top, bottom).
struct WriteWindow {
    int left, top, right, bottom;
    bool holds(int column, int row) const {
        return column >= left && column < right && row >= top && row < bottom;
    }
};

inline constexpr WriteWindow kBandWindow{0, kBandTop, kFrameWidth, kBandBottom};

class GuardedFrame {
public:
    static constexpr Pixel kCanary = 0x00A5A5A5u;

    // pitch: the row pitch the primitive is given. A pitch wider than the
    // frame puts canary columns right of column 319, so that a row running
    // past the right edge is caught instead of landing on the next row.
    // guardRows: canary rows above row 0 and below row 239.
    GuardedFrame(WriteWindow window, int pitch, int guardRows = 8)
        : window_(window), pitch_(pitch), guardRows_(guardRows),
          pixels_(static_cast<std::size_t>(pitch) * (kFrameHeight + 2 * guardRows), kCanary) {
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
                if (window_.holds(x, y)) at(x, y) = picture(x, y);
        pristine_ = pixels_;
    }

    Pixel* surface() { return pixels_.data() + static_cast<std::size_t>(guardRows_) * pitch_; }
    int pitch() const { return pitch_; }
    Pixel& at(int x, int y) { return surface()[y * pitch_ + x]; }

    // Back to the start picture, so that every case is judged on its own.
    void restore() { std::memcpy(pixels_.data(), pristine_.data(), pixels_.size() * sizeof(Pixel)); }

    // Scans the whole buffer once. Returns where the first write outside the
    // window (or, when given, outside the footprint the call may cover) went,
    // or an empty string; `changed` tells whether anything inside changed.
    std::string damage(bool& changed, const WriteWindow* footprint = nullptr) const {
        changed = false;
        const long first = -static_cast<long>(guardRows_) * pitch_;
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            if (pixels_[i] == pristine_[i]) continue;
            const long offset = static_cast<long>(i) + first;
            const long row = offset >= 0 ? offset / pitch_ : -1 - (-offset - 1) / pitch_;
            const int x = static_cast<int>(offset - row * pitch_), y = static_cast<int>(row);
            const bool inside = x < kFrameWidth && window_.holds(x, y);
            if (!inside) return "wrote column " + std::to_string(x) + ", row " + std::to_string(y);
            if (footprint && !footprint->holds(x, y))
                return "wrote column " + std::to_string(x) + ", row " + std::to_string(y) +
                       ", outside the call's footprint";
            changed = true;
        }
        return {};
    }

private:
    // Mid-range colours everywhere, so that additions and inversions show.
    static Pixel picture(int x, int y) {
        return (static_cast<Pixel>(x * 2654435761u ^ y * 40503u) & 0x003F3F3Fu) + 0x00101010u;
    }

    WriteWindow window_;
    int pitch_;
    int guardRows_;
    std::vector<Pixel> pixels_;
    std::vector<Pixel> pristine_;
};
