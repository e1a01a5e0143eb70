// The program's icon, painted with the show's own generators: a tile of the
// slate texture lit by the warm halo with its faint ring. The window shows it
// and the build writes it out for the desktop, so both are the same picture.
#pragma once
#include <vector>

#include "raster/pixel.h"

inline constexpr int kIconMasterSize = 256;

// The icon at size x size pixels, 0x00RRGGBB, row by row; size divides the
// master size (16, 32, 64, 128, 256). Each pixel is the mean of the square of
// master pixels it covers.
std::vector<Pixel> showIcon(int size);
