// The player's set-up dialog: output device, mixing rate, interpolation and
// stereo separation, as radio groups.
#pragma once
#include <string>
#include <vector>

#include "shell/dialog_procedures.h"
#include "shell/dialog_template.h"
#include "shell/player_setup.h"

inline constexpr int kSetupOkId = 1;
inline constexpr int kSetupCancelId = 2;
inline constexpr int kFirstDeviceId = 300;  // 300 the default device, then the named ones
inline constexpr int kRate44100Id = 401;
inline constexpr int kRate48000Id = 402;
inline constexpr int kFirstInterpolationId = 501;  // none, linear, cubic, windowed sinc
inline constexpr int kFirstSeparationId = 601;     // 0, 50, 100, 200 percent

// What the device group says when the machine has no sound output at all.
inline constexpr const char* kNoDeviceNote = "No sound device was found.";

// At most this many named devices are offered besides the default.
inline constexpr int kMaxListedDevices = 7;

class PlayerSetupDialog {
public:
    // `devices` are the output devices' names; the default device is implied.
    // The setup's own device is kept on the list even when it is not among them.
    // Without any output (`outputFound` false) the device group says so.
    PlayerSetupDialog(std::vector<std::string> devices, PlayerSetup& setup, bool outputFound = true);

    // The layout for the zoom it is shown at: long device names are cut to fit.
    DialogTemplate layout(int zoom) const;
    // Initialisation checks the setup's choices; OK writes the checked ones
    // back, Cancel and the close request leave the setup alone.
    bool procedure(DialogHost& host, const DialogMessage& message);
    const std::vector<std::string>& devices() const { return devices_; }

private:
    std::vector<std::string> devices_;
    PlayerSetup& setup_;
    bool outputFound_;
};
