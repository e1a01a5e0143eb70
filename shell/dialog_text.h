// The dialogs' text face: the desktop's sans-serif UI font as fontconfig names
// it, DejaVu Sans where that does not open, drawn antialiased through SDL2_ttf
// at a size set by the dialog units and the zoom. Where no outline font opens
// at all, the show's 8x8 bitmap face stands in, each bit one pixel wide and
// two high, so that the dialogs still work.
#pragma once
#include <string>
#include <string_view>

#include "raster/pixel.h"

struct Canvas {
    Pixel* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// Width in pixels of one line of UTF-8 text.
int textWidth(std::string_view line, int zoom);
// Height of one line's box, and the distance from one line to the next.
int textHeight(int zoom);
int textLineSpacing(int zoom);
// One line of text with its box's top-left at (x, y), its coverage blended
// over what is there; anything outside the canvas is clipped.
void drawText(Canvas& canvas, std::string_view line, int x, int y, Pixel colour, int zoom);

// The font file the dialogs use, or an empty string when the bitmap face stands in.
std::string dialogFontFile();
