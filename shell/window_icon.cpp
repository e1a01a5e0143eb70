// The master is painted once per call at 256 x 256 and averaged down.
#include "shell/window_icon.h"

#include <algorithm>

#include "raster/image_generators.h"
#include "raster/textures.h"

namespace {
constexpr int kSmallIcon = 32;
constexpr int kContrastMid = 0x50;
constexpr unsigned kHaloLevel = 0x90;

std::vector<Pixel> masterIcon() {
    std::vector<Pixel> master(static_cast<std::size_t>(kIconMasterSize) * kIconMasterSize);
    // The slate texture's colours and octaves.
    generateTexture(master.data(), kIconMasterSize, kIconMasterSize, 0x284058, 0x509080, 0x005068, 0x410039,
                    0.8f, 0.4f, 0.25f, 0.125f, 64, 16, 8, 2);
    // The warm halo, its distances in half pixels, so at this size it fills
    // the middle and its ring runs round at a quarter of the width.
    addLightBlob(kIconMasterSize / 2, kIconMasterSize / 2, kIconMasterSize, kIconMasterSize, master.data(),
                 kIconMasterSize, 1.0f, 0.85f, 0.65f, 0.03f, 0.0012f, true);
    return master;
}
// At 16 and 32 pixels the averaged picture is a pale dot in a murky field:
// the slate's light and dark are pulled apart, the halo's core kept, and a
// dark edge gives the tile its shape on any panel.
void sharpenSmall(std::vector<Pixel>& icon, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Pixel& pixel = icon[static_cast<std::size_t>(y) * size + x];
            const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            const unsigned brightest = std::max({pixel >> 16 & 0xFFu, pixel >> 8 & 0xFFu, pixel & 0xFFu});
            const int gain = brightest >= kHaloLevel ? 1 : 2;  // the halo keeps its size
            Pixel out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int channel = static_cast<int>((pixel >> shift) & 0xFFu);
                int value = kContrastMid + (channel - kContrastMid) * gain;
                if (edge) value /= 3;
                out |= static_cast<Pixel>(std::clamp(value, 0, 255)) << shift;
            }
            pixel = out;
        }
    }
}
}  // namespace

std::vector<Pixel> showIcon(int size) {
    if (size <= 0 || kIconMasterSize % size != 0) return {};
    const std::vector<Pixel> master = masterIcon();
    const int step = kIconMasterSize / size;
    const unsigned area = static_cast<unsigned>(step * step);
    std::vector<Pixel> icon(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < step; ++sy) {
                const Pixel* row = master.data() + (y * step + sy) * kIconMasterSize + x * step;
                for (int sx = 0; sx < step; ++sx) {
                    red += (row[sx] >> 16) & 0xFFu;
                    green += (row[sx] >> 8) & 0xFFu;
                    blue += row[sx] & 0xFFu;
                }
            }
            icon[static_cast<std::size_t>(y) * size + x] =
                (red / area) << 16 | (green / area) << 8 | (blue / area);
        }
    }
    if (size <= kSmallIcon) sharpenSmall(icon, size);
    return icon;
}
