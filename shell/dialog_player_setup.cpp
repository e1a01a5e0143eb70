// Layout and procedure of the player's set-up dialog.
#include "shell/dialog_player_setup.h"

#include <algorithm>
#include <utility>

#include "shell/dialog_layout.h"
#include "shell/dialog_text.h"

namespace {
// Position i in these tables belongs to the radio button at the group's first id plus i, both when
// the choices are shown and when they are read back. Button 503, for instance, is index 2:
// "cubic", 4 taps. Reorder a value table only together with its names.
constexpr int kTapChoices[4] = {1, 2, 4, 8};
constexpr const char* kInterpolationNames[4] = {"none", "linear", "cubic", "windowed sinc"};
constexpr int kSeparations[4] = {0, 50, 100, 200};
constexpr const char* kSeparationNames[4] = {"0 % (mono)", "50 %", "100 %", "200 %"};

constexpr int kDeviceGroup = 1, kRateGroup = 2, kInterpolationGroup = 3, kSeparationGroup = 4;
constexpr int kRadioPitch = 12;   // dialog units from one radio button to the next
constexpr int kDeviceWidth = 184; // radio buttons of the device list, at the least
constexpr int kWidestDevice = 420; // ... and at the most: longer names are cut
}  // namespace

// Settles the device list once, because layout() and procedure() both derive control ids from
// positions in it. The setup is held by reference, so it must outlive this object.
PlayerSetupDialog::PlayerSetupDialog(std::vector<std::string> devices, PlayerSetup& setup, bool outputFound)
    : devices_(std::move(devices)), setup_(setup), outputFound_(outputFound) {
    // An empty name means the default device in the setup, so an empty entry could not be told
    // apart from it.
    devices_.erase(std::remove(devices_.begin(), devices_.end(), std::string()), devices_.end());
    // Cutting comes before the setup's own device is added, so that device is never the one
    // dropped. The list can therefore reach eight names, ids 301 to 308.
    if (static_cast<int>(devices_.size()) > kMaxListedDevices) devices_.resize(kMaxListedDevices);
    if (!setup_.device.empty() &&
        std::find(devices_.begin(), devices_.end(), setup_.device) == devices_.end())
        devices_.push_back(setup_.device);
}

DialogTemplate PlayerSetupDialog::layout(int zoom) const {
    // The device list is as wide as its longest name needs, within bounds;
    // the buttons move right with it.
    const auto labelRoom = [zoom](int units) {
        // Pixels left for the text once the label's offset and a margin of 3 pixels per zoom step
        // are taken off, comparable with what textWidth() returns.
        return dialogUnitsToPixelsX(units, zoom) - labelOffset(zoom) - 3 * zoom;
    };
    int longest = 0;
    for (const std::string& name : devices_) longest = std::max(longest, textWidth(name, zoom));
    // Widens unit by unit until the longest name fits or the upper bound is reached; a name still
    // too long there is cut by fitLabel() below.
    int deviceWidth = kDeviceWidth;
    while (deviceWidth < kWidestDevice && labelRoom(deviceWidth) < longest) ++deviceWidth;
    const int wider = deviceWidth - kDeviceWidth;

    // The height stays 0 until the groups have been stacked, since it depends on the number of
    // devices.
    DialogTemplate dialog{0, "Sound set-up", 269 + wider, 0, {}};
    auto& controls = dialog.controls;
    controls.push_back({kSetupOkId, ControlKind::DefaultPushButton, "OK", 212 + wider, 10, 50, 14, true});
    controls.push_back({kSetupCancelId, ControlKind::PushButton, "Cancel", 212 + wider, 27, 50, 14, true});

    const int deviceCount = 1 + static_cast<int>(devices_.size());
    const int noteRows = outputFound_ ? 0 : 1;
    // With two named devices and an output, three rows give 14 + 36 = 50 units, and the lower
    // groups start at 7 + 50 + 5 = 62.
    const int deviceHeight = 14 + (deviceCount + noteRows) * kRadioPitch;
    // Room for the label after the mark and the focus mark.
    const int labelWidth = labelRoom(deviceWidth);
    controls.push_back({0, ControlKind::GroupBox, "Output device", 7, 7, 198 + wider, deviceHeight});
    // Row 0 is the default device and row i shows devices_[i - 1], hence the shift by one in
    // procedure(). Only the label is shortened; the list keeps the full name, which is what OK
    // stores.
    for (int i = 0; i < deviceCount; ++i)
        controls.push_back({kFirstDeviceId + i, ControlKind::AutoRadioButton,
                            i == 0 ? "default device" : fitLabel(devices_[i - 1], labelWidth, zoom), 14,
                            19 + i * kRadioPitch, deviceWidth, 10, true, kDeviceGroup});
    if (!outputFound_)
        controls.push_back({0, ControlKind::Text, kNoDeviceNote, 14, 19 + deviceCount * kRadioPitch,
                            deviceWidth, 10});

    const int top = 7 + deviceHeight + 5;
    // Four rows for all three lower groups, so their frames end level although the rate group has
    // just two buttons.
    const int groupHeight = 14 + 4 * kRadioPitch;
    controls.push_back({0, ControlKind::GroupBox, "Mixing rate", 7, top, 56, groupHeight});
    controls.push_back({kRate44100Id, ControlKind::AutoRadioButton, "44100 Hz", 14, top + 12, 44, 10,
                        true, kRateGroup});
    controls.push_back({kRate48000Id, ControlKind::AutoRadioButton, "48000 Hz", 14,
                        top + 12 + kRadioPitch, 44, 10, true, kRateGroup});
    controls.push_back({0, ControlKind::GroupBox, "Interpolation", 68, top, 66, groupHeight});
    for (int i = 0; i < 4; ++i)
        controls.push_back({kFirstInterpolationId + i, ControlKind::AutoRadioButton,
                            kInterpolationNames[i], 75, top + 12 + i * kRadioPitch, 56, 10, true,
                            kInterpolationGroup});
    controls.push_back({0, ControlKind::GroupBox, "Stereo separation", 139, top, 66, groupHeight});
    for (int i = 0; i < 4; ++i)
        controls.push_back({kFirstSeparationId + i, ControlKind::AutoRadioButton, kSeparationNames[i],
                            146, top + 12 + i * kRadioPitch, 56, 10, true, kSeparationGroup});
    dialog.height = top + groupHeight + 7;
    return dialog;
}

// The first two kinds of message return from inside the switch, so only commands reach the code
// after it. The setup is written on OK alone; clicks on radio buttons change nothing here until
// then.
bool PlayerSetupDialog::procedure(DialogHost& host, const DialogMessage& message) {
    switch (message.kind) {
    case DialogMessageKind::Initialise: {
        const auto device = std::find(devices_.begin(), devices_.end(), setup_.device);
        // The second named device, at index 1, gets 300 + 1 + 1 = 302; an empty or unlisted name
        // selects the default.
        host.setChecked(setup_.device.empty() || device == devices_.end()
                            ? kFirstDeviceId
                            : kFirstDeviceId + 1 + static_cast<int>(device - devices_.begin()),
                        true);
        // Any rate other than 44100 is shown as 48000, and OK then stores 48000.
        host.setChecked(setup_.mixRate == 44100 ? kRate44100Id : kRate48000Id, true);
        for (int i = 0; i < 4; ++i) {
            // A value missing from its table, such as 3 taps, leaves its group without a mark.
            if (kTapChoices[i] == setup_.interpolationTaps)
                host.setChecked(kFirstInterpolationId + i, true);
            if (kSeparations[i] == setup_.stereoSeparation) host.setChecked(kFirstSeparationId + i, true);
        }
        return true;
    }
    case DialogMessageKind::CloseRequest:
        host.endDialog(kSetupCancelId);
        return false;
    case DialogMessageKind::Command:
        break;
    }
    if (message.controlId == kSetupCancelId) {
        host.endDialog(kSetupCancelId);
    } else if (message.controlId == kSetupOkId) {
        // Cleared first because the default device has no entry in the list: if no named button is
        // checked, the empty name remains and stands for it.
        setup_.device.clear();
        for (std::size_t i = 0; i < devices_.size(); ++i)
            if (host.isChecked(kFirstDeviceId + 1 + static_cast<int>(i))) setup_.device = devices_[i];
        setup_.mixRate = host.isChecked(kRate44100Id) ? 44100 : 48000;
        // A group with nothing checked keeps its value.
        for (int i = 0; i < 4; ++i) {
            if (host.isChecked(kFirstInterpolationId + i)) setup_.interpolationTaps = kTapChoices[i];
            if (host.isChecked(kFirstSeparationId + i)) setup_.stereoSeparation = kSeparations[i];
        }
        host.endDialog(kSetupOkId);
    }
    return false;
}
