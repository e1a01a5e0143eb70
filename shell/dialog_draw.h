// Draws dialogs into a pixel buffer with the program's font: a light 3D face,
// bevelled buttons, sunken check boxes and radio circles, etched group frames.
#pragma once
#include <string_view>

#include "raster/pixel.h"
#include "shell/dialog_layout.h"
#include "shell/dialog_template.h"

struct Canvas {
    Pixel* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// How one control looks at the moment.
struct ControlLook {
    bool checked = false;
    bool enabled = true;
    bool focused = false;
    bool pressed = false;     // held down by the mouse or the space bar
    bool emphasised = false;  // the button Enter would press now
};

inline constexpr Pixel kFaceColour = 0xD4D0C8;
inline constexpr Pixel kTextColour = 0x000000;

void fillRect(Canvas& canvas, Rect rect, Pixel colour);
// One line of text, top-left at (x, y); glyphs outside the canvas are clipped.
void drawText(Canvas& canvas, std::string_view line, int x, int y, Pixel colour, int zoom);
void drawControl(Canvas& canvas, const ControlTemplate& control, const ControlLook& look, int zoom);
