// libxmp's render, frame by frame, with the positions it reports.
#include "xmp_render.h"

#include <xmp.h>

#include "rendered_song.h"

// Player frame i starts where frame i - 1 ended, so `start` trails the scan by one entry. With
// songTime {0, 0, 1} and frameEnd {960, 1920, 2880}, time 1 gives 1920.
std::size_t XmpRender::frameOf(std::int32_t time) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < songTime.size(); ++i) {
        if (songTime[i] >= time) return start;
        start = frameEnd[i];
    }
    return samples.size() / 2;
}

XmpRender renderWithLibxmp(const std::vector<std::uint8_t>& file, std::int32_t until) {
    XmpRender render;
    xmp_context context = xmp_create_context();
    if (xmp_load_module_from_memory(context, file.data(), static_cast<long>(file.size())) != 0) {
        xmp_free_context(context);
        return render;
    }
    xmp_start_player(context, RenderedSong::kRate, 0);
    // Set after xmp_start_player, since libxmp accepts these two settings only while the player is
    // running.
    xmp_set_player(context, XMP_PLAYER_MIX, 100);
    xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    xmp_frame_info frame{};
    while (xmp_play_frame(context) == 0) {
        xmp_get_frame_info(context, &frame);
        const std::int32_t time = frame.pos * 64 + frame.row;
        // Checked before the samples are copied, so the frame that reaches `until` or begins a
        // repeat of the song is left out.
        if (frame.loop_count > 0 || time >= until) break;
        const auto* pcm = static_cast<const std::int16_t*>(frame.buffer);
        // buffer_size is in bytes, so half of it is the number of 16-bit values, left and right
        // together.
        for (int i = 0; i < frame.buffer_size / 2; ++i) render.samples.push_back(pcm[i] / 32768.0f);
        render.frameEnd.push_back(render.samples.size() / 2);
        render.songTime.push_back(time);
    }
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
    return render;
}
