// Renders the song once and keeps the audio with the reported positions.
#include "rendered_song.h"

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "music/song.h"
#include "music/xm_writer.h"
#include "shell/render_settings.h"

// Rendering happens on the first call to renderedSong(), which composes the song, writes it as XM
// bytes, plays those bytes once and notes the player's position after each short read.
// secondsUntil() and energy() then answer questions from that stored audio and position list
// without touching the player again. predictedSeconds() uses no audio at all and adds up row
// lengths from the score. renderChannels() starts a fresh player on a thinned copy of a module, so
// the shared render is left as it was.
double RenderedSong::secondsUntil(std::int32_t time) const {
    // Entry i was read after chunk i, so the answer is the frame at which that chunk begins: i =
    // 1000 gives 1000 * 48 / 48000 = 1.0 s. Answers are whole chunks, 1 ms apart.
    for (std::size_t i = 0; i < songTime.size(); ++i)
        if (songTime[i] >= time) return static_cast<double>(i * kChunk) / kRate;
    return -1.0;
}

double RenderedSong::energy(std::size_t first, std::size_t last) const {
    double sum = 0.0;
    // Frames turn into sample indexes by doubling, left then right. A range running past the
    // render is cut at its end.
    for (std::size_t i = 2 * first; i < 2 * last && i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return sum;
}

namespace {

// 16-bit stereo WAV of the render, for listening to what the tests measured.
void writeWav(const char* path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Writes the lowest byte first, as WAV requires: put(0x1234, 2) gives 34 12.
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFFu));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(2, 2);
    put(RenderedSong::kRate, 4);
    put(RenderedSong::kRate * 4, 4);
    put(4, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (const float v : samples) {
        // The float render may go past full scale, and 1.5 * 32767 would not fit 16 bits.
        const float clamped = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v;
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))), 2);
    }
    // A stream failure sticks, so this one check also catches a file that could not be opened.
    if (!out) std::cerr << "cannot write " << path << "\n";
}

}  // namespace

// Set TARN_MUSIC_WAV to a file name to keep the render as a WAV file.
const RenderedSong& renderedSong() {
    // A function-local static is built once, so every caller shares one render and may keep
    // references into it.
    static const RenderedSong song = [] {
        RenderedSong s;
        s.module = composeSong();
        s.file = writeXm(s.module);
        openmpt::module player(s.file);
        // A count of -1 would repeat for ever, and the loop below ends only when a read returns no
        // frames.
        player.set_repeat_count(0);
        player.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, kInterpolationTaps);
        player.set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT, kStereoSeparationPercent);
        player.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, kVolumeRamping);
        std::vector<float> chunk(2 * RenderedSong::kChunk);
        for (;;) {
            const std::size_t got = player.read_interleaved_stereo(RenderedSong::kRate, RenderedSong::kChunk, chunk.data());
            if (got == 0) break;
            s.samples.insert(s.samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(2 * got));
            // With 64 rows in a pattern this number grows through the song: order 19 row 58 is
            // 1274.
            s.songTime.push_back(player.get_current_order() * 64 + player.get_current_row());
        }
        if (const char* wav = std::getenv("TARN_MUSIC_WAV")) writeWav(wav, s.samples);
        return s;
    }();
    return song;
}

double predictedSeconds(const XmModule& module, int position, int row) {
    int speed = module.speed;
    int bpm = module.bpm;
    double seconds = 0.0;
    for (int p = 0; p < static_cast<int>(module.orders.size()); ++p) {
        const XmPattern& pattern = module.patterns[module.orders[static_cast<std::size_t>(p)]];
        for (int r = 0; r < pattern.rows; ++r) {
            // Returns before the row's own commands are read, so the result is the row's start. A
            // position past the last order gives the whole length.
            if (p == position && r == row) return seconds;
            for (int c = 0; c < pattern.channels; ++c) {
                const XmCell& cell = pattern.at(r, c);
                if (cell.effect != kEffectSetTempo || cell.parameter == 0) continue;
                // One command carries both settings: 0x1F sets speed 31, 0x20 sets 32 BPM. Either
                // counts from the row it stands on.
                if (cell.parameter < 0x20) speed = cell.parameter;
                else bpm = cell.parameter;
            }
            seconds += speed * 2.5 / bpm;
        }
    }
    return seconds;
}

std::vector<float> renderChannels(const XmModule& source, int first, int last, bool (*keep)(int channel)) {
    XmModule module = source;
    // Tempo cells survive on rejected channels too; without them the rows would change length and
    // two renders of the same orders would no longer match in time.
    for (XmPattern& pattern : module.patterns)
        for (int row = 0; row < pattern.rows; ++row)
            for (int c = 0; c < pattern.channels; ++c)
                if (!keep(c) && !(pattern.at(row, c).effect == kEffectSetTempo)) pattern.at(row, c) = XmCell{};
    openmpt::module player(writeXm(module));
    player.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, kInterpolationTaps);
    player.set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT, kStereoSeparationPercent);
    player.set_position_order_row(first, 0);
    std::vector<float> audio;
    std::vector<float> chunk(2 * 480);
    // The order is checked between reads of 480 frames, so the audio can run up to 10 ms into
    // order `last`.
    while (player.get_current_order() < last) {
        const std::size_t got = player.read_interleaved_stereo(RenderedSong::kRate, 480, chunk.data());
        if (got == 0) break;
        audio.insert(audio.end(), chunk.begin(), chunk.begin() + static_cast<long>(2 * got));
    }
    return audio;
}
