// The music as the show hears it, rendered offline: libopenmpt with the
// player's pinned settings, advanced by exact sample counts, its play status
// read where the rendering stopped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "timeline/play_status.h"
#include "tools/output_target.h"

namespace openmpt {
class module;
}

class OfflinePlayer {
public:
    // Loads the module (read as the show reads it); throws CaptureError
    // naming the file and the cause.
    explicit OfflinePlayer(const std::string& path);
    ~OfflinePlayer();
    OfflinePlayer(const OfflinePlayer&) = delete;
    OfflinePlayer& operator=(const OfflinePlayer&) = delete;

    // Renders the next `frames` stereo samples at the mix rate into `out`
    // (2 * frames values, left and right interleaved). The song loops, so
    // there is always more to render.
    void render(std::int16_t* out, std::size_t frames);

    // Order position, pattern and row where the rendering has got to.
    PlayStatus status() const;

    // Length of one pass through the song, in seconds.
    double songSeconds() const;
    // Entries in the order list.
    int orders() const;
    // The file that was read, so that no output replaces it.
    const FileIdentity& identity() const { return identity_; }
    const std::string& path() const { return path_; }
    // The module file's bytes.
    const std::vector<char>& bytes() const { return data_; }

    // Song time at which (position, row) starts, measured on a copy of the
    // module so that playback is not disturbed; negative if the song never
    // gets there.
    double secondsAt(int position, int row) const;

private:
    std::string path_;
    std::vector<char> data_;
    FileIdentity identity_;
    std::ostringstream log_;  // the library's warnings; kept quiet
    std::unique_ptr<openmpt::module> module_;
};
