// Where a dialog's controls land on screen: dialog units to pixels, the room
// the text and the check marks take. Every length scales with the zoom.
#pragma once
#include <string>
#include <string_view>

#include "shell/dialog_template.h"
#include "shell/dialog_text.h"

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const {
        return px >= x && py >= y && px - x < width && py - y < height;
    }
};

// A dialog unit is 5/2 pixels across and 11/4 down at zoom 1, which keeps the
// dialogs' proportions and gives the text room in every control.
inline int dialogUnitsToPixelsX(int units, int zoom) { return units * 5 * zoom / 2; }
inline int dialogUnitsToPixelsY(int units, int zoom) { return units * 11 * zoom / 4; }

inline constexpr int kMarkSize = 20;          // check box square and radio circle
inline constexpr int kMarkGap = 6;            // between the mark and its label
inline constexpr int kButtonPadding = 6;      // least room either side of a button label
inline constexpr int kGroupCaptionIndent = 8; // caption start from the group's left edge
inline constexpr int kGroupCaptionPadding = 4;
inline constexpr int kErrorIconSize = 32;     // the error sign's circle

int dialogPixelWidth(const DialogTemplate& dialog, int zoom);
int dialogPixelHeight(const DialogTemplate& dialog, int zoom);
Rect controlRect(const ControlTemplate& control, int zoom);

// The least width and height a control needs to show its text whole.
int neededWidth(const ControlTemplate& control, int zoom);
int neededHeight(const ControlTemplate& control, int zoom);
// Where a check box's or radio button's label starts, from the control's left edge.
inline int labelOffset(int zoom) { return (kMarkSize + kMarkGap) * zoom; }

// Fits a label into maxWidth pixels at the zoom, cutting it between two
// characters and ending it in "..." when it is wider; empty when not even the
// dots fit.
std::string fitLabel(std::string_view text, int maxWidth, int zoom);
