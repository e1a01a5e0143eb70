/*
 * Supplies the seek tests' shared data and frame hashing. The song is composed and written as an
 * XM in memory, and the timeline is laid out from those same bytes, so the two agree. Each shared
 * value is built on first use and then kept, so the references handed out stay valid between
 * tests.
 */
#include "tests/seek/seek_fixture.h"

#include <fstream>

#include "music/song.h"
#include "music/xm_writer.h"
#include "raster/frame_layout.h"
#include "timeline/shown_picture.h"
#include "tools/frame_hash.h"

const std::vector<char>& moduleBytes() {
    static const std::vector<char> bytes = [] {
        const std::vector<std::uint8_t> xm = writeXm(composeSong());
        return std::vector<char>(xm.begin(), xm.end());
    }();
    return bytes;
}

const SongTimeline& showTimeline() {
    static const SongTimeline song = SongTimeline::fromXm(moduleBytes().data(), moduleBytes().size(), kMixRateHz);
    return song;
}

const std::vector<std::string>& showHashLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> read;
        // A file that cannot be opened gives an empty list rather than an error.
        std::ifstream in(TARN_SHOW_HASHES);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') read.push_back(line);
        return read;
    }();
    return lines;
}

std::string hashLineOf(std::uint64_t index, const PlayStatus& status, std::int32_t scene, SceneClock& clock,
                       const FrameSurface& shown) {
    // Starts zeroed, so a pixel the copy left unwritten would hash as 0.
    std::vector<Pixel> picture(kFramePixels, 0u);
    copyShownRows(shown, picture.data());
    char line[96];
    formatHashLine(line, sizeof line, {index, status.position, status.row, scene, sceneTimeOf(clock)},
                   hashPicture(picture.data(), kFramePixels));
    return line;
}
