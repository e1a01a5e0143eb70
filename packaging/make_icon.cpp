// Writes the program's icon for the desktop as PNG files, one per size:
//   tarn-make-icon OUT_DIR
// gives OUT_DIR/<size>x<size>/apps/tarn.png for 16, 32, 64, 128 and 256,
// the layout of the hicolor icon theme.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "shell/window_icon.h"
#include "tools/png_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarn-make-icon OUT_DIR\n");
        return 2;
    }
    try {
        PngWriter png;
        for (const int size : {16, 32, 64, 128, 256}) {
            const std::string side = std::to_string(size);
            const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
            std::filesystem::create_directories(folder);
            png.write((folder / "tarn.png").string(), showIcon(size).data(), size, size);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarn-make-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
