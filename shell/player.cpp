// The player on libopenmpt and SDL2 audio. While a song plays, the audio
// callback is the only code that touches the module; the main thread sees the
// song only through the AudioStream's marks. Without sound from the start the
// song is not mixed at all: its rows, timed from the module's bytes, follow
// the clock (SilentSong); a module whose rows cannot be laid out that way is
// mixed silently instead, as a song whose device stopped mid-play is.
#include "shell/player.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "shell/audible_position.h"
#include "shell/console_log.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/module_check.h"
#include "shell/module_file.h"
#include "shell/player_setup.h"
#include "shell/quiet_clock.h"
#include "shell/render_settings.h"
#include "shell/silent_song.h"
#include "shell/timer.h"
#include "timeline/song_timeline.h"

namespace {

constexpr Uint16 kDeviceBufferFrames = 1024;               // 21 ms at 48 kHz
constexpr std::size_t kQuietChunkFrames = 4096;            // discarded per silent render
constexpr MIDASmodulePlayHandle kPlayHandle = 1;           // one song plays at a time

// libopenmpt's loader talks on std::clog; the player's messages say enough.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
};

class LibopenmptSong final : public SongRenderer {
public:
    explicit LibopenmptSong(openmpt::module& module) : module_(module) {}
    std::size_t render(int rate, std::size_t frames, float* stereo) override {
        try {
            return module_.read_interleaved_stereo(rate, frames, stereo);
        } catch (...) {
            return 0;  // the callback must not throw; silence instead
        }
    }
    SongPosition position() const override {
        return {static_cast<std::uint32_t>(std::max(0, module_.get_current_order())),
                static_cast<std::uint32_t>(std::max(0, module_.get_current_row()))};
    }

private:
    openmpt::module& module_;
};

// The ALSA library prints its complaints (a missing card, an unknown PCM)
// straight to stderr unless it is given an error handler. SDL loads it at
// run time, so it is loaded here the same way, by the same name (the loader
// then hands SDL this copy), and its messages go to the log instead.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void alsaMessageToLog(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                      const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    consoleLog("ALSA: %s", text);
}

void quietenAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;  // no ALSA here: nothing to quieten; kept loaded otherwise
    using SetHandler = int (*)(AlsaErrorHandler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(alsaMessageToLog);
}

}  // namespace

struct PlayerModule {
    PlayerModule() = default;
    PlayerModule(const PlayerModule&) = delete;
    PlayerModule& operator=(const PlayerModule&) = delete;
    ~PlayerModule() {
        if (maker.joinable()) maker.join();
    }

    std::string fileName;
    // libopenmpt takes a while to make a module (its mixing tables): it does
    // so on a thread of its own while the caller goes on opening the window,
    // which mostly waits for the window system. `module` and `orderPatterns`
    // are the maker's until moduleReady() has joined it.
    std::thread maker;
    std::vector<char> bytes;  // the file, until the module is made
    NullBuffer quiet;
    std::ostream log{&quiet};  // the module's own, as it may talk while it plays
    std::unique_ptr<openmpt::module> module;
    std::vector<std::uint32_t> orderPatterns;
    SongTimeline rows;  // laid out when there is no sound
};

namespace {

struct PlayerState {
    PlayerState() = default;
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;
    // A process that ends without MIDASclose (a console failure) must still
    // stop the callback before the song it renders goes away.
    ~PlayerState() {
        if (device != 0) SDL_CloseAudioDevice(device);
    }

    bool initialised = false;
    bool noSound = false;
    int rate = kMixRate;
    SDL_AudioDeviceID device = 0;
    bool audioSubsystem = false;

    std::vector<std::unique_ptr<PlayerModule>> modules;  // loaded, freed by MIDASclose
    MIDASmodule playing = nullptr;
    // Mixed: on the device, or silently on the clock once it has stopped or
    // when the rows cannot be followed otherwise.
    std::unique_ptr<LibopenmptSong> song;
    std::unique_ptr<AudioStream> stream;
    QuietClock quietClock;                 // the frames due while mixing silently
    std::vector<float> quietBuffer;        // where silent mixing renders to
    // Not mixed: no sound from the start, the rows followed on the clock.
    std::unique_ptr<SilentSong> silent;
    std::string outputLost;                // why the device stopped mid-song; empty while it plays

    int lastError = kPlayerOk;
    std::string lastMessage;
};

PlayerState player;

int fail(int code, std::string message) {
    player.lastError = code;
    player.lastMessage = std::move(message);
    consoleLog("error: %s", player.lastMessage.c_str());
    return 0;
}

void audioCallback(void* /*user*/, Uint8* bytes, int length) {
    auto* stereo = reinterpret_cast<float*>(bytes);
    const std::size_t frames = static_cast<std::size_t>(length) / (2 * sizeof(float));
    if (player.stream) {
        player.stream->fill(stereo, frames);
    } else {
        std::memset(bytes, 0, static_cast<std::size_t>(length));
    }
}

void stopPlaying() {
    if (player.device != 0) SDL_PauseAudioDevice(player.device, 1);
    // The device's lock waits for a callback in progress; any later one finds
    // no stream and plays silence.
    if (player.device != 0) SDL_LockAudioDevice(player.device);
    player.stream.reset();
    player.song.reset();
    player.silent.reset();
    player.playing = nullptr;
    if (player.device != 0) SDL_UnlockAudioDevice(player.device);
}

// The device stopped under the song (unplugged, the sound server gone): the
// song goes on silently from where the device left it, on the clock, as
// without sound.
void loseOutput() {
    const char* reason = SDL_GetError();
    player.outputLost = reason != nullptr && reason[0] != '\0' ? reason : "the device stopped";
    consoleLog("audio: the output stopped (%s); the song goes on silently, on the clock",
               player.outputLost.c_str());
    // Closing waits for the device's thread: from here on only this thread
    // touches the stream.
    SDL_CloseAudioDevice(player.device);
    player.device = 0;
    player.quietClock.restart(player.stream->framesHanded(), steadySeconds());
}

std::string notPlayable(const std::string& fileName) {
    return "\"" + fileName + "\" is not a module that can be played";
}

struct RenderChoices {
    int stereoSeparation;
    int interpolationTaps;
};

// What libopenmpt can tell from the file's first bytes: false only when no
// format it knows starts that way.
bool mayBeModule(const std::vector<char>& bytes) {
    try {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, data, bytes.size(),
                                          bytes.size()) != openmpt::probe_file_header_result_failure;
    } catch (const std::exception&) {
        return false;
    }
}

// The maker's work: the module from the file's bytes, set up for mixing;
// none when libopenmpt cannot play it.
void makeModule(PlayerModule& made, RenderChoices choices) {
    try {
        auto module = std::make_unique<openmpt::module>(made.bytes, made.log);
        module->set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT, choices.stereoSeparation);
        module->set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, choices.interpolationTaps);
        module->set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, kVolumeRamping);
        for (std::int32_t order = 0; order < module->get_num_orders(); ++order) {
            made.orderPatterns.push_back(static_cast<std::uint32_t>(std::max(0, module->get_order_pattern(order))));
        }
        made.module = std::move(module);
    } catch (const std::exception&) {
        made.module.reset();  // said when the module is wanted
    }
    std::vector<char>().swap(made.bytes);
}

// Waits for the maker; false, with the reason as the last error, when the
// module could not be made.
bool moduleReady(PlayerModule& loaded) {
    if (loaded.maker.joinable()) loaded.maker.join();
    if (loaded.module) return true;
    fail(kPlayerNotModule, notPlayable(loaded.fileName));
    return false;
}

bool readWholeFile(const char* fileName, std::vector<char>& bytes) {
    ModuleFile file = readModuleFile(fileName);
    if (file.fault != ModuleFile::Fault::none) {
        fail(file.fault == ModuleFile::Fault::tooLarge ? kPlayerNotModule : kPlayerCannotOpen, file.message);
        return false;
    }
    bytes = std::move(file.bytes);
    return true;
}

}  // namespace

// Back to the defaults: sound on, nothing chosen yet.
int MIDASstartup() {
    quietenAlsa();  // before anything (the set-up dialog too) starts SDL's audio
    if (player.initialised) MIDASclose();
    player.noSound = false;
    player.lastError = kPlayerOk;
    player.lastMessage.clear();
    return 1;
}

int MIDASsetOption(int option, std::uintptr_t value) {
    switch (option) {
    case kOptionNoSound:
        player.noSound = value != 0;
        return 1;
    case kOptionOutputMode:
    case kOptionWindowHandle:
        return 1;  // accepted; SDL needs neither
    default:
        return fail(kPlayerBadArgument, "unknown player option " + std::to_string(option));
    }
}

int MIDASinit() {
    if (player.initialised) return 1;
    player.rate = playerSetup.mixRate > 0 ? playerSetup.mixRate : kMixRate;
    if (!player.noSound) {
        quietenAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return fail(kPlayerNoAudio, noAudioMessage(SDL_GetError()));
        }
        player.audioSubsystem = true;
        SDL_AudioSpec want{};
        want.freq = player.rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kDeviceBufferFrames;
        want.callback = audioCallback;
        SDL_AudioSpec have{};
        const char* device = playerSetup.device.empty() ? nullptr : playerSetup.device.c_str();
        // No changes allowed: SDL converts when the hardware wants another format.
        player.device = SDL_OpenAudioDevice(device, 0, &want, &have, 0);
        if (player.device == 0) {
            const std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            player.audioSubsystem = false;
            return fail(kPlayerNoAudio, noAudioMessage(reason));
        }
        consoleLog("audio: driver %s, device %s, %d Hz, %d channels, buffer %d frames, "
                   "latency %.1f ms",
                   SDL_GetCurrentAudioDriver(), device != nullptr ? device : "the default", have.freq,
                   have.channels, have.samples, 2000.0 * kDeviceBufferFrames / player.rate);
    }
    player.initialised = true;
    return 1;
}

MIDASmodule MIDASloadModule(const char* fileName) {
    if (fileName == nullptr) {
        fail(kPlayerBadArgument, "no module file named");
        return nullptr;
    }
    std::vector<char> bytes;
    if (!readWholeFile(fileName, bytes)) return nullptr;
    if (const std::string cut = xmTruncation(bytes); !cut.empty()) {
        fail(kPlayerNotModule, std::string("\"") + fileName + "\" is damaged: " + cut);
        return nullptr;
    }
    if (!mayBeModule(bytes)) {
        fail(kPlayerNotModule, notPlayable(fileName));
        return nullptr;
    }
    auto loaded = std::make_unique<PlayerModule>();
    loaded->fileName = fileName;
    if (player.noSound) loaded->rows = SongTimeline::fromXm(bytes.data(), bytes.size(), player.rate);
    const RenderChoices choices{playerSetup.stereoSeparation, playerSetup.interpolationTaps};
    loaded->bytes = std::move(bytes);
    PlayerModule& made = *loaded;
    try {
        made.maker = std::thread([&made, choices] {
            // Only the time nothing else wants: the caller's waiting.
            const sched_param idle{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
            makeModule(made, choices);
        });
    } catch (const std::system_error&) {
        makeModule(made, choices);  // no thread to be had: here and now
    }
    if (player.noSound) {
        if (loaded->rows.usable()) {
            consoleLog("audio: none (no sound); the song runs on the clock, its rows timed from the module");
        } else {
            consoleLog("audio: none (no sound); the song is mixed silently to follow the clock, as its rows "
                       "cannot be timed from the module: %s",
                       loaded->rows.problem().c_str());
        }
    }
    consoleLog("audio choices: interpolation %s (%d taps), stereo separation %d %%, mixing at %d Hz",
               playerSetup.interpolationTaps == 1   ? "none"
               : playerSetup.interpolationTaps == 2 ? "linear"
               : playerSetup.interpolationTaps == 4 ? "cubic"
                                                    : "windowed sinc",
               playerSetup.interpolationTaps, playerSetup.stereoSeparation, player.rate);
    player.modules.push_back(std::move(loaded));
    return player.modules.back().get();
}

MIDASmodulePlayHandle MIDASplayModule(MIDASmodule module, int loop) {
    if (module == nullptr) {
        fail(kPlayerBadArgument, "no module to play");
        return 0;
    }
    if (!player.initialised) {
        fail(kPlayerNotReady, "the player is not initialised");
        return 0;
    }
    if (!moduleReady(*module)) return 0;
    stopPlaying();
    player.outputLost.clear();
    if (player.device == 0 && module->rows.usable()) {
        // The show ends before the song does: looping never comes into it.
        player.silent = std::make_unique<SilentSong>(module->rows);
        player.silent->start(steadySeconds());
        player.playing = module;
        return kPlayHandle;
    }
    module->module->set_repeat_count(loop != 0 ? kRepeatForever : 0);
    module->module->set_position_order_row(0, 0);
    auto song = std::make_unique<LibopenmptSong>(*module->module);
    // A frame handed to the device is heard once the buffer before it has
    // played: two device buffers. Without a device it is "heard" at once.
    const std::uint64_t latency = player.device != 0 ? 2u * kDeviceBufferFrames : 0u;
    auto stream = std::make_unique<AudioStream>(*song, steadySeconds, player.rate, latency);
    // A callback that saw the device running just before the pause may still
    // be about to run: hand the song over under the device's lock.
    if (player.device != 0) SDL_LockAudioDevice(player.device);
    player.song = std::move(song);
    player.stream = std::move(stream);
    player.playing = module;
    if (player.device != 0) SDL_UnlockAudioDevice(player.device);
    // Also with a device: should it stop, the song goes on silently into this.
    player.quietBuffer.assign(2 * kQuietChunkFrames, 0.0f);
    player.quietClock = QuietClock(player.rate);
    if (player.device != 0) {
        SDL_PauseAudioDevice(player.device, 0);
    } else {
        player.quietClock.restart(0, steadySeconds());
    }
    return kPlayHandle;
}

int MIDASpoll() {
    if (!player.initialised) return fail(kPlayerNotReady, "the player is not initialised");
    if (player.silent) {
        player.silent->poll(steadySeconds());
        return 1;
    }
    if (!player.stream) return 1;
    if (player.device != 0) {
        if (SDL_GetAudioDeviceStatus(player.device) != SDL_AUDIO_STOPPED) return 1;
        loseOutput();
    }
    // Mixed silently, the song still runs in real time: render what the
    // clock says is due and throw it away.
    const std::uint64_t due = player.quietClock.due(steadySeconds());
    while (player.stream->framesHanded() < due) {
        const std::uint64_t left = due - player.stream->framesHanded();
        const std::size_t frames = left < kQuietChunkFrames ? static_cast<std::size_t>(left)
                                                            : kQuietChunkFrames;
        player.stream->fill(player.quietBuffer.data(), frames);
    }
    return 1;
}

int MIDASgetPlayStatus(MIDASmodulePlayHandle handle, PlayStatus* status) {
    if (status == nullptr || handle != kPlayHandle || player.playing == nullptr) {
        return fail(kPlayerBadArgument, "no song is playing under that handle");
    }
    if (player.silent) {
        *status = player.silent->status();
        return 1;
    }
    const SongPosition heard = player.stream->audible();
    const std::vector<std::uint32_t>& patterns = player.playing->orderPatterns;
    *status = PlayStatus{};
    status->position = heard.order;
    status->pattern = heard.order < patterns.size() ? patterns[heard.order] : 0u;
    status->row = heard.row;
    return 1;
}

int MIDASsetPosition(MIDASmodulePlayHandle handle, std::uint32_t position, std::uint32_t row,
                     std::uint64_t skipFrames) {
    if (handle != kPlayHandle || player.playing == nullptr) {
        return fail(kPlayerBadArgument, "no song is playing under that handle");
    }
    if (player.silent) {
        player.silent->seek(position, row, skipFrames, steadySeconds());
        return 1;
    }
    openmpt::module& module = *player.playing->module;
    if (player.device != 0) SDL_LockAudioDevice(player.device);
    try {
        module.ctl_set_boolean("seek.sync_samples", true);
        module.set_position_order_row(static_cast<std::int32_t>(position), static_cast<std::int32_t>(row));
        std::vector<float> skipped(2 * kQuietChunkFrames);
        while (skipFrames > 0) {
            const std::size_t n = skipFrames < kQuietChunkFrames ? static_cast<std::size_t>(skipFrames) : kQuietChunkFrames;
            if (module.read_interleaved_stereo(player.rate, n, skipped.data()) == 0) break;
            skipFrames -= n;
        }
    } catch (const std::exception& error) {
        if (player.device != 0) SDL_UnlockAudioDevice(player.device);
        return fail(kPlayerBadArgument, std::string("cannot move the song: ") + error.what());
    }
    const std::uint64_t latency = player.device != 0 ? 2u * kDeviceBufferFrames : 0u;
    player.stream = std::make_unique<AudioStream>(*player.song, steadySeconds, player.rate, latency);
    player.quietClock.restart(0, steadySeconds());  // a held clock stays held
    if (player.device != 0) SDL_UnlockAudioDevice(player.device);
    return 1;
}

int MIDASpause(MIDASmodulePlayHandle handle, int paused) {
    if (handle != kPlayHandle || player.playing == nullptr) {
        return fail(kPlayerBadArgument, "no song is playing under that handle");
    }
    if (player.silent) {
        player.silent->hold(paused != 0, steadySeconds());
    } else if (player.device != 0) {
        SDL_PauseAudioDevice(player.device, paused != 0 ? 1 : 0);
    } else {
        player.quietClock.hold(paused != 0, steadySeconds());
    }
    return 1;
}

int MIDASstopBackgroundPlay() {
    if (player.device != 0) SDL_PauseAudioDevice(player.device, 1);
    return 1;
}

int MIDASclose() {
    stopPlaying();
    if (player.device != 0) SDL_CloseAudioDevice(player.device);
    player.device = 0;
    player.modules.clear();
    if (player.audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    player.audioSubsystem = false;
    player.initialised = false;
    return 1;
}

const char* audioOutputLost() { return player.outputLost.empty() ? nullptr : player.outputLost.c_str(); }

int MIDASgetLastError() { return player.lastError; }

const char* MIDASgetErrorMessage(int errorCode) {
    if (errorCode == player.lastError && !player.lastMessage.empty()) return player.lastMessage.c_str();
    switch (errorCode) {
    case kPlayerOk: return "no error";
    case kPlayerNoAudio: return "no audio output";
    case kPlayerCannotOpen: return "cannot open the module file";
    case kPlayerNotModule: return "the file is not a module that can be played";
    case kPlayerBadArgument: return "bad argument to the player";
    case kPlayerNotReady: return "the player is not initialised";
    case kPlayerOutputLost: return "the audio output stopped";
    default: return "unknown player error";
    }
}

bool audioOutputExists() {
    quietenAlsa();
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // -1: the driver cannot list its devices; its default may still play.
    const bool exists = SDL_GetNumAudioDevices(0) != 0;
    if (!started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return exists;
}

void playerFailure() {
    showErrorMessage("MIDAS error", MIDASgetErrorMessage(MIDASgetLastError()));
    MIDASclose();
    consoleLog("ended: the player failed");
    if (!closeConsoleLog()) std::fprintf(stderr, "tarn: %s\n", takeConsoleLogFailure().c_str());
    std::exit(1);
}
