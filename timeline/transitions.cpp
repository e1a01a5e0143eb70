// The flash, the horizontal blur and its transition step, the fade from black,
// the scrolling code listing and the dashed bands.
#include "timeline/transitions.h"

#include <cmath>
#include <initializer_list>

#include "raster/fixed_point.h"
#include "raster/font.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"

namespace {
constexpr const char* kMovEdxEax = "mov  edx,eax\n";
}  // namespace

// The listing scrolled through by the code overlay; entries 28 and 31 are the same line.
const char* const codeListingLines[35] = {
    "mov  cl,[ebp]\n",    "shl  ecx,03H\n",     "mov  ebp,[ebp+8]\n", "add  ecx,eax\n",
    "add  ecx,ebp\n",     "mov  cl,[ecx]\n",    "and  ecx,0ffH\n",    "mov  ebp,080H\n",
    "mov  [esp],ecx\n",   "mov  cl,bl\n",       "sar  ebp,cl\n",      "mov  ecx,ebp\n",
    "and  ecx,[esp]\n",   "test ecx,ecx\n",     "and  ecx,0ff00H\n",  "and  edx,0ff00ffH\n",
    "sub  ecx,ebx\n",     "sub  edx,eax\n",     "imul ecx,esi\n",     "imul edx,esi\n",
    "shr  ecx,08H\n",     "shr  edx,08H\n",     "add  ecx,ebx\n",     "lea  eax,[edx+8]\n",
    "sub  eax,edx\n",     "shl  eax,03H\n",     "add  eax,edx\n",     "and  eax,ebx\n",
    kMovEdxEax,           "shl  edx,0dH\n",     "xor  eax,edx\n",     kMovEdxEax,
    "imul ecx,eax\n",     "imul edx,03d73H\n",  "add  edx,0c0ae5H\n",
};

namespace {

// Widest blur whose window stays inside a 320x240 surface for every band row.
constexpr int kMaxBlurWidth = 2 * kBandOffset;

}  // namespace

void applyFlash(Flash& flash, Pixel* pixels, float t, std::int32_t event) {
    flash.previousEvent = flash.event;
    flash.event = event;
    if (event != flash.previousEvent) flash.start = t;
    int level = truncToInt(flash.peak - (static_cast<double>(t) - flash.start) * flash.decay);
    if (level > 255) level = 255;
    if (level <= 0) return;
    const Pixel grey = static_cast<Pixel>(level) * 0x010101u;
    Pixel* p = pixels + kBandOffset;
    for (int i = 0; i < kBandPixels; ++i) p[i] = addSaturate(p[i], grey);
}

void blurRows(int n, Pixel* dst, int dstPitch, const Pixel* src, int srcPitch) {
    if (n <= 0 || n > kMaxBlurWidth) return;
    const std::int32_t reciprocal = truncToInt(65536.0 / n);  // 16.16, rounded down
    src += static_cast<std::ptrdiff_t>(kBandTop) * srcPitch;
    dst += static_cast<std::ptrdiff_t>(kBandTop) * dstPitch;
    for (int row = kBandTop; row < kBandBottom; ++row) {
        // The window runs over memory, so near the row's ends it takes in the
        // neighbouring rows. It holds source pixels i - n/2 .. i - n/2 + n - 1.
        const Pixel* window = src - (n >> 1);
        std::int32_t red = 0, green = 0, blue = 0;
        for (int k = 0; k < n; ++k) {
            red += (window[k] >> 16) & 0xFF;
            green += (window[k] >> 8) & 0xFF;
            blue += window[k] & 0xFF;
        }
        dst[0] = static_cast<Pixel>(red / n) << 16 | static_cast<Pixel>(green / n) << 8 |
                 static_cast<Pixel>(blue / n);
        for (int i = 1; i < kFrameWidth; ++i) {
            const Pixel leaving = window[i - 1], entering = window[i - 1 + n];
            red += static_cast<std::int32_t>((entering >> 16) & 0xFF) - static_cast<std::int32_t>((leaving >> 16) & 0xFF);
            green += static_cast<std::int32_t>((entering >> 8) & 0xFF) - static_cast<std::int32_t>((leaving >> 8) & 0xFF);
            blue += static_cast<std::int32_t>(entering & 0xFF) - static_cast<std::int32_t>(leaving & 0xFF);
            // The truncated reciprocal can land one below the exact mean.
            dst[i] = static_cast<Pixel>(fixMul(red, reciprocal)) * 65536u +
                     static_cast<Pixel>(fixMul(green, reciprocal)) * 256u +
                     static_cast<Pixel>(fixMul(blue, reciprocal));
        }
        src += srcPitch;
        dst += dstPitch;
    }
}

bool blurTransitionStep(SceneState& scene, std::int32_t event, float t, int k, int s, Pixel* a,
                        Pixel* b) {
    if (event != scene.lastSceneEvent) scene.transitionStart = truncToInt(t);
    const int n = truncToInt(k - (static_cast<double>(t) - scene.transitionStart) * s);
    const bool blurring = n > 0;
    if (blurring) blurRows(n, b, kFrameWidth, a, kFrameWidth);
    scene.lastSceneEvent = event;
    return blurring;
}

void fadeRows(Pixel* pixels, int level) {
    if (level >= 255) return;
    // Below 0 the weight would run out of its lanes; it means black, like 0.
    const std::uint32_t weight = level < 0 ? 0u : static_cast<std::uint32_t>(level);
    Pixel* p = pixels + kBandOffset;
    for (int i = 0; i < kBandPixels; ++i) p[i] = blendPixel(0, p[i], weight);
}

void drawCodeListing(Pixel* pixels, float t) {
    const std::int32_t base = truncToInt(std::floor(3.0 * static_cast<double>(t)));
    for (int k = 0; k < 12; ++k) {
        // 64-bit and floored so that early or unusable times still pick a line.
        std::int64_t entry = (static_cast<std::int64_t>(base) + k) % 35;
        if (entry < 0) entry += 35;
        font.drawTextSmall(codeListingLines[entry], 170, 50 + 12 * k, 0x3377A2, pixels, kFrameWidth);
    }
}

void drawDashedBands(Pixel* pixels) {
    for (int first : {37, 198}) {
        for (int row = first; row < first + 5; ++row) {
            Pixel* p = pixels + row * kFrameWidth;
            // Dashes 16 pixels long centred on every multiple of 32.
            for (int x = 0; x < kFrameWidth; ++x)
                if (((x + 8) & 16) == 0) p[x] = halvePixel(p[x]);
        }
    }
}
