// Sprites: small pixel images cut from a scratch canvas at start-up and stamped
// onto a frame every frame by five blitters. All blitters clip against the clip
// window (columns 0-319, rows 30-209); a texel of 0 is transparent for those
// that test it.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/loop_forms.h"
#include "raster/pixel.h"

struct Sprite {
    std::vector<Pixel> pixels;  // width * height words, row-major; empty until cut
    std::int32_t width = 0;
    std::int32_t height = 0;
    // drawFlare's mix of every 2x2 neighbourhood for each of its 256 sub-pixel
    // weight pairs, made by prepareFlareMixes; empty: drawFlare mixes as it draws.
    std::vector<Pixel> flareMixes;

    void release() {
        pixels.clear();
        pixels.shrink_to_fit();
        flareMixes.clear();
        flareMixes.shrink_to_fit();
        width = 0;
        height = 0;
    }
};

// Cuts columns x..x+w-1 of rows y..y+h-1 out of a canvas (no clipping); with
// w or h of 0 or less the sprite keeps those sizes and no pixels.
void grab(Sprite& sprite, int x, int y, int w, int h, const Pixel* canvas, int pitch);

// Stretched by the two factors about (cx, cy), bilinear, added, then faded
// (fade: low 8 bits). Texels read past the last row or column count as 0.
void drawScaled(const Sprite& sprite, int cx, int cy, float scaleX, float scaleY, int fade,
                Pixel* dest, int pitch);
// Top-left corner at (x, y), added and faded.
void drawFaded(const Sprite& sprite, int x, int y, int fade, Pixel* dest, int pitch);
// Centred on (cx, cy), added.
void drawAdditive(const Sprite& sprite, int cx, int cy, Pixel* dest, int pitch);
// Centred on (cx, cy); inverts the destination where the sprite is white.
void drawInverted(const Sprite& sprite, int cx, int cy, Pixel* dest, int pitch);
// Centred on a real position with sub-pixel accuracy in sixteenths, added.
void drawFlare(const Sprite& sprite, float x, float y, Pixel* dest, int pitch);
// drawFlare with its loops chosen: Loops::plain one pixel at a time,
// Loops::lanes the prepared mixes four pixels at a time and the unprepared
// mixes of a stretch of the row before its pixels. The same pixels; drawFlare
// runs the form of kLoops.
template <Loops kForm>
void drawFlareWith(const Sprite& sprite, float x, float y, Pixel* dest, int pitch);
// Mixes the sprite's flare neighbourhoods once for every weight pair, so that
// drawFlare only adds them: (width - 2) * (height - 1) * 256 words. For the
// small flares drawn hundreds of times a frame; the picture is the same.
void prepareFlareMixes(Sprite& sprite);
