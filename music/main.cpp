// tarn-compose: composes the show's song and writes it as an XM module.
#include <fstream>
#include <iostream>

#include "music/song.h"
#include "music/xm_writer.h"

// Exits with 2 for a wrong argument count and 1 for a failure. The module is fully built in memory
// before the output is opened, so an exception while composing leaves an existing file
// untruncated.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarn-compose <output.xm>\n";
        return 2;
    }
    try {
        const std::vector<std::uint8_t> bytes = writeXm(composeSong());
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        if (!out) {
            std::cerr << "tarn-compose: cannot open " << argv[1] << " for writing\n";
            return 1;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out errors on buffered bytes that the destructor would swallow.
        if (!out.flush()) {
            std::cerr << "tarn-compose: writing " << argv[1] << " failed\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "tarn-compose: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
