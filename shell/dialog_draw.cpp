// Control painting: plain rectangles, glyph blocks and antialiased circles,
// every length a multiple of the zoom.
#include "shell/dialog_draw.h"

#include <algorithm>
#include <cstdlib>

#include "raster/pixel_ops.h"

namespace {
constexpr Pixel kHighlight = 0xFFFFFF;
constexpr Pixel kShadow = 0x808080;
constexpr Pixel kDarkShadow = 0x404040;
constexpr Pixel kWindowColour = 0xFFFFFF;
constexpr Pixel kFrameColour = 0x000000;
constexpr Pixel kErrorRed = 0xC8281E;

// A frame of the given thickness: top and left in one colour, bottom and right in another.
void drawBevel(Canvas& canvas, Rect r, int thickness, Pixel topLeft, Pixel bottomRight) {
    fillRect(canvas, {r.x, r.y, r.width, thickness}, topLeft);
    fillRect(canvas, {r.x, r.y, thickness, r.height}, topLeft);
    fillRect(canvas, {r.x, r.y + r.height - thickness, r.width, thickness}, bottomRight);
    fillRect(canvas, {r.x + r.width - thickness, r.y, thickness, r.height}, bottomRight);
}

Rect inset(Rect r, int by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// A dotted rectangle, one dot every second pixel along each edge.
void drawFocusMark(Canvas& canvas, Rect r, int zoom) {
    const int step = 2 * zoom;
    for (int x = r.x; x < r.x + r.width; x += step) {
        fillRect(canvas, {x, r.y, zoom, zoom}, kFrameColour);
        fillRect(canvas, {x, r.y + r.height - zoom, zoom, zoom}, kFrameColour);
    }
    for (int y = r.y; y < r.y + r.height; y += step) {
        fillRect(canvas, {r.x, y, zoom, zoom}, kFrameColour);
        fillRect(canvas, {r.x + r.width - zoom, y, zoom, zoom}, kFrameColour);
    }
}

// Enabled labels are black; disabled ones grey with a white relief below right.
void drawLabel(Canvas& canvas, std::string_view text, int x, int y, bool enabled, int zoom) {
    if (enabled) {
        drawText(canvas, text, x, y, kTextColour, zoom);
        return;
    }
    drawText(canvas, text, x + zoom, y + zoom, kHighlight, zoom);
    drawText(canvas, text, x, y, kShadow, zoom);
}

void drawButton(Canvas& canvas, const ControlTemplate& control, const ControlLook& look, int zoom) {
    Rect r = controlRect(control, zoom);
    fillRect(canvas, r, kFaceColour);
    if (look.emphasised) {
        drawBevel(canvas, r, zoom, kFrameColour, kFrameColour);
        r = inset(r, zoom);
    }
    if (look.pressed) {
        drawBevel(canvas, r, zoom, kShadow, kShadow);
    } else {
        drawBevel(canvas, r, zoom, kHighlight, kDarkShadow);
        drawBevel(canvas, inset(r, zoom), zoom, kFaceColour, kShadow);
    }
    const int shift = look.pressed ? zoom : 0;
    const int textX = r.x + (r.width - textWidth(control.text, zoom)) / 2 + shift;
    const int textY = r.y + (r.height - textHeight(zoom)) / 2 + shift;
    drawLabel(canvas, control.text, textX, textY, look.enabled, zoom);
    if (look.focused) drawFocusMark(canvas, inset(r, 3 * zoom), zoom);
}

// Coverage of a disc of radius `radiusEighths` (in eighths of a pixel) centred
// in a square of side `side` pixels, for the pixel at (px, py) of the square:
// 0..16 from 4x4 samples.
int discCoverage(int px, int py, int side, int radiusEighths) {
    const int centre = side * 4;  // in eighths of a pixel
    int covered = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const int dx = px * 8 + 1 + 2 * sx - centre;
            const int dy = py * 8 + 1 + 2 * sy - centre;
            if (dx * dx + dy * dy <= radiusEighths * radiusEighths) ++covered;
        }
    }
    return covered;
}

// Paints a disc over what is there, its upper-left half in one colour and its
// lower-right half in the other, blending the rim by coverage.
void paintDisc(Canvas& canvas, int left, int top, int side, int radiusEighths, Pixel upperLeft,
               Pixel lowerRight) {
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int coverage = discCoverage(px, py, side, radiusEighths);
            const int x = left + px, y = top + py;
            if (coverage == 0 || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) continue;
            Pixel& dst = canvas.pixels[y * canvas.pitch + x];
            const Pixel colour = 2 * px + 1 + 2 * py + 1 < 2 * side ? upperLeft : lowerRight;
            dst = blendPixel(dst, colour, static_cast<std::uint32_t>(coverage) * 16u);
        }
    }
}

// The 7x7 tick of a checked box, top row first, bit 6 = left column.
constexpr unsigned char kTick[7] = {0x01, 0x03, 0x47, 0x6E, 0x7C, 0x38, 0x10};

void drawMarkedButton(Canvas& canvas, const ControlTemplate& control, const ControlLook& look,
                      int zoom) {
    const Rect r = controlRect(control, zoom);
    fillRect(canvas, r, kFaceColour);
    const int side = kMarkSize * zoom;
    const Rect mark{r.x, r.y + (r.height - side) / 2, side, side};
    const Pixel fill = look.pressed || !look.enabled ? kFaceColour : kWindowColour;
    if (control.kind == ControlKind::AutoCheckBox) {
        drawBevel(canvas, mark, zoom, kShadow, kHighlight);
        drawBevel(canvas, inset(mark, zoom), zoom, kDarkShadow, kFaceColour);
        fillRect(canvas, inset(mark, 2 * zoom), fill);
        if (look.checked) {
            const int cell = 2 * zoom;
            const int origin = (side - 7 * cell) / 2;
            const Pixel ink = look.enabled ? kTextColour : kShadow;
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 7; ++column)
                    if (kTick[row] & (0x40 >> column))
                        fillRect(canvas,
                                 {mark.x + origin + column * cell, mark.y + origin + row * cell, cell, cell},
                                 ink);
        }
    } else {
        const int eighths = side * 4;
        paintDisc(canvas, mark.x, mark.y, side, eighths, kShadow, kHighlight);
        paintDisc(canvas, mark.x, mark.y, side, eighths - 8 * zoom, kDarkShadow, kFaceColour);
        paintDisc(canvas, mark.x, mark.y, side, eighths - 16 * zoom, fill, fill);
        if (look.checked) {
            const Pixel ink = look.enabled ? kTextColour : kShadow;
            paintDisc(canvas, mark.x, mark.y, side, 28 * zoom, ink, ink);
        }
    }
    const int textX = r.x + labelOffset(zoom);
    const int textY = r.y + (r.height - textHeight(zoom)) / 2;
    drawLabel(canvas, control.text, textX, textY, look.enabled, zoom);
    if (look.focused) {
        // Clear of the label's first and last strokes on either side.
        const int pad = zoom;
        drawFocusMark(canvas,
                      {textX - 3 * pad, textY - 2 * pad, textWidth(control.text, zoom) + 6 * pad,
                       textHeight(zoom) + 3 * pad},
                      zoom);
    }
}

void drawGroupBox(Canvas& canvas, const ControlTemplate& control, int zoom) {
    const Rect r = controlRect(control, zoom);
    // The etched frame runs through the middle of the caption.
    const int lineY = r.y + textHeight(zoom) / 2;
    const Rect frame{r.x, lineY, r.width, r.y + r.height - lineY};
    // An etched groove: a highlight outline one step below right of a shadow outline.
    drawBevel(canvas, {frame.x + zoom, frame.y + zoom, frame.width - zoom, frame.height - zoom},
              zoom, kHighlight, kHighlight);
    drawBevel(canvas, {frame.x, frame.y, frame.width - zoom, frame.height - zoom}, zoom, kShadow,
              kShadow);
    if (control.text.empty()) return;
    const int captionX = r.x + kGroupCaptionIndent * zoom;
    fillRect(canvas,
             {captionX, r.y, textWidth(control.text, zoom) + 2 * kGroupCaptionPadding * zoom,
              textHeight(zoom)},
             kFaceColour);
    drawText(canvas, control.text, captionX + kGroupCaptionPadding * zoom, r.y, kTextColour, zoom);
}

// Lines of static text, each centred in the control or from its left edge.
void drawLines(Canvas& canvas, const ControlTemplate& control, bool centred, int zoom) {
    const Rect r = controlRect(control, zoom);
    std::string_view text = control.text;
    int y = r.y;
    while (true) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const int x = centred ? r.x + (r.width - textWidth(line, zoom)) / 2 : r.x;
        drawText(canvas, line, x, y, kTextColour, zoom);
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
        y += textLineSpacing(zoom);
    }
}

// Coverage of the error sign's cross at (px, py) of a square of side `side`:
// two bars of half-width `halfWidth` eighths along the diagonals, each arm
// `arm` eighths long from the centre; 0..16 from 4x4 samples.
int crossCoverage(int px, int py, int side, int arm, int halfWidth) {
    const int centre = side * 4;
    int covered = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const int dx = px * 8 + 1 + 2 * sx - centre;
            const int dy = py * 8 + 1 + 2 * sy - centre;
            const bool inArms = std::abs(dx) <= arm && std::abs(dy) <= arm;
            // Distance to a diagonal, times the square root of 2.
            const int nearest = std::min(std::abs(dx - dy), std::abs(dx + dy));
            if (inArms && nearest * nearest <= 2 * halfWidth * halfWidth) ++covered;
        }
    }
    return covered;
}

// A red disc with a white cross, as error boxes show.
void drawErrorIcon(Canvas& canvas, const ControlTemplate& control, int zoom) {
    const Rect r = controlRect(control, zoom);
    const int side = kErrorIconSize * zoom;
    const int left = r.x + (r.width - side) / 2, top = r.y + (r.height - side) / 2;
    paintDisc(canvas, left, top, side, side * 4, kErrorRed, kErrorRed);
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int coverage = crossCoverage(px, py, side, side * 4 * 2 / 5, 12 * zoom);
            const int x = left + px, y = top + py;
            if (coverage == 0 || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) continue;
            Pixel& dst = canvas.pixels[y * canvas.pitch + x];
            dst = blendPixel(dst, kHighlight, static_cast<std::uint32_t>(coverage) * 16u);
        }
    }
}
}  // namespace

void fillRect(Canvas& canvas, Rect rect, Pixel colour) {
    const int left = std::max(rect.x, 0), right = std::min(rect.x + rect.width, canvas.width);
    const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.height, canvas.height);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y)
        std::fill(canvas.pixels + y * canvas.pitch + left, canvas.pixels + y * canvas.pitch + right,
                  colour);
}

void drawControl(Canvas& canvas, const ControlTemplate& control, const ControlLook& look, int zoom) {
    switch (control.kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton:
        drawButton(canvas, control, look, zoom);
        break;
    case ControlKind::AutoRadioButton:
    case ControlKind::AutoCheckBox:
        drawMarkedButton(canvas, control, look, zoom);
        break;
    case ControlKind::GroupBox:
        drawGroupBox(canvas, control, zoom);
        break;
    case ControlKind::CentredText:
    case ControlKind::Text:
        drawLines(canvas, control, control.kind == ControlKind::CentredText, zoom);
        break;
    case ControlKind::ErrorIcon:
        drawErrorIcon(canvas, control, zoom);
        break;
    }
}
