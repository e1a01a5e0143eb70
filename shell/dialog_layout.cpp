// Dialog units to pixels, and the room each control's text needs.
#include "shell/dialog_layout.h"

#include <algorithm>
#include <string>

// Converts dialog units to pixels and works out how much room a control's text takes at a zoom.
// Rectangles come from a template's position and size. Needed sizes come from its text, its kind
// and the same layout constants the drawing uses, so measuring and painting must change together.
// The functions keep no state.
int dialogPixelWidth(const DialogTemplate& dialog, int zoom) {
    return dialogUnitsToPixelsX(dialog.width, zoom);
}

int dialogPixelHeight(const DialogTemplate& dialog, int zoom) {
    return dialogUnitsToPixelsY(dialog.height, zoom);
}

Rect controlRect(const ControlTemplate& control, int zoom) {
    // Both edges go through the same rounding, so adjacent controls never overlap.
    const int left = dialogUnitsToPixelsX(control.x, zoom);
    const int top = dialogUnitsToPixelsY(control.y, zoom);
    // The size is the difference of two rounded edges, not a rounded size. At zoom 1, x 1 and
    // width 1 give edges 2 and 5, so 3 pixels, where one unit alone would round to 2.
    return {left, top, dialogUnitsToPixelsX(control.x + control.width, zoom) - left,
            dialogUnitsToPixelsY(control.y + control.height, zoom) - top};
}

namespace {
int widestLine(std::string_view text, int zoom) {
    int widest = 0;
    while (true) {
        const std::size_t end = text.find('\n');
        // On the last line `end` is npos, and substr then takes all that remains; an empty text is
        // measured as one empty line.
        widest = std::max(widest, textWidth(text.substr(0, end), zoom));
        if (end == std::string_view::npos) return widest;
        text.remove_prefix(end + 1);
    }
}

// A trailing newline counts as one more, empty line, just as drawLines steps through it.
int lineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
}  // namespace

int neededWidth(const ControlTemplate& control, int zoom) {
    const int text = widestLine(control.text, zoom);
    switch (control.kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton:
        return text + 2 * kButtonPadding * zoom;
    case ControlKind::AutoRadioButton:
    case ControlKind::AutoCheckBox:
        // The focus mark reaches 3 zoomed pixels past the label's end.
        return labelOffset(zoom) + text + 3 * zoom;  // room for the focus mark
    case ControlKind::GroupBox:
        return (kGroupCaptionIndent + 2 * kGroupCaptionPadding) * zoom + text;
    case ControlKind::CentredText:
    case ControlKind::Text:
        return text;
    case ControlKind::ErrorIcon:
        return kErrorIconSize * zoom;
    }
    return text;
}

int neededHeight(const ControlTemplate& control, int zoom) {
    switch (control.kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton:
        return textHeight(zoom) + 8 * zoom;  // bevels and the focus mark around the label
    case ControlKind::AutoRadioButton:
    case ControlKind::AutoCheckBox:
        return std::max(kMarkSize * zoom, textHeight(zoom) + 2 * zoom);
    case ControlKind::GroupBox:
        return 2 * textHeight(zoom);
    case ControlKind::CentredText:
    case ControlKind::Text:
        // Three lines take two spacings and one text height, as nothing follows the last line.
        return (lineCount(control.text) - 1) * textLineSpacing(zoom) + textHeight(zoom);
    case ControlKind::ErrorIcon:
        return kErrorIconSize * zoom;
    }
    return textHeight(zoom);
}

std::string fitLabel(std::string_view text, int maxWidth, int zoom) {
    if (textWidth(text, zoom) <= maxWidth) return std::string(text);
    // Shorter and shorter heads, each cut before a UTF-8 lead byte.
    for (std::size_t length = text.size(); length-- > 0;) {
        // Bytes of the form 10xxxxxx continue a character, so no cut falls before one. For the
        // bytes 61 C3 A9, length 2 is skipped and length 1 gives "a...".
        if ((static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u) continue;
        std::string fitted = std::string(text.substr(0, length)) + "...";
        if (textWidth(fitted, zoom) <= maxWidth) return fitted;
    }
    return {};
}
