// Where the console's picture goes in a window or on a screen: the window's
// first size and the picture's rectangle for each way of scaling. Plain
// arithmetic, shared by the GPU and the window-surface presenters.
#pragma once
#include "shell/area.h"
#include "shell/scale_mode.h"

// Window scale: the largest whole multiple of width x height that fits the
// usable desktop (less the window's frame), at least 1.
int windowScale(int usableWidth, int usableHeight, int width, int height);
// Where a width x height picture goes in an output of the given size: as large
// as fits with its aspect kept, centred, the rest black.
Area letterboxRect(int outputWidth, int outputHeight, int width, int height);
// The same for whole multiples only; the letterbox when not even one fits.
Area integerRect(int outputWidth, int outputHeight, int width, int height);
// The rectangle the scaling mode draws into: integerRect for integer
// scaling, letterboxRect for the others.
Area pictureBox(ScaleMode mode, int outputWidth, int outputHeight, int width, int height);
// The whole multiple a picture is prescaled by before its linear downscale to
// `box`: the smallest at least as large as the box, at most `largest`.
int prescaleFactor(const Area& box, int width, int height, int largest);
