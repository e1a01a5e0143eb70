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
    if (box_.width() <= 0 || box_.height() <= 0) {
        box_ = {};
        down_.clear();
        columnSource_.clear();
        seams_.clear();
        return true;
    }
    down_ = planAxis(mode, box_.height(), height);
    columnSource_.clear();
    seams_.clear();
    for (int x = 0; x < box_.width(); ++x) {
        const AxisSample sample = axisSample(mode, x, box_.width(), width);
        columnSource_.push_back(static_cast<std::uint16_t>(sample.index));
        if (sample.seam) seams_.push_back({x, sample.index, static_cast<unsigned>(sample.nextWeight)});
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

// Every column copies its source pixel, then the seams blend theirs: two
// plain loops without a branch on the pixel.
void PictureScaler::scaleRow(const Pixel* source, Pixel* row) const {
    const std::uint16_t* from = columnSource_.data();
    const int width = box_.width();
    for (int x = 0; x < width; ++x) row[x] = source[from[x]];
    for (const Seam& seam : seams_) {
        row[seam.x] = mixPixels(source[seam.source], source[seam.source + 1], seam.nextWeight);
    }
}

std::pair<int, int> PictureScaler::draw(const Pixel* picture, const std::uint8_t* changed,
                                        const PixelRows& output) {
    if (box_.width() <= 0 || output.width != outputWidth_ || output.height != outputHeight_) {
        return {0, 0};
    }
    const auto isChanged = [changed](int row) { return changed == nullptr || changed[row] != 0; };
    Pixel* const corner = output.pixels + static_cast<std::ptrdiff_t>(box_.top) * output.pitch + box_.left;
    const auto outputRow = [&](int y) { return corner + static_cast<std::ptrdiff_t>(y) * output.pitch; };
    const std::size_t rowBytes = static_cast<std::size_t>(box_.width()) * sizeof(Pixel);
    int first = INT_MAX;
    int last = INT_MIN;
    const Pixel* previous = nullptr;  // source row j - 1 scaled, when row j needs it
    for (int j = 0; j < height_; ++j) {
        const Step& step = down_[static_cast<std::size_t>(j)];
        const bool seamBefore = j > 0 && down_[static_cast<std::size_t>(j - 1)].seam;
        const bool own = isChanged(j);
        const bool forSeamBefore = seamBefore && (own || isChanged(j - 1));
        const bool forSeamAfter = step.seam && (own || isChanged(j + 1));
        if (!own && !forSeamBefore && !forSeamAfter) {
            previous = nullptr;
            continue;
        }
        // The row scaled once, in a row of our own that stays in the cache,
        // then copied out.
        Pixel* scaled = spare_[j & 1].data();
        scaleRow(picture + static_cast<std::ptrdiff_t>(j) * width_, scaled);
        if (forSeamBefore && previous != nullptr) {
            const int y = step.first - 1;
            const unsigned weight = down_[static_cast<std::size_t>(j - 1)].nextWeight;
            mixRows(previous, scaled, outputRow(y), box_.width(), weight);
            first = std::min(first, y);
            last = std::max(last, y + 1);
        }
        if (own && step.copies > 0) {
            for (int n = 0; n < step.copies; ++n) std::memcpy(outputRow(step.first + n), scaled, rowBytes);
            first = std::min(first, step.first);
            last = std::max(last, step.first + step.copies);
        }
        previous = scaled;
    }
    if (last < first) return {0, 0};
    return {box_.top + first, box_.top + last};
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
