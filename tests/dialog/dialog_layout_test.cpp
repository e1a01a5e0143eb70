// The dialogs' layout at every zoom: each text fits its control, no two
// controls that take input overlap, and the drawing shows enabled states.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/config_dialog.h"
#include "shell/dialog_draw.h"
#include "shell/dialog_layout.h"
#include "shell/dialog_manager.h"
#include "shell/dialog_message_box.h"
#include "shell/dialog_player_setup.h"
#include "shell/dialog_template.h"

namespace {

// A message that has to wrap, with a path too long for any line.
constexpr const char* kLongMessage =
    "no audio output: ALSA: Couldn't open audio device: No such file or directory. Tick \"no sound\" "
    "to watch without sound.\nLooked in /home/someone/a-folder-with-a-very-long-name-that-never-ends/"
    "and-goes-on-and-on-without-a-single-space/tarn.xm";

// The dialogs that the layout tests run over. The device dialog comes with an overlong name and
// with no device at all, the message box with a wrapping text and a short one, so both extremes of
// each are measured.
std::vector<DialogTemplate> allDialogs(int zoom) {
    PlayerSetup setup;
    const PlayerSetupDialog choices(
        {"Built-in Audio Analog Stereo with a name far too long for any dialog", "HDMI 2"}, setup);
    const PlayerSetupDialog none({}, setup, false);
    return {configDialogTemplate(), aboutDialogTemplate(), choices.layout(zoom), none.layout(zoom),
            messageBoxTemplate("MIDAS error", kLongMessage, zoom),
            messageBoxTemplate("Error", "short", zoom)};
}

// Captions, texts, icons and group boxes take no clicks. A group box also surrounds the controls
// it groups, so counting it would report an overlap for every group.
bool takesInput(ControlKind kind) {
    return kind != ControlKind::GroupBox && kind != ControlKind::CentredText && kind != ControlKind::Text &&
           kind != ControlKind::ErrorIcon;
}

TEST(DialogLayout, TheDialogsUseAnOutlineFace) {
    EXPECT_NE(dialogFontFile(), "") << "no sans-serif outline font: install fonts-dejavu-core";
    // A real face is proportional: an m is wider than an i.
    EXPECT_GT(textWidth("mmmm", 1), textWidth("iiii", 1));
    // Asks for clearly more than the size at zoom 1 without demanding exactly double. The division
    // is in integers: a height of 13 gives 39 / 2 = 19, so zoom 2 would need at least 20.
    EXPECT_GT(textHeight(2), textHeight(1) * 3 / 2);
}

TEST(DialogLayout, TheSoundSetUpSaysWhenNoDeviceWasFound) {
    PlayerSetup setup;
    // The device list is empty both times, so the note has to follow the `found` flag and not the
    // length of the list.
    for (const bool found : {true, false}) {
        const DialogTemplate dialog = PlayerSetupDialog({}, setup, found).layout(1);
        const bool noted = std::any_of(dialog.controls.begin(), dialog.controls.end(),
                                       [](const ControlTemplate& c) { return c.text == kNoDeviceNote; });
        EXPECT_EQ(noted, !found);
    }
}

// Device names as long as those of USB and HDMI outputs are shown whole: the
// list widens for them, up to a bound past which a name is cut.
TEST(DialogLayout, TheDeviceListWidensForLongNamesWithinABound) {
    PlayerSetup setup;
    const std::string usb = "Family 17h (Models 00h-0fh) HD Audio Controller Analog Stereo";
    const std::string endless(400, 'x');
    // Looks a control up by its id, so the test does not depend on the order of the controls. An
    // id that is absent gives an empty string, which differs from the expected name.
    const auto labelOf = [](const DialogTemplate& dialog, int id) {
        for (const ControlTemplate& control : dialog.controls)
            if (control.id == id) return control.text;
        return std::string();
    };
    for (const int zoom : {1, 2}) {
        const DialogTemplate plain = PlayerSetupDialog({"HDMI 2"}, setup).layout(zoom);
        const DialogTemplate wide = PlayerSetupDialog({usb}, setup).layout(zoom);
        // The long but reasonable name stands beside the endless one: the first must stay whole
        // while only the second is cut.
        const DialogTemplate widest = PlayerSetupDialog({usb, endless}, setup).layout(zoom);
        EXPECT_EQ(plain.width, 269);
        // kFirstDeviceId itself is the default device, so the named devices start one above it:
        // `usb` is at +1 and `endless` at +2.
        EXPECT_EQ(labelOf(wide, kFirstDeviceId + 1), usb) << zoom;
        EXPECT_GT(wide.width, plain.width) << zoom;
        EXPECT_EQ(labelOf(widest, kFirstDeviceId + 1), usb) << zoom;
        const std::string cut = labelOf(widest, kFirstDeviceId + 2);
        EXPECT_EQ(cut.substr(cut.size() - 3), "...") << zoom;
        // The list may grow by at most 420 - 184 = 236 units over the plain dialog, which makes
        // 505 the widest.
        EXPECT_LE(widest.width, 269 + 420 - 184) << zoom;
    }
}

TEST(DialogLayout, EveryTextFitsItsControlAndEveryControlTheDialog) {
    for (const int zoom : {1, 2, 3}) {
        for (const DialogTemplate& dialog : allDialogs(zoom)) {
            for (const ControlTemplate& control : dialog.controls) {
                // Text and control are compared in pixels at each zoom, so a face that does not
                // grow in exact step with the dialog's units is caught here.
                const Rect r = controlRect(control, zoom);
                EXPECT_LE(neededWidth(control, zoom), r.width) << dialog.caption << ": " << control.text;
                EXPECT_LE(neededHeight(control, zoom), r.height) << dialog.caption << ": " << control.text;
                EXPECT_LE(r.x + r.width, dialogPixelWidth(dialog, zoom)) << control.text;
                EXPECT_LE(r.y + r.height, dialogPixelHeight(dialog, zoom)) << control.text;
            }
        }
    }
}

TEST(DialogLayout, ControlsThatTakeInputNeverOverlap) {
    for (const DialogTemplate& dialog : allDialogs(1)) {
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            // Starting at i + 1 compares each pair once and no control with itself.
            for (std::size_t j = i + 1; j < dialog.controls.size(); ++j) {
                const ControlTemplate &a = dialog.controls[i], &b = dialog.controls[j];
                if (!takesInput(a.kind) || !takesInput(b.kind)) continue;
                const Rect ra = controlRect(a, 1), rb = controlRect(b, 1);
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis. Touching edges are allowed: a control at x 10 with width 20 and one at x
                // 30 pass.
                const bool apart = ra.x + ra.width <= rb.x || rb.x + rb.width <= ra.x ||
                                   ra.y + ra.height <= rb.y || rb.y + rb.height <= ra.y;
                EXPECT_TRUE(apart) << dialog.caption << ": " << a.text << " / " << b.text;
            }
        }
    }
}

TEST(DialogLayout, LongLabelsEndInDots) {
    // Widths are those of the texts themselves, so the cases hold in any face.
    const struct {
        const char* text;
        // The limit is inclusive, so a label exactly this wide is kept whole. At the width of the
        // dots alone only the dots are left, and at 0 not even those.
        int maxWidth;
        const char* fitted;
    } cases[] = {{"Speakers", textWidth("Speakers", 1), "Speakers"},
                 {"Speakers", textWidth("Spea...", 1), "Spea..."},
                 {"Speakers", textWidth("...", 1), "..."},
                 {"Speakers", 0, ""},
                 {"", 5, ""},
                 // Never half of a two-byte character.
                 {"Br\xc3\xbc\xc3\xbc\xc3\xbc", textWidth("Br\xc3\xbc...", 1), "Br\xc3\xbc..."}};
    for (const auto& c : cases)
        EXPECT_EQ(fitLabel(c.text, c.maxWidth, 1), c.fitted) << c.text << " " << c.maxWidth;
}

TEST(MessageBoxLayout, WrapsAtWordsAndCutsOnlyWordsWiderThanALine) {
    // The line is exactly as wide as the first three words, so "ALSA" has to move down, and the
    // alphabet has no space to break at.
    const int width = textWidth("no audio output:", 1);
    const std::vector<std::string> lines = wrapText("no audio output: ALSA\n\nabcdefghijklmnopqrstuvwxyz", width, 1);
    // Three lines are fixed and the alphabet needs at least two more. This has to be an ASSERT,
    // because the indexes below read the first lines directly.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "no audio output:");
    EXPECT_EQ(lines[1], "ALSA");
    EXPECT_EQ(lines[2], "");  // an empty paragraph stays an empty line
    std::string rejoined;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        EXPECT_LE(textWidth(lines[i], 1), width) << lines[i];
        EXPECT_FALSE(lines[i].empty());
        // Joining the pieces again shows that no letter is lost or doubled where a word is cut.
        rejoined += lines[i];
    }
    EXPECT_EQ(rejoined, "abcdefghijklmnopqrstuvwxyz");
}

TEST(MessageBoxLayout, OkIsCentredBelowTheTextAndTheBoxFitsASmallScreen) {
    for (const int zoom : {1, 2}) {
        for (const char* text : {"short", kLongMessage}) {
            const DialogTemplate box = messageBoxTemplate("Error", text, zoom);
            // Both pointers lead into box.controls, so the box must not be changed while they are
            // in use.
            const ControlTemplate* ok = nullptr;
            const ControlTemplate* words = nullptr;
            for (const ControlTemplate& c : box.controls) {
                if (c.id == kOkId) ok = &c;
                if (c.kind == ControlKind::Text) words = &c;
            }
            ASSERT_TRUE(ok && words);
            EXPECT_EQ(ok->kind, ControlKind::DefaultPushButton);
            // Compares twice the button's centre with the box's width, which avoids halves. One
            // unit of rounding is allowed: a button 50 wide at x 25 in a box 101 wide gives 50 +
            // 50 - 101 = -1.
            EXPECT_LE(std::abs(2 * ok->x + ok->width - box.width), 1) << text;
            EXPECT_GE(ok->y, words->y + words->height) << text;
            // 640 x 480 at zoom 1 and 1280 x 960 at zoom 2 hold it, frame included.
            EXPECT_LE(dialogPixelWidth(box, zoom), 600 * zoom) << text;
            // Together the two bounds leave 40 pixels of width and 80 of height, times the zoom,
            // for the window's frame.
            EXPECT_LE(dialogPixelHeight(box, zoom), 400 * zoom) << text;
        }
    }
}

// Counts pixels of one colour inside a rectangle of the canvas.
int countColour(const std::vector<Pixel>& pixels, int pitch, Rect r, Pixel colour) {
    // The rectangle is not clipped, so it must lie inside the buffer. `pitch` is the length of a
    // row in pixels.
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += pixels[y * pitch + x] == colour;
    return n;
}

TEST(DialogDrawing, DisabledLabelsAreGrey) {
    // The options are global and other tests change them, so they are reset before the dialog
    // starts; the MIDAS button has to begin enabled.
    startupOptions = StartupOptions{};
    ModalDialog dialog(configDialogTemplate(), configDialogProc, 1);
    dialog.start();
    const int width = dialog.pixelWidth(), height = dialog.pixelHeight();
    std::vector<Pixel> pixels(static_cast<std::size_t>(width * height));
    Canvas canvas{pixels.data(), width, height, width};
    dialog.render(canvas);
    const Rect midas = dialog.rectOf(kMidasConfigId);
    const int blackWhenEnabled = countColour(pixels, width, midas, kTextColour);
    EXPECT_GT(blackWhenEnabled, 50);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_TAB;
    // Focus starts on OK; the five steps are Cancel, the radio group, the debug file box, About
    // and "no sound".
    for (int i = 0; i < 5; ++i) dialog.handleEvent(key);  // to "no sound"
    ASSERT_EQ(dialog.focusedId(), kNoSoundId);
    key.key.keysym.sym = SDLK_SPACE;
    // Space takes effect on release, so the key-up that follows is needed before the MIDAS button
    // is disabled.
    dialog.handleEvent(key);
    key.type = SDL_KEYUP;
    dialog.handleEvent(key);
    ASSERT_FALSE(dialog.isEnabled(kMidasConfigId));
    // Draws over the first picture in the same buffer, so black left behind from the enabled label
    // would be counted too.
    dialog.render(canvas);
    // Only the button's black bevel corner pixels may stay; the label is grey now.
    EXPECT_LT(countColour(pixels, width, midas, kTextColour), blackWhenEnabled / 4);
    EXPECT_GT(countColour(pixels, width, midas, 0x808080), 50);
}

// Every control in every state, at every zoom, drawn into a canvas that sits
// inside a larger buffer: nothing lands outside the canvas.
TEST(DialogDrawing, StaysInsideTheCanvas) {
    // A stray pixel in this very colour would go unseen, so the guard must be a colour that the
    // dialogs do not draw with.
    constexpr Pixel kGuard = 0x123456;
    for (const int zoom : {1, 2, 3}) {
        for (const DialogTemplate& dialog : allDialogs(zoom)) {
            const int width = dialogPixelWidth(dialog, zoom), height = dialogPixelHeight(dialog, zoom);
            const int margin = 8, pitch = width + 2 * margin;
            std::vector<Pixel> buffer(static_cast<std::size_t>(pitch * (height + 2 * margin)), kGuard);
            // The canvas begins 8 rows down and 8 pixels in. With a width of 200 the pitch is 216
            // and the offset 8 * 216 + 8 = 1736.
            Canvas canvas{buffer.data() + margin * pitch + margin, width, height, pitch};
            // Five flags give 32 combinations, one bit for each: state 5 sets the first and the
            // third.
            for (int state = 0; state < 32; ++state) {
                const ControlLook look{(state & 1) != 0, (state & 2) != 0, (state & 4) != 0, (state & 8) != 0,
                                       (state & 16) != 0};
                for (const ControlTemplate& control : dialog.controls) {
                    // Also a control pushed half out of the canvas, as a clipping test.
                    ControlTemplate shifted = control;
                    // Half of the control hangs over the right edge and half over the bottom edge,
                    // whatever its size.
                    shifted.x = dialog.width - control.width / 2;
                    shifted.y = dialog.height - control.height / 2;
                    drawControl(canvas, control, look, zoom);
                    drawControl(canvas, shifted, look, zoom);
                }
            }
            // Strays are counted once after all states are drawn, so a failure gives one line per
            // dialog instead of one per pixel.
            int outside = 0;
            for (int y = 0; y < height + 2 * margin; ++y)
                for (int x = 0; x < pitch; ++x) {
                    const bool inCanvas = x >= margin && x < margin + width && y >= margin && y < margin + height;
                    if (!inCanvas && buffer[y * pitch + x] != kGuard) ++outside;
                }
            EXPECT_EQ(outside, 0) << dialog.caption << " at zoom " << zoom;
        }
    }
}

}  // namespace
