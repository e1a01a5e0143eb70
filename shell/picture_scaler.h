// The console's picture scaled on the CPU into pixels of a window's own (its
// surface), for displays where a GPU would only be a software rasterizer
// drawing the same picture a second time. No SDL here: tests and benchmarks
// run the scalers on plain memory.
//
// Each mode gives what the GPU presenter shows: integer the same pixels;
// nearest too, but where an output pixel's centre lies exactly on the edge
// between two source pixels, which drivers round either way; sharp the same
// layout, every source pixel equally wide with at most one blended column or
// row where two meet, the blend weighted by how much of the output pixel
// each side covers.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/pixel.h"
#include "shell/area.h"
#include "shell/scale_mode.h"

// Pixels to draw into: `height` rows of `width`, `pitch` pixels apart.
struct PixelRows {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Where output column (or row) `at` of an axis `outputSize` long takes its
// colour from, for a picture `size` long along it: source pixel `index`, or,
// for a seam, a blend of `index` and `index + 1` in which the second has
// `nextWeight` / 256.
struct AxisSample {
    int index = 0;
    bool seam = false;
    int nextWeight = 0;
};
AxisSample axisSample(ScaleMode mode, int at, int outputSize, int size);

// a with (256 - weight) / 256 and b with weight / 256, each byte rounded
// (the top one too, which the display ignores); weight is 0 to 256.
inline Pixel mixPixels(Pixel a, Pixel b, unsigned weight) {
    const unsigned keep = 256u - weight;
    // Two bytes a lane, 16 bits apart: a lane's sum stays below 0x10000.
    const unsigned low = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8;
    const unsigned high = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u;
    return (low & 0x00FF00FFu) | (high & 0xFF00FF00u);
}

// mixPixels over `count` pixels, a byte at a time, the form vector units take.
void mixRows(const Pixel* a, const Pixel* b, Pixel* out, int count, unsigned weight);

// The stretch of one picture row that differs from the picture presented
// before: columns [first, last), none when first >= last.
struct RowChange {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    bool any() const { return first < last; }
};

// Compares each of the `height` rows of `picture` with the same row of
// `shown`, notes in `changes` the stretch from its first to its last
// differing pixel, and copies that stretch into `shown`. Returns whether any
// pixel differed.
bool takeChanges(const Pixel* picture, Pixel* shown, int width, int height, RowChange* changes);

class PictureScaler {
public:
    // Plans a width x height picture scaled by `mode` into an output of the
    // given size. Returns true when the plan changed (everything must be
    // drawn again, the bars included); false, and nothing done, when not.
    bool plan(ScaleMode mode, int outputWidth, int outputHeight, int width, int height);
    // The picture's rectangle in the output; empty before plan().
    const Area& box() const { return box_; }

    // Black over the whole output.
    static void clear(const PixelRows& output);
    // Black over the output around the box (of the planned size), which a
    // whole draw() then fills.
    void clearAround(const PixelRows& output) const;
    // Draws the picture (rows `width` pixels apart) into the box of `output`,
    // which must have the planned size: only the output pixels that show the
    // changed stretch of each source row, with the seams beside them (the
    // whole picture when `changes` is null). Returns the rectangle of the
    // output that holds every pixel written; empty when none was.
    Area draw(const Pixel* picture, const RowChange* changes, const PixelRows& output);

private:
    // What one source pixel of an axis becomes: `copies` output pixels of
    // its own, then, with `seam`, one blended with the next source pixel.
    struct Step {
        int first = 0;  // the output index of its first copy, from the box's edge
        int copies = 0;
        bool seam = false;
        unsigned nextWeight = 0;
    };
    static std::vector<Step> planAxis(ScaleMode mode, int outputSize, int size);
    // The output columns, from the box's edge, that show source columns
    // [first, last): their copies and the seams on either side.
    int columnsBegin(int first) const;
    int columnsEnd(int last) const;
    // Source columns [first, last) of a row scaled into `row`, at their own
    // output columns; the rest of `row` is left as it was.
    void scaleRow(const Pixel* source, RowChange columns, Pixel* row) const;

    ScaleMode mode_ = ScaleMode::SharpBilinear;
    int outputWidth_ = -1;
    int outputHeight_ = -1;
    int width_ = 0;
    int height_ = 0;
    Area box_;
    std::vector<Step> down_;
    std::vector<Step> across_;
    static constexpr int kFixedCopies = 16;  // counts up to this have a loop of their own
    int uniformCopies_ = 0;                  // every source column's copies, or 0 when they differ
    bool seamsAcross_ = false;               // whether any column blends two
    std::vector<std::uint16_t> columnSource_;  // per output column: the source pixel it copies
    std::vector<Pixel> spare_[2];  // the source row scaled, and the one before it
};

// The plain twin of clear() and draw(): every output pixel from axisSample.
void scalePicturePlain(ScaleMode mode, const Pixel* picture, int width, int height,
                       const PixelRows& output);
