// The master is painted once per call at 256 x 256 and averaged down.
#include "shell/window_icon.h"

#include "raster/image_generators.h"
#include "raster/textures.h"

namespace {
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
    return icon;
}
