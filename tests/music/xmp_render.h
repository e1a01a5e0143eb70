// The composed song rendered by libxmp (48 kHz stereo, spline interpolation,
// full stereo separation as the show's player uses it), with the song
// position after each frame, up to the show's end.
#pragma once
#include <cstdint>
#include <vector>

struct XmpRender {
    std::vector<float> samples;          // interleaved stereo
    std::vector<std::size_t> frameEnd;   // end frame of each player frame
    std::vector<std::int32_t> songTime;  // position x 64 + row of each player frame

    // The first frame at which the player reports `time` or later; the end if never.
    std::size_t frameOf(std::int32_t time) const;
};

// Empty when libxmp cannot load the module.
XmpRender renderWithLibxmp(const std::vector<std::uint8_t>& file, std::int32_t until);
