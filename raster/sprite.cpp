// Cutting sprites out of a canvas and the five blitters that stamp them.
//
// Every blitter clips its destination rectangle against the clip window the
// same way: rows above 30 advance the first source row, columns left of 0
// advance the first source column and shorten the row, columns beyond 320
// shorten the row. The unscaled blitters then draw one pixel less than the
// clipped row length (the sprite's last column is never drawn); the filtered
// ones two less, since they also read the texel to the right.
#include "raster/sprite.h"

#include <algorithm>
#include <cmath>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"

namespace {

// The clip window rounded to whole pixels (the window is never negative):
// columns 0-319 and rows 30-209 may be written.
constexpr int nearestPixel(float edge) { return static_cast<int>(edge + 0.5f); }
constexpr int kClipLeft = nearestPixel(clipLeft);
constexpr int kClipTop = nearestPixel(clipTop);
constexpr int kClipRight = nearestPixel(clipRight);
constexpr int kClipBottom = nearestPixel(clipBottom);
static_assert(kClipLeft == 0 && kClipTop == 30 && kClipRight == 320 && kClipBottom == 210);

// A clipped destination rectangle and where its first texel lies in the sprite.
struct Span {
    std::int64_t left, top, bottom;  // bottom exclusive
    std::int64_t rowLength;          // texels per row after clipping
    std::int64_t firstColumn, firstRow;
};

// Integer clipping shared by the unscaled blitters; false when nothing is left.
bool clipRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
              Span& span) {
    const std::int64_t right = left + width, bottom = top + height;
    if (top >= kClipBottom || left >= kClipRight || bottom <= kClipTop || right <= kClipLeft)
        return false;
    span = {left, top, bottom, width, 0, 0};
    if (top <= kClipTop) {
        span.firstRow = kClipTop - top;
        span.top = kClipTop;
    }
    if (bottom >= kClipBottom) span.bottom = kClipBottom;
    if (left < kClipLeft) {
        span.firstColumn = kClipLeft - left;
        span.rowLength -= kClipLeft - left;
        span.left = kClipLeft;
    }
    if (right > kClipRight) span.rowLength -= right - kClipRight;
    return true;
}

// Runs op(texel, pixel) over the clipped rectangle, row length minus one pixel per row.
template <class Op>
void blitUnscaled(const Sprite& sprite, std::int64_t left, std::int64_t top, Pixel* dest,
                  int pitch, Op op) {
    if (sprite.width <= 0 || sprite.height <= 0) return;
    Span span;
    if (!clipRect(left, top, sprite.width, sprite.height, span)) return;
    const std::int64_t count = span.rowLength - 1;
    if (count <= 0) return;
    const Pixel* src = sprite.pixels.data() + span.firstRow * sprite.width + span.firstColumn;
    Pixel* dst = dest + span.top * pitch + span.left;
    for (std::int64_t row = span.top; row < span.bottom; ++row) {
        for (std::int64_t k = 0; k < count; ++k) dst[k] = op(src[k], dst[k]);
        src += sprite.width;
        dst += pitch;
    }
}

// The top-left corner of a sprite centred on (cx, cy): trunc(c - size / 2).
std::int64_t centredStart(int c, int size) {
    return truncToInt(static_cast<double>(c) - static_cast<double>(size) * 0.5);
}

}  // namespace

void grab(Sprite& sprite, int x, int y, int w, int h, const Pixel* canvas, int pitch) {
    sprite.width = w;
    sprite.height = h;
    sprite.pixels.clear();
    sprite.flareMixes.clear();
    if (w <= 0 || h <= 0) return;
    sprite.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    Pixel* out = sprite.pixels.data();
    for (int row = 0; row < h; ++row) {
        const Pixel* src = canvas + static_cast<std::ptrdiff_t>(y + row) * pitch + x;
        for (int col = 0; col < w; ++col) *out++ = src[col];
    }
}

void drawFaded(const Sprite& sprite, int x, int y, int fade, Pixel* dest, int pitch) {
    const std::uint32_t w = static_cast<std::uint32_t>(fade);
    blitUnscaled(sprite, x, y, dest, pitch, [w](Pixel texel, Pixel pixel) {
        return texel == 0 ? pixel : blendPixel(addSaturate(texel, pixel), pixel, w);
    });
}

void drawAdditive(const Sprite& sprite, int cx, int cy, Pixel* dest, int pitch) {
    blitUnscaled(sprite, centredStart(cx, sprite.width), centredStart(cy, sprite.height), dest,
                 pitch, [](Pixel texel, Pixel pixel) { return addSaturate(texel, pixel); });
}

void drawInverted(const Sprite& sprite, int cx, int cy, Pixel* dest, int pitch) {
    blitUnscaled(sprite, centredStart(cx, sprite.width), centredStart(cy, sprite.height), dest,
                 pitch, [](Pixel texel, Pixel pixel) {
                     if (texel == 0) return pixel;
                     const Pixel inverse = 0xFFFFFFu - pixel;
                     return texel == 0xFFFFFFu ? inverse : blendPixel(pixel, inverse, texel & 0xFFu);
                 });
}

void drawScaled(const Sprite& sprite, int cx, int cy, float scaleX, float scaleY, int fade,
                Pixel* dest, int pitch) {
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f)) return;
    if (sprite.width <= 0 || sprite.height <= 0) return;
    const float sw = static_cast<float>(sprite.width) * scaleX;
    const float sh = static_cast<float>(sprite.height) * scaleY;
    std::int64_t left = truncToInt(static_cast<double>(cx) - static_cast<double>(sw) * 0.5);
    std::int64_t top = truncToInt(static_cast<double>(cy) - static_cast<double>(sh) * 0.5);
    double rightR = static_cast<double>(left) + sw;
    double bottomR = static_cast<double>(top) + sh;
    if (!(rightR > static_cast<double>(left)) || !(bottomR > static_cast<double>(top))) return;

    // 16.16 source texels per screen pixel.
    const std::int32_t stepX = truncToInt(sprite.width * 65536.0 / (rightR - left));
    const std::int32_t stepY = truncToInt(sprite.height * 65536.0 / (bottomR - top));
    std::int64_t rowLength = truncToInt(sw);

    if (top >= kClipBottom || left >= kClipRight || bottomR <= kClipTop || rightR <= kClipLeft)
        return;
    std::uint32_t vStart = 0, uStart = 0;  // 16.16, wrapping like 32-bit registers
    if (top <= kClipTop) {
        vStart = static_cast<std::uint32_t>(stepY) * static_cast<std::uint32_t>(kClipTop - top);
        top = kClipTop;
    }
    if (bottomR >= kClipBottom) bottomR = kClipBottom;
    if (left < kClipLeft) {
        uStart = static_cast<std::uint32_t>(stepX) * static_cast<std::uint32_t>(kClipLeft - left);
        rowLength -= kClipLeft - left;
        left = kClipLeft;
    }
    // One more than the overhang alone would leave.
    if (rightR > kClipRight)
        rowLength = truncToInt(static_cast<double>(rowLength) - (rightR - kClipRight) + 1.0);
    // Clipping keeps left below rightR; what can run out is the rows and the columns.
    if (rowLength <= 1 || top >= bottomR - 1) return;

    using pixel_detail::packLanes;
    using pixel_detail::unpackLanes;
    const std::int64_t count = rowLength - 2;
    const std::uint32_t w = static_cast<std::uint32_t>(fade) & 0xFFu;
    const std::uint32_t width = static_cast<std::uint32_t>(sprite.width);
    const std::uint32_t height = static_cast<std::uint32_t>(sprite.height);
    const Pixel* texels = sprite.pixels.data();
    Pixel* dst = dest + top * pitch + left;
    std::uint32_t v = vStart;
    for (std::int64_t row = top; row < bottomR - 1; ++row, v += static_cast<std::uint32_t>(stepY)) {
        const std::uint32_t iy = v >> 16;
        const double fy = sixteenths((v >> 12) & 15u);
        // Reads past the last row (or column, below) yield 0.
        const Pixel* upper = iy < height ? texels + iy * width : nullptr;
        const Pixel* lower = iy + 1 < height ? texels + (iy + 1) * width : nullptr;
        // bilerpPixel's steps with each source column's vertical mix formed
        // once: the right-hand column of one texel pair is the left-hand one
        // of the next.
        const auto columnMix = [&](std::uint32_t ix, double& mix) {
            const bool in = ix < width;
            const Pixel top = upper && in ? upper[ix] : 0;
            const Pixel bottom = lower && in ? lower[ix] : 0;
            mix = packLanes(top) + (packLanes(bottom) - packLanes(top)) * fy;
            return (top | bottom) == 0;
        };
        std::uint32_t u = uStart;
        std::uint32_t column = u >> 16;
        double left, right;
        bool leftEmpty = columnMix(column, left), rightEmpty = columnMix(column + 1, right);
        for (std::int64_t k = 0; k < count; ++k, u += static_cast<std::uint32_t>(stepX)) {
            const std::uint32_t ix = u >> 16;
            if (ix != column) {
                if (ix == column + 1) {
                    left = right;
                    leftEmpty = rightEmpty;
                } else {
                    leftEmpty = columnMix(ix, left);
                }
                rightEmpty = columnMix(ix + 1, right);
                column = ix;
            }
            if (leftEmpty && rightEmpty) continue;
            const Pixel mix = unpackLanes(left + (right - left) * sixteenths((u >> 12) & 15u));
            dst[k] = blendPixel(addSaturate(mix, dst[k]), dst[k], w);
        }
        dst += pitch;
    }
}

namespace {

// A flare neighbourhood whose four texels are all 0 leaves its pixel alone;
// a mix never has bit 31 set.
constexpr Pixel kEmptyNeighbourhood = 0x80000000u;

// addSaturate of four mixes onto four pixels, the pixel kept where the mix
// is empty.
inline PixelQuad mixQuad(const Pixel* mixes, const Pixel* dst) {
    const PixelQuad m = loadPixels(mixes), d = loadPixels(dst);
    const PixelQuad sum = addSaturateQuad(m, d);
    const PixelQuad empty = static_cast<PixelQuad>(m == kEmptyNeighbourhood);
    return (d & empty) | (sum & ~empty);
}

inline std::size_t flareMixTableSize(const Sprite& sprite) {
    return static_cast<std::size_t>(sprite.width - 2) * static_cast<std::size_t>(sprite.height - 1);
}

}  // namespace

void prepareFlareMixes(Sprite& sprite) {
    sprite.flareMixes.clear();
    if (sprite.width < 3 || sprite.height < 2) return;
    const std::int64_t width = sprite.width, cols = sprite.width - 2, rows = sprite.height - 1;
    sprite.flareMixes.resize(flareMixTableSize(sprite) * 256);
    Pixel* out = sprite.flareMixes.data();
    for (std::uint32_t ky = 0; ky < 16; ++ky) {
        for (std::uint32_t kx = 0; kx < 16; ++kx) {
            for (std::int64_t i = 0; i < rows; ++i) {
                const Pixel* upper = sprite.pixels.data() + i * width + 1;
                const Pixel* lower = upper + width;
                for (std::int64_t j = 0; j < cols; ++j) {
                    const Pixel tl = upper[j], tr = upper[j + 1], bl = lower[j], br = lower[j + 1];
                    *out++ = (tl | tr | bl | br) == 0
                                 ? kEmptyNeighbourhood
                                 : bilerpPixel(tl, bl, tr, br, sixteenths(ky), sixteenths(kx));
                }
            }
        }
    }
}

template <Loops kForm>
void drawFlareWith(const Sprite& sprite, float x, float y, Pixel* dest, int pitch) {
    if (sprite.width <= 0 || sprite.height <= 0) return;
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    const std::int32_t ix = truncToInt(fx), iy = truncToInt(fy);
    if (ix == INT32_MIN || iy == INT32_MIN) return;  // not a usable position
    // +2 horizontally but +1 vertically, matching the texels read below.
    const std::int64_t left = static_cast<std::int64_t>(ix) + 2 - sprite.width / 2;
    const std::int64_t top = static_cast<std::int64_t>(iy) + 1 - sprite.height / 2;

    // Weights from the magnitude of the fractional part, fixed for the whole call.
    const double xd = x, yd = y;
    const double fracX = xd >= 0.0 ? xd - fx : std::ceil(xd) - xd;
    const double fracY = yd >= 0.0 ? yd - fy : std::ceil(yd) - yd;
    const std::uint32_t kx = static_cast<std::uint32_t>(truncToInt(15.0 * (1.0 - fracX)));
    const std::uint32_t ky = static_cast<std::uint32_t>(truncToInt(15.0 * (1.0 - fracY)));
    const double qx = sixteenths(kx), qy = sixteenths(ky);

    Span span;
    if (!clipRect(left, top, sprite.width, sprite.height, span)) return;
    const std::int64_t count = span.rowLength - 2;
    const std::int64_t rows = span.bottom - span.top - 1;
    if (count <= 0 || rows <= 0) return;
    Pixel* dst = dest + span.top * pitch + span.left;

    // Output column k of a row reads source columns k + 1 and k + 2 of that row
    // and the next; the last texel read is the sprite's last column and row.
    const std::int64_t width = sprite.width;
    if (!sprite.flareMixes.empty()) {
        const std::int64_t cols = width - 2;
        const std::size_t table = (ky * 16u + kx) * flareMixTableSize(sprite);
        const Pixel* mixes = sprite.flareMixes.data() + table + span.firstRow * cols + span.firstColumn;
        if (kForm == Loops::plain || count < 4) {
            for (std::int64_t r = 0; r < rows; ++r, mixes += cols, dst += pitch) {
                for (std::int64_t k = 0; k < count; ++k) {
                    const Pixel m = mixes[k];
                    const Pixel sum = addSaturate(m, dst[k]);
                    dst[k] = m == kEmptyNeighbourhood ? dst[k] : sum;
                }
            }
            return;
        }
        // Four pixels at a time. The last four of a row are mixed from the
        // pixels as they were before the row was touched and stored last: where
        // they overlap the others, both give the same value.
        for (std::int64_t r = 0; r < rows; ++r, mixes += cols, dst += pitch) {
            const PixelQuad tail = mixQuad(mixes + count - 4, dst + count - 4);
            std::int64_t k = 0;
            for (; k + 4 <= count; k += 4) storePixels(dst + k, mixQuad(mixes + k, dst + k));
            if (k < count) storePixels(dst + count - 4, tail);
        }
        return;
    }
    // bilerpPixel's steps, with each source column's vertical mix formed once:
    // the right-hand mix of one pixel is the left-hand mix of the next.
    using pixel_detail::packLanes;
    if constexpr (kForm == Loops::plain) {
        const Pixel* upper = sprite.pixels.data() + span.firstRow * width + span.firstColumn + 1;
        for (std::int64_t r = 0; r < rows; ++r) {
            const Pixel* lower = upper + width;
            double left = packLanes(upper[0]) + (packLanes(lower[0]) - packLanes(upper[0])) * qy;
            bool leftEmpty = (upper[0] | lower[0]) == 0;
            for (std::int64_t k = 0; k < count; ++k) {
                const Pixel tr = upper[k + 1], br = lower[k + 1];
                const double right = packLanes(tr) + (packLanes(br) - packLanes(tr)) * qy;
                const bool rightEmpty = (tr | br) == 0;
                if (!(leftEmpty && rightEmpty))
                    dst[k] = addSaturate(pixel_detail::unpackLanes(left + (right - left) * qx), dst[k]);
                left = right;
                leftEmpty = rightEmpty;
            }
            upper = lower;
            dst += pitch;
        }
        return;
    }
    // With vector instructions, the mixes of a stretch of the row first, then
    // the pixels from them, each loop several pixels at a time.
    constexpr std::int64_t kStretch = 64;
    double mix[kStretch + 1];
    const Pixel* upper = sprite.pixels.data() + span.firstRow * width + span.firstColumn + 1;
    for (std::int64_t r = 0; r < rows; ++r) {
        const Pixel* lower = upper + width;
        for (std::int64_t k0 = 0; k0 < count; k0 += kStretch) {
            const std::int64_t n = std::min(kStretch, count - k0);
            const Pixel* up = upper + k0;
            const Pixel* down = lower + k0;
            for (std::int64_t c = 0; c <= n; ++c)
                mix[c] = packLanes(up[c]) + (packLanes(down[c]) - packLanes(up[c])) * qy;
            Pixel* out = dst + k0;
            for (std::int64_t k = 0; k < n; ++k) {
                const bool empty = (up[k] | down[k] | up[k + 1] | down[k + 1]) == 0;
                const Pixel sum = addSaturate(pixel_detail::unpackLanes(mix[k] + (mix[k + 1] - mix[k]) * qx), out[k]);
                out[k] = empty ? out[k] : sum;
            }
        }
        upper = lower;
        dst += pitch;
    }
}

template void drawFlareWith<Loops::plain>(const Sprite&, float, float, Pixel*, int);
template void drawFlareWith<Loops::lanes>(const Sprite&, float, float, Pixel*, int);

void drawFlare(const Sprite& sprite, float x, float y, Pixel* dest, int pitch) {
    drawFlareWith<kLoops>(sprite, x, y, dest, pitch);
}
