// PNG through libpng's simplified writer into memory (it keeps its error
// jumps inside); the file itself is written by OutputFile, so a failed write
// names its cause and leaves nothing behind.
#include "tools/png_writer.h"

#include <png.h>

#include <cstring>

#include "tools/capture_error.h"
#include "tools/output_file.h"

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
    // Room for the largest PNG the picture can give, so that one pass encodes it.
    encoded_.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = encoded_.size();
    if (!png_image_write_to_memory(&image, encoded_.data(), &size, 0, rgb_.data(), 3 * width, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw CaptureError("cannot encode " + path + ": " + reason);
    }
    OutputFile file(path);
    file.write(encoded_.data(), size);
    file.commit();
}
