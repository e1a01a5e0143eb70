// PNG through libpng's simplified writer, which keeps its error jumps inside.
#include "tools/png_writer.h"

#include <png.h>

#include <cstring>

#include "tools/capture_error.h"

void PngWriter::write(const std::string& path, const Pixel* pixels, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    rgb_.resize(3 * count);
    for (std::size_t i = 0; i < count; ++i) {
        rgb_[3 * i + 0] = static_cast<unsigned char>(pixels[i] >> 16);
        rgb_[3 * i + 1] = static_cast<unsigned char>(pixels[i] >> 8);
        rgb_[3 * i + 2] = static_cast<unsigned char>(pixels[i]);
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb_.data(), 3 * width, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw CaptureError("cannot write " + path + ": " + reason);
    }
}
