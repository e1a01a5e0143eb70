// Sharp scaling here weighs a seam by area: output pixel x covers the source
// stretch [x * size / outputSize, (x + 1) * size / outputSize), at most one
// source pixel long since the picture is never shrunk, so it meets at most one
// seam. Nearest samples at the output pixel's centre, as a GPU's texture
// unit does; integer is nearest at a whole multiple. The sums are exact, in
// 64-bit integers.
#include "shell/picture_scaler.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "shell/picture_box.h"

AxisSample axisSample(ScaleMode mode, int at, int outputSize, int size) {
    const long long x = at;
    const long long out = outputSize;
    const long long in = size;
    if (mode == ScaleMode::SharpBilinear && out >= in) {
        const long long index = x * in / out;
        // How far the output pixel reaches past the end of `index`, in
        // units of 1 / out of a source pixel.
        const long long over = (x + 1) * in - (index + 1) * out;
        if (over <= 0) return {static_cast<int>(index), false, 0};
        return {static_cast<int>(index), true, static_cast<int>((over * 256 + in / 2) / in)};
    }
    // The source pixel under the centre x + 1/2; a centre exactly on the
    // edge between two goes to the first, as GPUs' texture units mostly do
    // (a driver's own rounding may take the other one there).
    return {static_cast<int>(((2 * x + 1) * in - 1) / (2 * out)), false, 0};
}

void mixRows(const Pixel* a, const Pixel* b, Pixel* out, int count, unsigned weight) {
    const auto* from = reinterpret_cast<const unsigned char*>(a);
    const auto* to = reinterpret_cast<const unsigned char*>(b);
    auto* mixed = reinterpret_cast<unsigned char*>(out);
    const auto keep = static_cast<std::uint16_t>(256u - weight);
    const auto take = static_cast<std::uint16_t>(weight);
    // keep + take = 256, so every sum fits 16 bits.
    for (int i = 0; i < count * 4; ++i) {
        const auto sum = static_cast<std::uint16_t>(from[i] * keep + to[i] * take + 128u);
        mixed[i] = static_cast<unsigned char>(sum >> 8);
    }
}

std::vector<PictureScaler::Step> PictureScaler::planAxis(ScaleMode mode, int outputSize, int size) {
    std::vector<Step> steps(static_cast<std::size_t>(size));
    // Output pixels come in source order: each one adds to its source's
    // copies, or is the seam after it.
    for (int at = 0; at < outputSize; ++at) {
        const AxisSample sample = axisSample(mode, at, outputSize, size);
        Step& step = steps[static_cast<std::size_t>(sample.index)];
        if (sample.seam) {
            step.seam = true;
            step.nextWeight = static_cast<unsigned>(sample.nextWeight);
        } else {
            ++step.copies;
        }
    }
    int at = 0;
    for (Step& step : steps) {
        step.first = at;
        at += step.copies + (step.seam ? 1 : 0);
    }
    return steps;
}

bool takeChanges(const Pixel* picture, Pixel* shown, int width, int height, RowChange* changes) {
    bool any = false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Pixel);
    for (int y = 0; y < height; ++y) {
        const Pixel* now = picture + static_cast<std::ptrdiff_t>(y) * width;
        Pixel* before = shown + static_cast<std::ptrdiff_t>(y) * width;
        RowChange& change = changes[y];
        change = {};
        if (std::memcmp(now, before, rowBytes) == 0) continue;
        // The row differs somewhere, so both scans stop inside it.
        int first = 0;
        while (now[first] == before[first]) ++first;
        int last = width;
        while (now[last - 1] == before[last - 1]) --last;
        std::memcpy(before + first, now + first, static_cast<std::size_t>(last - first) * sizeof(Pixel));
        change = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last)};
        any = true;
    }
    return any;
}

namespace {

// The stretch that covers both (either may be empty).
RowChange spanning(RowChange a, RowChange b) {
    if (!a.any()) return b;
    if (!b.any()) return a;
    return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

}  // namespace

bool PictureScaler::plan(ScaleMode mode, int outputWidth, int outputHeight, int width, int height) {
    if (mode == mode_ && outputWidth == outputWidth_ && outputHeight == outputHeight_ &&
        width == width_ && height == height_) {
        return false;
    }
    mode_ = mode;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    width_ = width;
    height_ = height;
    box_ = pictureBox(mode, outputWidth, outputHeight, width, height);
    if (box_.width() <= 0 || box_.height() <= 0 || width > UINT16_MAX) {
        box_ = {};
        down_.clear();
        across_.clear();
        columnSource_.clear();
        return true;
    }
    down_ = planAxis(mode, box_.height(), height);
    across_ = planAxis(mode, box_.width(), width);
    uniformCopies_ = across_.front().copies;
    seamsAcross_ = false;
    for (const Step& step : across_) {
        if (step.copies != uniformCopies_) uniformCopies_ = 0;
        seamsAcross_ = seamsAcross_ || step.seam;
    }
    columnSource_.clear();
    for (int x = 0; x < box_.width(); ++x) {
        columnSource_.push_back(static_cast<std::uint16_t>(axisSample(mode, x, box_.width(), width).index));
    }
    for (std::vector<Pixel>& spare : spare_) spare.assign(static_cast<std::size_t>(box_.width()), 0u);
    return true;
}

void PictureScaler::clear(const PixelRows& output) {
    for (int y = 0; y < output.height; ++y) {
        std::memset(output.pixels + static_cast<std::ptrdiff_t>(y) * output.pitch, 0,
                    static_cast<std::size_t>(output.width) * sizeof(Pixel));
    }
}

void PictureScaler::clearAround(const PixelRows& output) const {
    if (box_.width() <= 0 || output.width != outputWidth_ || output.height != outputHeight_) {
        clear(output);
        return;
    }
    const auto blacken = [&output](int y, int left, int right) {
        if (right > left) {
            std::memset(output.pixels + static_cast<std::ptrdiff_t>(y) * output.pitch + left, 0,
                        static_cast<std::size_t>(right - left) * sizeof(Pixel));
        }
    };
    for (int y = 0; y < output.height; ++y) {
        if (y < box_.top || y >= box_.bottom) {
            blacken(y, 0, output.width);
        } else {
            blacken(y, 0, box_.left);
            blacken(y, box_.right, output.width);
        }
    }
}

int PictureScaler::columnsBegin(int first) const {
    const bool seamBefore = first > 0 && across_[static_cast<std::size_t>(first - 1)].seam;
    return across_[static_cast<std::size_t>(first)].first - (seamBefore ? 1 : 0);
}

int PictureScaler::columnsEnd(int last) const {
    const Step& step = across_[static_cast<std::size_t>(last - 1)];
    return step.first + step.copies + (step.seam ? 1 : 0);
}

namespace {

// Source pixels [first, last) each copied `Copies` times from its step's
// first column: a fixed count the compiler turns into whole-vector stores.
template <int Copies, typename Step>
void replicate(const Pixel* source, const Step* steps, int first, int last, Pixel* row) {
    for (int i = first; i < last; ++i) {
        const Pixel pixel = source[i];
        Pixel* out = row + steps[i].first;
        for (int n = 0; n < Copies; ++n) out[n] = pixel;
    }
}

template <typename Step, int... Counts>
bool replicateFixed(int copies, const Pixel* source, const Step* steps, int first, int last, Pixel* row,
                    std::integer_sequence<int, Counts...>) {
    return ((copies == Counts + 1 && (replicate<Counts + 1>(source, steps, first, last, row), true)) || ...);
}

}  // namespace

// The copies first, then the seams blend theirs: plain loops without a
// branch on the pixel. Where every source pixel has the same number of
// copies (whole multiples, and many sharp scales), a loop for that count;
// otherwise each output column looks up its source pixel.
void PictureScaler::scaleRow(const Pixel* source, RowChange columns, Pixel* row) const {
    const bool fixed = uniformCopies_ > 0 &&
                       replicateFixed(uniformCopies_, source, across_.data(), columns.first, columns.last, row,
                                      std::make_integer_sequence<int, kFixedCopies>{});
    if (!fixed) {
        const std::uint16_t* from = columnSource_.data();
        const int end = columnsEnd(columns.last);
        for (int x = columnsBegin(columns.first); x < end; ++x) row[x] = source[from[x]];
    }
    // The seams on either side of the stretch too: that before it, if any,
    // belongs to the source pixel before it.
    if (!seamsAcross_) return;
    for (int i = std::max(0, columns.first - 1); i < columns.last; ++i) {
        const Step& step = across_[static_cast<std::size_t>(i)];
        if (step.seam) row[step.first + step.copies] = mixPixels(source[i], source[i + 1], step.nextWeight);
    }
}

Area PictureScaler::draw(const Pixel* picture, const RowChange* changes, const PixelRows& output) {
    if (box_.width() <= 0 || output.width != outputWidth_ || output.height != outputHeight_) return {};
    const RowChange wholeRow{0, static_cast<std::uint16_t>(width_)};
    const auto changeOf = [&](int row) {
        if (row < 0 || row >= height_) return RowChange{};
        return changes == nullptr ? wholeRow : changes[row];
    };
    Pixel* const corner = output.pixels + static_cast<std::ptrdiff_t>(box_.top) * output.pitch + box_.left;
    const auto outputRow = [&](int y) { return corner + static_cast<std::ptrdiff_t>(y) * output.pitch; };
    Area written{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const auto wrote = [&written](int firstRow, int endRow, int firstColumn, int endColumn) {
        written = {std::min(written.left, firstColumn), std::min(written.top, firstRow),
                   std::max(written.right, endColumn), std::max(written.bottom, endRow)};
    };
    const Pixel* previous = nullptr;  // source row j - 1 scaled, when row j's seam needs it
    for (int j = 0; j < height_; ++j) {
        const Step& step = down_[static_cast<std::size_t>(j)];
        const bool seamBefore = j > 0 && down_[static_cast<std::size_t>(j - 1)].seam;
        const RowChange own = changeOf(j);
        const RowChange seamAbove = seamBefore ? spanning(changeOf(j - 1), own) : RowChange{};
        const RowChange seamBelow = step.seam ? spanning(own, changeOf(j + 1)) : RowChange{};
        const RowChange needed = spanning(own, spanning(seamAbove, seamBelow));
        if (!needed.any()) {
            previous = nullptr;
            continue;
        }
        // The row scaled once, in a row of our own that stays in the cache,
        // then copied out. A seam row's stretch lies within the stretches
        // both its rows were scaled over.
        Pixel* scaled = spare_[j & 1].data();
        scaleRow(picture + static_cast<std::ptrdiff_t>(j) * width_, needed, scaled);
        if (seamAbove.any() && previous != nullptr) {
            const int y = step.first - 1;
            const int x = columnsBegin(seamAbove.first);
            const int end = columnsEnd(seamAbove.last);
            mixRows(previous + x, scaled + x, outputRow(y) + x, end - x,
                    down_[static_cast<std::size_t>(j - 1)].nextWeight);
            wrote(y, y + 1, x, end);
        }
        if (own.any() && step.copies > 0) {
            const int x = columnsBegin(own.first);
            const int end = columnsEnd(own.last);
            const std::size_t bytes = static_cast<std::size_t>(end - x) * sizeof(Pixel);
            for (int n = 0; n < step.copies; ++n) std::memcpy(outputRow(step.first + n) + x, scaled + x, bytes);
            wrote(step.first, step.first + step.copies, x, end);
        }
        previous = scaled;
    }
    if (written.right <= written.left || written.bottom <= written.top) return {};
    return {box_.left + written.left, box_.top + written.top, box_.left + written.right,
            box_.top + written.bottom};
}

void scalePicturePlain(ScaleMode mode, const Pixel* picture, int width, int height,
                       const PixelRows& output) {
    PictureScaler::clear(output);
    const Area box = pictureBox(mode, output.width, output.height, width, height);
    const auto across = [&](const Pixel* row, int x) {
        const AxisSample s = axisSample(mode, x, box.width(), width);
        return s.seam ? mixPixels(row[s.index], row[s.index + 1], static_cast<unsigned>(s.nextWeight))
                      : row[s.index];
    };
    for (int y = 0; y < box.height(); ++y) {
        const AxisSample down = axisSample(mode, y, box.height(), height);
        const Pixel* row = picture + static_cast<std::ptrdiff_t>(down.index) * width;
        Pixel* to = output.pixels + static_cast<std::ptrdiff_t>(box.top + y) * output.pitch + box.left;
        for (int x = 0; x < box.width(); ++x) {
            to[x] = down.seam ? mixPixels(across(row, x), across(row + width, x),
                                          static_cast<unsigned>(down.nextWeight))
                              : across(row, x);
        }
    }
}
