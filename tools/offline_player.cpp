// libopenmpt behind the offline player: the file read whole, the render
// settings pinned exactly as the show's player pins them.
#include "tools/offline_player.h"

#include <algorithm>
#include <libopenmpt/libopenmpt.hpp>
#include <new>

#include "shell/module_check.h"
#include "shell/module_file.h"
#include "shell/render_settings.h"
#include "tools/capture_error.h"

namespace {

void pinRenderSettings(openmpt::module& module) {
    module.set_repeat_count(kRepeatForever);
    module.set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT, kStereoSeparationPercent);
    module.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, kInterpolationTaps);
    module.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, kVolumeRamping);
    // The library dithers 16-bit output with random noise by default; without
    // it the same module gives the same samples on every run.
    module.ctl_set_integer("dither", 0);
}

}  // namespace

OfflinePlayer::OfflinePlayer(const std::string& path) : path_(path) {
    ModuleFile file = readModuleFile(path);
    if (file.fault != ModuleFile::Fault::none) throw CaptureError(file.message);
    data_ = std::move(file.bytes);
    identity_ = {file.device, file.inode};
    // The show's player refuses a cut-off XM (the library would play it with
    // silent gaps, out of step with the show); so does the capture.
    const std::string truncation = xmTruncation(data_);
    if (!truncation.empty()) throw CaptureError("cannot load module " + path + ": " + truncation);
    try {
        module_ = std::make_unique<openmpt::module>(data_, log_);
    } catch (const std::bad_alloc&) {
        throw;  // not the module's fault
    } catch (const std::exception& error) {
        throw CaptureError("cannot load module " + path + ": " + error.what());
    }
    pinRenderSettings(*module_);
}

OfflinePlayer::~OfflinePlayer() = default;

void OfflinePlayer::render(std::int16_t* out, std::size_t frames) {
    // The library hands back at most what it was asked for; with the song
    // looping forever it only stops short on a fault, which we fill with silence.
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got = module_->read_interleaved_stereo(kMixRate, frames - done, out + 2 * done);
        if (got == 0) break;
        done += got;
    }
    std::fill(out + 2 * done, out + 2 * frames, std::int16_t{0});
}

PlayStatus OfflinePlayer::status() const {
    PlayStatus status;
    status.position = static_cast<std::uint32_t>(std::max(0, module_->get_current_order()));
    status.pattern = static_cast<std::uint32_t>(std::max(0, module_->get_current_pattern()));
    status.row = static_cast<std::uint32_t>(std::max(0, module_->get_current_row()));
    return status;
}

double OfflinePlayer::songSeconds() const { return module_->get_duration_seconds(); }

int OfflinePlayer::orders() const { return module_->get_num_orders(); }

double OfflinePlayer::secondsAt(int position, int row) const {
    std::ostringstream quiet;
    openmpt::module probe(data_, quiet);
    if (position >= probe.get_num_orders()) return -1.0;
    if (row >= probe.get_pattern_num_rows(probe.get_order_pattern(position))) return -1.0;
    return probe.set_position_order_row(position, row);
}
