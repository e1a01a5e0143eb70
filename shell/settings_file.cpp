// Read defensively: a file of the wrong size or kind, an unknown key, a value
// out of its choices or a key given twice leaves every setting at its default.
#include "shell/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <set>

namespace {

constexpr std::size_t kLargestFile = 16 * 1024;
// In bytes. apply refuses a longer name and formatSettings cuts at the same length, so a written
// name is never too long to be read back.
constexpr std::size_t kLongestDevice = 256;

// The whole text has to be one decimal number: std::from_chars skips no spaces and takes no
// leading plus, and stopping short of the end is a failure. "48000 " stops at the space and is
// refused; "048000" reads as 48000 and passes.
std::optional<int> numberIn(std::string_view text, std::initializer_list<int> choices) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (std::find(choices.begin(), choices.end(), value) == choices.end()) return std::nullopt;
    return value;
}

// Applies one key's value; false when the key is unknown or the value not one
// of its choices.
bool apply(std::string_view key, std::string_view value, Settings& settings) {
    StartupOptions& options = settings.options;
    PlayerSetup& setup = settings.setup;
    int* flag = key == "windowed" ? &options.runWindowed
                : key == "no-sound" ? &options.noSound
                : key == "save-log" ? &options.saveDebugFile
                                    : nullptr;
    if (flag != nullptr) {
        const std::optional<int> bit = numberIn(value, {0, 1});
        if (bit) *flag = *bit;
        return bit.has_value();
    }
    if (key == "device") {
        if (value.size() > kLongestDevice) return false;
        setup.device = value;
        return true;
    }
    int* number = key == "mix-rate" ? &setup.mixRate
                  : key == "interpolation" ? &setup.interpolationTaps
                  : key == "stereo-separation" ? &setup.stereoSeparation
                                               : nullptr;
    if (number == nullptr) return false;
    // number is not null here, so the last branch can only be stereo-separation. A new numeric key
    // needs an entry in both chains, or it is held to the stereo choices.
    const std::optional<int> chosen = key == "mix-rate" ? numberIn(value, {44100, 48000})
                                      : key == "interpolation" ? numberIn(value, {1, 2, 4, 8})
                                                               : numberIn(value, {0, 50, 100, 200});
    if (chosen) *number = *chosen;
    return chosen.has_value();
}

// A value as it may be shown in a message: printable, and not too long.
std::string shown(std::string_view text) {
    std::string out;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // turn into '?'. The cut counts bytes.
    for (const char c : text.substr(0, 60)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return text.size() > 60 ? out + "..." : out;
}

}  // namespace

SettingsRead parseSettings(std::string_view text) {
    SettingsRead read;
    Settings parsed;
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        // find gives npos on a last line without a newline, and min turns that into the rest of
        // the text. For "a=1\nb" the first pass has end 3 and removes 4 characters; the second has
        // end 1 and removes 1, which ends the loop.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const auto bad = [&](const char* why) {
            read.problem = "line " + std::to_string(lineNumber) + " \"" + shown(line) + "\": " + why;
            return read;
        };
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }))
            return bad("it holds control characters");
        // The first '=' splits the line, so a device name may hold more of them. Nothing is
        // trimmed: "windowed =1" has the key "windowed " and is refused.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return bad("it is not key=value");
        const std::string_view key = line.substr(0, equals);
        if (seen.count(key) != 0) return bad("the key is given twice");
        seen.emplace(key);
        if (!apply(key, line.substr(equals + 1), parsed)) return bad("unknown key or value");
    }
    read.settings = parsed;
    return read;
}

std::string formatSettings(const Settings& settings) {
    const StartupOptions& o = settings.options;
    const PlayerSetup& s = settings.setup;
    std::string device;
    for (const char c : s.device.substr(0, kLongestDevice))
        if (static_cast<unsigned char>(c) >= 0x20) device += c;
    // Flags are reduced to 0 or 1, the two values apply takes. The three numbers are written as
    // they stand and must be among apply's choices for the file to be accepted again.
    return "# tarn: the last choices of its dialogs (key=value; anything else here\n"
           "# makes tarn start with its defaults)\n"
           "windowed=" + std::to_string(o.runWindowed != 0) + "\n" +
           "no-sound=" + std::to_string(o.noSound != 0) + "\n" +
           "save-log=" + std::to_string(o.saveDebugFile != 0) + "\n" +
           "device=" + device + "\n" +
           "mix-rate=" + std::to_string(s.mixRate) + "\n" +
           "interpolation=" + std::to_string(s.interpolationTaps) + "\n" +
           "stereo-separation=" + std::to_string(s.stereoSeparation) + "\n";
}

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/tarn/settings";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tarn/settings";
    return {};
}

SettingsRead loadSettings() {
    SettingsRead read;
    const std::string path = settingsPath();
    if (path.empty()) return read;
    // Only a plain file is read: opening a FIFO or a device could block.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) read.problem = std::string("cannot read it: ") + std::strerror(errno);
        return read;
    }
    struct stat info {};
    std::string text;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        read.problem = "it is not a plain file";
    } else if (static_cast<std::size_t>(info.st_size) > kLargestFile) {
        read.problem = "it is larger than a settings file can be";
    } else {
        // The file may have grown since fstat; the spare byte shows it.
        char buffer[kLargestFile + 1];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) read.problem = std::string("cannot read it: ") + std::strerror(errno);
        else if (static_cast<std::size_t>(got) > kLargestFile) read.problem = "it is larger than a settings file can be";
        else text.assign(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    if (!read.problem.empty()) return read;
    // This also catches a zero byte inside a # line, which parseSettings skips unexamined.
    if (text.find('\0') != std::string::npos) {
        read.problem = "it is not text";
        return read;
    }
    return parseSettings(text);
}

std::string saveSettings(const Settings& settings) {
    const std::string path = settingsPath();
    if (path.empty()) return "neither $XDG_CONFIG_HOME nor $HOME names a folder";
    const std::string folder = path.substr(0, path.rfind('/'));
    // For /home/u/.config/tarn this tries /home, /home/u, /home/u/.config and the whole path. The
    // results are not looked at: an existing folder just gives EEXIST, and one that could not be
    // made shows as mkostemp failing.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') mkdir(folder.substr(0, at).c_str(), 0700);
    }
    // In the same folder, so that the rename stays within one file system and replaces the old
    // file in one step. mkostemp writes the chosen name into this string, which rename and unlink
    // then use.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    fchmod(fd, 0644);
    const std::string text = formatSettings(settings);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    // close runs whatever happened before, and the first error is kept. The rename waits for both
    // to succeed, so a failed write leaves the old settings in place.
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}
