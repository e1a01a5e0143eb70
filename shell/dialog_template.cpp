// The configuration dialog and the About box, as laid out in dialog units.
#include "shell/dialog_template.h"

namespace {
// Shared by the two video radio buttons, so that checking one clears the other; it must not be 0,
// which means no group.
constexpr int kVideoGroup = 1;
}

// Built on the first call and shared by reference for the rest of the program. The order of the
// list is the tab order, not the order on screen: "About" is drawn under Cancel but comes after
// the radio buttons. Values are given by position, so a field inserted into the middle of
// ControlTemplate would shift them; trailing ones left out keep their defaults.
const DialogTemplate& configDialogTemplate() {
    // Automatic radio buttons are tab stops, as such buttons are by default.
    static const DialogTemplate dialog{
        kConfigDialogId, "Tarn Win32 configuration", 245, 89,
        {
            {kOkId, ControlKind::DefaultPushButton, "OK", 174, 10, 50, 14, true},
            {kCancelId, ControlKind::PushButton, "Cancel", 174, 27, 50, 14, true},
            {kRunFullscreenId, ControlKind::AutoRadioButton, "run fullscreen", 13, 20, 58, 10, true,
             kVideoGroup},
            {kRunWindowedId, ControlKind::AutoRadioButton, "run windowed", 13, 36, 60, 10, true,
             kVideoGroup},
            {0, ControlKind::GroupBox, "Video Configuration", 7, 7, 75, 69},
            {kSaveDebugFileId, ControlKind::AutoCheckBox, "save debug file", 173, 66, 64, 10, true},
            {kAboutId, ControlKind::PushButton, "About", 174, 44, 50, 14, true},
            {0, ControlKind::GroupBox, "Audio Configuration", 89, 7, 76, 69},
            {kNoSoundId, ControlKind::AutoCheckBox, "no sound", 96, 37, 45, 10, true},
            {kMidasConfigId, ControlKind::PushButton, "Midas Config", 95, 19, 50, 14, true},
        }};
    return dialog;
}

// The text has id 0 and no tab stop, which leaves OK as the only control to focus.
const DialogTemplate& aboutDialogTemplate() {
    static const DialogTemplate dialog{
        kAboutDialogId, "About", 169, 101,
        {
            {0, ControlKind::CentredText,
             " Tarn Win32 v1.0.3 \n"
             " 1999 by orchards\n"
             "\n"
             " OpenPTC Win32 v1.0.17 \n"
             " MIDAS Digital Audio System v1.1.2",
             11, 7, 148, 49},
            {kOkId, ControlKind::DefaultPushButton, "OK", 59, 72, 50, 14, true},
        }};
    return dialog;
}
