// Dialog templates: the caption, size and controls of each modal dialog, laid
// out in dialog units, controls listed in tab order.
#pragma once
#include <string>
#include <vector>

enum class ControlKind {
    DefaultPushButton,  // the button Enter presses
    PushButton,
    AutoRadioButton,    // checks itself and clears the others of its group
    AutoCheckBox,       // toggles itself
    GroupBox,           // a frame with a caption; never takes input
    CentredText,        // lines of text, each centred; never takes input
    Text,               // lines of text from the left edge; never takes input
    ErrorIcon,          // a message box's error sign; never takes input
};

struct ControlTemplate {
    int id = 0;  // 0 for controls that send nothing
    ControlKind kind = ControlKind::PushButton;
    std::string text;  // line feeds separate the lines of a CentredText
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    bool tabStop = false;
    int radioGroup = 0;  // radio buttons with the same non-zero number form one group
    bool disabled = false;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // dialog units; dialogs open centred on the screen
    std::vector<ControlTemplate> controls;
};

// Ids of the configuration dialog's controls.
inline constexpr int kConfigDialogId = 101;
inline constexpr int kRunFullscreenId = 102;
inline constexpr int kRunWindowedId = 103;
inline constexpr int kMidasConfigId = 104;
inline constexpr int kNoSoundId = 105;
inline constexpr int kOkId = 106;
inline constexpr int kCancelId = 107;
inline constexpr int kAboutId = 108;
inline constexpr int kSaveDebugFileId = 109;
inline constexpr int kAboutDialogId = 110;

const DialogTemplate& configDialogTemplate();
const DialogTemplate& aboutDialogTemplate();
