// Lengths are measured in pixels at the zoom and rounded up to dialog units,
// so that the text has its room whatever the face.
#include "shell/dialog_message_box.h"

#include <algorithm>

#include "shell/dialog_layout.h"

namespace {
// Everything above kLeastWidth is a dialog unit too, so the box's proportions hold at each zoom
// and only measured text and the icon need converting.
constexpr int kMargin = 7;        // dialog units round the contents
constexpr int kIconTextGap = 6;
constexpr int kButtonWidth = 50, kButtonHeight = 14;
constexpr int kLeastWidth = 120;

// A horizontal unit counts as two and a half pixels per zoom step. The division rounds up and one
// more unit is added as slack: 100 pixels at zoom 1 give (200 + 4) / 5 = 40, then 41.
int pixelsToUnitsX(int pixels, int zoom) { return (2 * pixels + 5 * zoom - 1) / (5 * zoom) + 1; }
// The same with eleven quarters of a pixel per unit: 100 pixels at zoom 1 give 410 / 11 = 37, then
// 38.
int pixelsToUnitsY(int pixels, int zoom) { return (4 * pixels + 11 * zoom - 1) / (11 * zoom) + 1; }

// Length in bytes of the UTF-8 character that starts at text[at].
std::size_t characterLength(std::string_view text, std::size_t at) {
    // Starting one past `at` makes the result at least 1 even on a stray continuation byte, so a
    // caller stepping by it always moves on.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) ++end;
    return end - at;
}

// Appends one paragraph's lines.
void wrapParagraph(std::string_view paragraph, int maxWidth, int zoom, std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t space = paragraph.find(' ', at);
        const std::string_view word = paragraph.substr(at, space == std::string_view::npos ? space : space - at);
        at = space == std::string_view::npos ? paragraph.size() : space + 1;
        // Words are added greedily. Two spaces in a row yield an empty word, which keeps the extra
        // space inside a line but vanishes at the start of one.
        const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (textWidth(joined, zoom) <= maxWidth) {
            line = joined;
            continue;
        }
        // The word does not fit behind the line so far, so that line is finished and the word
        // starts afresh. The last piece stays in `line`, where the next word may still join it.
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than a line on its own is cut between characters.
        for (std::size_t i = 0; i < word.size();) {
            const std::size_t n = characterLength(word, i);
            const std::string longer = line + std::string(word.substr(i, n));
            // The test for an empty line lets a single character through even when it is wider
            // than maxWidth; otherwise empty lines would be pushed.
            if (!line.empty() && textWidth(longer, zoom) > maxWidth) {
                lines.push_back(line);
                line = std::string(word.substr(i, n));
            } else {
                line = longer;
            }
            i += n;
        }
    }
    // Reached for an empty paragraph as well, which therefore gives one empty line.
    lines.push_back(line);
}
}  // namespace

// Each line feed ends a paragraph, so "a\n" gives "a" and an empty line, and empty text gives one
// empty line. The result thus has at least one entry, which the height sum in messageBoxTemplate
// relies on.
std::vector<std::string> wrapText(std::string_view text, int maxWidth, int zoom) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        wrapParagraph(text.substr(0, end), maxWidth, zoom, lines);
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

DialogTemplate messageBoxTemplate(std::string_view caption, std::string_view text, int zoom) {
    const std::vector<std::string> lines =
        wrapText(text, dialogUnitsToPixelsX(kMessageTextWidth, zoom), zoom);
    std::string joined;
    int widest = 0;
    for (const std::string& line : lines) {
        if (!joined.empty()) joined += '\n';
        joined += line;
        widest = std::max(widest, textWidth(line, zoom));
    }
    // Spacing counts between lines only: three lines with spacing 22 and height 16 take 2 * 22 +
    // 16 = 60 pixels.
    const int textHeightPixels =
        (static_cast<int>(lines.size()) - 1) * textLineSpacing(zoom) + textHeight(zoom);

    const int iconWidth = pixelsToUnitsX(kErrorIconSize * zoom, zoom);
    const int iconHeight = pixelsToUnitsY(kErrorIconSize * zoom, zoom);
    const int textX = kMargin + iconWidth + kIconTextGap;
    const int textWidthUnits = pixelsToUnitsX(widest, zoom);
    const int textHeightUnits = pixelsToUnitsY(textHeightPixels, zoom);
    // A short text stands level with the middle of the sign.
    const int textY = kMargin + std::max(0, (iconHeight - textHeightUnits) / 2);
    // With a sign 14 units high and text of 8, the text is lowered by 3 and the content stays 14;
    // taller text is not lowered and sets the height itself.
    const int contentHeight = std::max(iconHeight, textY - kMargin + textHeightUnits);

    DialogTemplate box{kMessageBoxId, std::string(caption), 0, 0, {}};
    box.width = std::max({textX + textWidthUnits + kMargin, kButtonWidth + 2 * kMargin, kLeastWidth});
    const int buttonY = kMargin + contentHeight + kMargin;
    box.height = buttonY + kButtonHeight + kMargin;
    // At the least width of 120 the button starts at (120 - 50) / 2 = 35.
    box.controls.push_back({kOkId, ControlKind::DefaultPushButton, "OK", (box.width - kButtonWidth) / 2,
                            buttonY, kButtonWidth, kButtonHeight, true});
    box.controls.push_back({0, ControlKind::ErrorIcon, "", kMargin, kMargin, iconWidth, iconHeight});
    box.controls.push_back(
        {0, ControlKind::Text, joined, textX, textY, textWidthUnits, textHeightUnits});
    return box;
}
