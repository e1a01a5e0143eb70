// How large the dialogs are drawn: a whole zoom, so that every line and
// glyph lands on whole pixels, chosen from what the desktop says of its scale.
#pragma once

struct DisplayScaleFacts {
    int pixelDensity = 1;   // drawable pixels per window unit (a Wayland output's scale)
    int gdkScale = 0;       // GDK_SCALE; 0 when not set
    double xftDpi = 0.0;    // the X resource Xft.dpi; 0 when not set
    int displayHeight = 0;  // the desktop's height in pixels; 0 when not told
};

// The first that is told, rounded to the nearest whole zoom (halves up),
// 1 to 4: the pixel density, GDK_SCALE, Xft.dpi over 96; otherwise one for
// every 1080 lines of the desktop.
int dialogZoomFor(const DisplayScaleFacts& facts);

// Reads the facts for a display (video initialised). The pixel density is
// looked up only where windows have one (Wayland), with a hidden window.
DisplayScaleFacts displayScaleFacts(int display);
