// Draws dialogs into a pixel buffer in the dialogs' text face: a light 3D
// face, bevelled buttons, sunken check boxes and radio circles, etched group
// frames, the error sign of message boxes.
#pragma once
#include <string_view>

#include "raster/pixel.h"
#include "shell/dialog_layout.h"
#include "shell/dialog_template.h"
#include "shell/dialog_text.h"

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
void drawControl(Canvas& canvas, const ControlTemplate& control, const ControlLook& look, int zoom);
