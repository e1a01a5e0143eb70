// The one 8x8 bitmap font and its text styles. Glyphs are seven columns wide
// (column 7 stays blank); strings end at a line feed, which is not drawn (a
// zero byte ends them too). Every printable character 32-126 has a glyph;
// other codes draw as blanks. There is no clipping: callers keep text inside
// the target.
#pragma once
#include <cstdint>

#include "raster/pixel.h"
#include "raster/sprite.h"

struct Font {
    std::uint8_t glyphs[1024];  // 128 glyphs of 8 rows, top row first, bit 7 = column 0

    Font();
    // 7x8 cells, each lit pixel averaged with the colour; advance 8.
    void drawTextSmall(const char* text, int x, int y, Pixel colour, Pixel* target, int pitch) const;
    // 14x16 cells, each lit bit sets a 2x2 block to the colour; advance 16.
    void drawTextLarge(const char* text, int x, int y, Pixel colour, Pixel* target, int pitch) const;
    // Each lit bit becomes a flare of the dot sprite, 5 pixels apart; advance 34.
    void drawTextFlares(const char* text, int x, int y, Pixel colour, Pixel* target, int pitch,
                        const Sprite& dot) const;
};

// Built before main from the glyph table; only read afterwards.
extern const Font font;
