/*
 * Works out sizes and positions in integers, keeping no state between calls. pictureBox chooses
 * the fit, and the whole-multiple one falls back on the letterbox when the output is smaller than
 * the picture. Sizes of zero or less return early, before any division.
 */
#include "shell/picture_box.h"

#include <algorithm>

int windowScale(int usableWidth, int usableHeight, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return std::max(1, std::min(usableWidth / width, usableHeight / height));
}

Area letterboxRect(int outputWidth, int outputHeight, int width, int height) {
    if (outputWidth <= 0 || outputHeight <= 0 || width <= 0 || height <= 0) return {};
    // Compare outputWidth / outputHeight with width / height without rounding.
    const long long wide = static_cast<long long>(outputWidth) * height;
    const long long tall = static_cast<long long>(outputHeight) * width;
    int w = outputWidth;
    int h = outputHeight;
    // A 320 x 200 picture in 1920 x 1080 gives 384000 > 345600, so height limits: w = 1728, left =
    // 96.
    if (wide > tall) {
        w = static_cast<int>(static_cast<long long>(outputHeight) * width / height);
    } else {
        h = static_cast<int>(static_cast<long long>(outputWidth) * height / width);
    }
    const int left = (outputWidth - w) / 2;
    const int top = (outputHeight - h) / 2;
    return {left, top, left + w, top + h};
}

Area integerRect(int outputWidth, int outputHeight, int width, int height) {
    if (outputWidth <= 0 || outputHeight <= 0 || width <= 0 || height <= 0) return {};
    // The tighter axis decides: 320 x 200 in 1920 x 1080 gives min(6, 5) = 5.
    const int multiple = std::min(outputWidth / width, outputHeight / height);
    if (multiple < 1) return letterboxRect(outputWidth, outputHeight, width, height);
    const int left = (outputWidth - width * multiple) / 2;
    const int top = (outputHeight - height * multiple) / 2;
    return {left, top, left + width * multiple, top + height * multiple};
}

Area pictureBox(ScaleMode mode, int outputWidth, int outputHeight, int width, int height) {
    return mode == ScaleMode::Integer ? integerRect(outputWidth, outputHeight, width, height)
                                      : letterboxRect(outputWidth, outputHeight, width, height);
}

int prescaleFactor(const Area& box, int width, int height, int largest) {
    if (width <= 0 || height <= 0 || box.width() <= 0 || box.height() <= 0) return 1;
    // Rounds up, so a box 1728 wide over 320 columns gives 6, not 5.
    const int across = (box.width() + width - 1) / width;
    const int down = (box.height() + height - 1) / height;
    // The inner max keeps clamp's bounds in order when `largest` is below 1.
    return std::clamp(std::max(across, down), 1, std::max(1, largest));
}
