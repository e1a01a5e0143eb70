// The dialog manager driven with synthetic SDL events, without a window: focus
// and tab order, radio groups, Space, Enter, Escape, the close box and mouse
// clicks, and the player's set-up dialog through it.
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "shell/config_dialog.h"
#include "shell/dialog_manager.h"
#include "shell/dialog_player_setup.h"
#include "shell/dialog_template.h"

namespace {

// Builds a key event as SDL would deliver it. The event is zeroed first, so fields not set here
// stay neutral, and `state` is derived from the type so that the two cannot disagree. A nonzero
// `repeat` stands for keyboard auto-repeat.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union with separate structs for motion and for buttons, so the type decides
    // which one receives the coordinates.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

struct Point {
    int x, y;
};

// Gives the point in the dialog's pixels, the same coordinates that mouse events carry. A control
// at x 10 with width 50 gives 35.
Point centreOf(const ModalDialog& dialog, int id) {
    const Rect r = dialog.rectOf(id);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The configuration dialog with its real procedure; the About box and the
// player's set-up, which would open windows, are only counted.
class ConfigDialogInput : public ::testing::Test {
protected:
    // The procedure captures `this` and writes to `commands`. The options are reset between
    // building and starting the dialog, so that each test starts from the defaults whatever the
    // one before it left behind.
    ConfigDialogInput()
        : dialog(configDialogTemplate(),
                 [this](DialogHost& host, const DialogMessage& message) {
                     // The command is logged before the filter below, so tests can see that About
                     // or the MIDAS button was pressed although nothing opens.
                     if (message.kind == DialogMessageKind::Command) commands.push_back(message.controlId);
                     if (message.kind == DialogMessageKind::Command &&
                         (message.controlId == kAboutId || message.controlId == kMidasConfigId))
                         return false;
                     return configDialogProc(host, message);
                 },
                 1) {
        startupOptions = StartupOptions{};
        dialog.start();
    }

    // Sends both halves of a key stroke, because the keys differ in when they act: Enter already
    // on the way down, Space only on release.
    void press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        dialog.handleEvent(keyEvent(SDL_KEYDOWN, key, mod));
        dialog.handleEvent(keyEvent(SDL_KEYUP, key, mod));
    }
    // Aims at the control's centre without looking at its state, so a click on a disabled control
    // is sent as well.
    void click(int id) {
        const Point p = centreOf(dialog, id);
        dialog.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, p.x, p.y));
        dialog.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, p.x, p.y));
    }
    void mouse(Uint32 type, Point p) { dialog.handleEvent(mouseEvent(type, p.x, p.y)); }

    // Declared before the dialog on purpose: members are built in this order and destroyed in
    // reverse, so the list exists for as long as the dialog's procedure can write to it.
    std::vector<int> commands;
    ModalDialog dialog;
};

TEST_F(ConfigDialogInput, TabWalksTheTabOrderAndShiftTabWalksBack) {
    // The radio group is one stop, on its checked button.
    const std::vector<int> order{kOkId,    kCancelId,  kRunFullscreenId, kSaveDebugFileId,
                                 kAboutId, kNoSoundId, kMidasConfigId,   kOkId};
    EXPECT_EQ(dialog.focusedId(), kOkId);
    // Entry 0 is where the focus starts, so the walk checks from entry 1; the last entry is OK
    // again and proves that Tab wraps.
    for (std::size_t i = 1; i < order.size(); ++i) {
        press(SDLK_TAB);
        EXPECT_EQ(dialog.focusedId(), order[i]) << "Tab " << i;
    }
    // The test compares first and then counts down. With 8 entries i starts at 7 and the body sees
    // 6 down to 0, so the unsigned index does not wrap inside it.
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        press(SDLK_TAB, KMOD_LSHIFT);
        EXPECT_EQ(dialog.focusedId(), order[i]) << "Shift+Tab to " << order[i];
    }
    // Moving the focus must not press anything, so the whole walk leaves no command behind.
    EXPECT_TRUE(commands.empty());
}

TEST_F(ConfigDialogInput, TabEntersTheRadioGroupOnItsCheckedButtonFromEitherSide) {
    // Checks the group's second button, so that a Tab which merely went to the first button of the
    // group would fail below.
    click(kRunWindowedId);
    ASSERT_TRUE(dialog.isChecked(kRunWindowedId));
    const struct {
        int from;
        Uint16 mod;
        int lands;
    } steps[] = {{kCancelId, KMOD_NONE, kRunWindowedId},
                 {kRunWindowedId, KMOD_NONE, kSaveDebugFileId},
                 {kSaveDebugFileId, KMOD_LSHIFT, kRunWindowedId},
                 {kRunWindowedId, KMOD_LSHIFT, kCancelId}};
    press(SDLK_TAB, KMOD_LSHIFT);  // from the clicked button back to Cancel
    for (const auto& step : steps) {
        // The steps form a chain, each starting where the last one landed. The ASSERT stops at the
        // first break instead of reporting every step after it.
        ASSERT_EQ(dialog.focusedId(), step.from);
        press(SDLK_TAB, step.mod);
        EXPECT_EQ(dialog.focusedId(), step.lands) << "Tab from " << step.from;
    }
    // A press on the unchecked button, let go elsewhere, leaves the focus
    // there unchecked; Tab still leaves the group in one step.
    const Point fullscreen = centreOf(dialog, kRunFullscreenId);
    mouse(SDL_MOUSEBUTTONDOWN, fullscreen);
    mouse(SDL_MOUSEBUTTONUP, {2, dialog.pixelHeight() - 2});
    ASSERT_EQ(dialog.focusedId(), kRunFullscreenId);
    ASSERT_FALSE(dialog.isChecked(kRunFullscreenId));
    press(SDLK_TAB);
    EXPECT_EQ(dialog.focusedId(), kSaveDebugFileId);
    // The abandoned press moved the focus only; the check is still on the button clicked at the
    // start.
    EXPECT_TRUE(dialog.isChecked(kRunWindowedId));
}

TEST_F(ConfigDialogInput, TabSkipsTheDisabledMidasConfig) {
    // One click does three things that the test relies on: it ticks the box, moves the focus there
    // and disables the MIDAS button.
    click(kNoSoundId);
    EXPECT_FALSE(dialog.isEnabled(kMidasConfigId));
    EXPECT_EQ(dialog.focusedId(), kNoSoundId);
    press(SDLK_TAB);
    EXPECT_EQ(dialog.focusedId(), kOkId);
    // Going back from OK wraps to the end of the order, where the disabled button is skipped in
    // this direction too.
    press(SDLK_TAB, KMOD_RSHIFT);
    EXPECT_EQ(dialog.focusedId(), kNoSoundId);
    click(kMidasConfigId);
    // The click on the disabled button adds nothing, so the list holds just the first click's
    // command.
    EXPECT_EQ(commands, (std::vector<int>{kNoSoundId}));
}

TEST_F(ConfigDialogInput, ArrowKeysMoveAndCheckWithinTheRadioGroup) {
    press(SDLK_DOWN);  // on OK: arrows do nothing
    EXPECT_EQ(dialog.focusedId(), kOkId);
    press(SDLK_TAB);
    press(SDLK_TAB);
    ASSERT_EQ(dialog.focusedId(), kRunFullscreenId);
    const struct {
        SDL_Keycode key;
        // Each step starts from the result of the one before. The last goes left from the first
        // button of the group and so wraps backwards to the second, which is why the dialog ends
        // with the windowed mode chosen.
        int focusedAndChecked;
    } steps[] = {{SDLK_DOWN, kRunWindowedId},
                 {SDLK_DOWN, kRunFullscreenId},  // wraps inside the group
                 {SDLK_RIGHT, kRunWindowedId},
                 {SDLK_UP, kRunFullscreenId},
                 {SDLK_LEFT, kRunWindowedId}};
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(dialog.focusedId(), step.focusedAndChecked);
        EXPECT_TRUE(dialog.isChecked(step.focusedAndChecked));
        // The two states must differ, so exactly one button of the pair is checked after every
        // arrow.
        EXPECT_NE(dialog.isChecked(kRunFullscreenId), dialog.isChecked(kRunWindowedId));
    }
    // Enter on a radio button presses the default button.
    press(SDLK_RETURN);
    EXPECT_TRUE(dialog.finished());
    EXPECT_EQ(dialog.result(), kDialogOk);
    EXPECT_EQ(startupOptions.runWindowed, 1);
}

TEST_F(ConfigDialogInput, EnterUntouchedStartsFullScreenWithSound) {
    // Focus is on OK from the start, so a single key ends the dialog with the defaults.
    press(SDLK_RETURN);
    EXPECT_EQ(dialog.result(), kDialogOk);
    EXPECT_EQ(startupOptions.runWindowed, 0);
    EXPECT_EQ(startupOptions.noSound, 0);
    EXPECT_EQ(startupOptions.saveDebugFile, 0);
}

TEST_F(ConfigDialogInput, TabToTheRadioGroupDownSpaceEnter) {
    for (int i = 0; i < 2; ++i) press(SDLK_TAB);
    ASSERT_EQ(dialog.focusedId(), kRunFullscreenId);
    press(SDLK_DOWN);
    ASSERT_EQ(dialog.focusedId(), kRunWindowedId);
    // The arrow has already checked this button. Space on it must leave it checked, not toggle it
    // as it would a check box.
    press(SDLK_SPACE);
    EXPECT_TRUE(dialog.isChecked(kRunWindowedId));
    EXPECT_FALSE(dialog.isChecked(kRunFullscreenId));
    press(SDLK_KP_ENTER);
    EXPECT_EQ(dialog.result(), kDialogOk);
    EXPECT_EQ(startupOptions.runWindowed, 1);
}

TEST_F(ConfigDialogInput, EnterPressesTheFocusedPushButton) {
    press(SDLK_TAB);
    ASSERT_EQ(dialog.focusedId(), kCancelId);
    // A focused push button takes Enter for itself; had the default button been pressed instead,
    // the result would be kDialogOk.
    press(SDLK_RETURN);
    EXPECT_EQ(dialog.result(), kDialogCancel);
}

TEST_F(ConfigDialogInput, SpaceActsOnReleaseOverTheControlItWentDownOn) {
    for (int i = 0; i < 3; ++i) press(SDLK_TAB);
    ASSERT_EQ(dialog.focusedId(), kSaveDebugFileId);
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    // Between key-down and key-up the box looks pressed but its check has not changed yet.
    EXPECT_TRUE(dialog.isPressed(kSaveDebugFileId));
    EXPECT_FALSE(dialog.isChecked(kSaveDebugFileId));
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1));  // auto-repeat
    dialog.handleEvent(keyEvent(SDL_KEYUP, SDLK_SPACE));
    // Shows that the repeat started no second press: two toggles would have left the box unchecked
    // again.
    EXPECT_TRUE(dialog.isChecked(kSaveDebugFileId));
    // Going down, moving on and letting go elsewhere does nothing.
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    // Moves the focus while Space is still held, so the release arrives at About, which never saw
    // the key go down.
    press(SDLK_TAB);
    dialog.handleEvent(keyEvent(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(dialog.focusedId(), kAboutId);
    EXPECT_EQ(commands, (std::vector<int>{kSaveDebugFileId}));
    press(SDLK_SPACE);
    // A complete stroke on the same button does count, so the broken-off one left nothing behind
    // that blocks it.
    EXPECT_EQ(commands, (std::vector<int>{kSaveDebugFileId, kAboutId}));
    EXPECT_FALSE(dialog.finished());
}

TEST_F(ConfigDialogInput, AHeldEnterPressesOnce) {
    for (int i = 0; i < 4; ++i) press(SDLK_TAB);
    ASSERT_EQ(dialog.focusedId(), kAboutId);
    // Enter acts on key-down, so no release is sent. About does not end the dialog in this
    // fixture, so if the repeats pressed it again, further entries would show in the list.
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1));
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1));
    EXPECT_EQ(commands, (std::vector<int>{kAboutId}));
}

TEST_F(ConfigDialogInput, EscapeAndTheCloseBoxAreCloseRequests) {
    press(SDLK_ESCAPE);
    EXPECT_TRUE(dialog.finished());
    EXPECT_NE(dialog.result(), kDialogOk);

    // A second dialog is needed because the first has ended and ignores further events.
    ModalDialog other(configDialogTemplate(), configDialogProc, 1);
    other.start();
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    other.handleEvent(close);
    EXPECT_TRUE(other.finished());
    EXPECT_EQ(other.result(), kDialogDestroyed);
    EXPECT_NE(other.result(), kDialogOk);
}

// The player set-up a procedure asks for is what the dialog's opener gave,
// and nothing without one.
TEST(DialogActions, ThePlayerSetUpIsTheOpenersAction) {
    int setUps = 0;
    // Both dialogs share this procedure and differ only in the last constructor argument. The
    // request is made during start(), so no event has to be sent.
    const DialogProcedure askOnStart = [](DialogHost& host, const DialogMessage& message) {
        if (message.kind == DialogMessageKind::Initialise) host.configurePlayer();
        return true;
    };
    ModalDialog with(configDialogTemplate(), askOnStart, 1, [&setUps] { ++setUps; });
    with.start();
    EXPECT_EQ(setUps, 1);
    ModalDialog without(configDialogTemplate(), askOnStart, 1);
    without.start();
    // Still 1: without an action from the opener the request passes without effect.
    EXPECT_EQ(setUps, 1);
}

TEST_F(ConfigDialogInput, MouseClickNeedsPressAndReleaseOnTheSameControl) {
    const Point cancel = centreOf(dialog, kCancelId);
    const Point ok = centreOf(dialog, kOkId);
    const Point outside{2, dialog.pixelHeight() - 2};

    // Down on Cancel, out of it, released outside: nothing.
    mouse(SDL_MOUSEBUTTONDOWN, cancel);
    EXPECT_TRUE(dialog.isPressed(kCancelId));
    // The focus moves on the press itself, before it is known whether the click will be completed.
    EXPECT_EQ(dialog.focusedId(), kCancelId);
    mouse(SDL_MOUSEMOTION, outside);
    // Leaving the control takes back the pressed look while the button is still held, so the user
    // can see that letting go here does nothing.
    EXPECT_FALSE(dialog.isPressed(kCancelId));
    mouse(SDL_MOUSEBUTTONUP, outside);
    // Down on Cancel, released over OK: nothing either.
    mouse(SDL_MOUSEBUTTONDOWN, cancel);
    mouse(SDL_MOUSEBUTTONUP, ok);
    // Down outside, released on Cancel: nothing.
    mouse(SDL_MOUSEBUTTONDOWN, outside);
    mouse(SDL_MOUSEBUTTONUP, cancel);
    // The right button clicks nothing.
    dialog.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, cancel.x, cancel.y, SDL_BUTTON_RIGHT));
    dialog.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, cancel.x, cancel.y, SDL_BUTTON_RIGHT));
    // Checked once for the four attempts above, since any command among them would still be in the
    // list.
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(dialog.finished());

    // Out and back in before the release still clicks.
    mouse(SDL_MOUSEBUTTONDOWN, cancel);
    mouse(SDL_MOUSEMOTION, outside);
    mouse(SDL_MOUSEMOTION, cancel);
    // The press is remembered while the pointer is away, and coming back restores the pressed
    // look.
    EXPECT_TRUE(dialog.isPressed(kCancelId));
    mouse(SDL_MOUSEBUTTONUP, cancel);
    EXPECT_EQ(commands, (std::vector<int>{kCancelId}));
    EXPECT_EQ(dialog.result(), kDialogCancel);
}

TEST_F(ConfigDialogInput, MouseTogglesBoxesAndRadiosAndOkReadsThem) {
    click(kRunWindowedId);
    click(kNoSoundId);
    // Three clicks switch the box on, off and on again, so the value 1 read at the end also proves
    // that the second click cleared it.
    click(kSaveDebugFileId);
    click(kSaveDebugFileId);
    click(kSaveDebugFileId);
    // Clicks on the group boxes' captions land on no control.
    const Rect video = dialog.rectOf(kRunFullscreenId);
    mouse(SDL_MOUSEBUTTONDOWN, {video.x, 4});
    mouse(SDL_MOUSEBUTTONUP, {video.x, 4});
    click(kOkId);
    EXPECT_EQ(dialog.result(), kDialogOk);
    EXPECT_EQ(startupOptions.runWindowed, 1);
    EXPECT_EQ(startupOptions.noSound, 1);
    EXPECT_EQ(startupOptions.saveDebugFile, 1);
}

TEST_F(ConfigDialogInput, NothingHappensAfterTheDialogEnded) {
    press(SDLK_ESCAPE);
    // If they were still handled, this key or the click below would change the result to OK.
    // Escape itself is not logged as a command either.
    press(SDLK_RETURN);
    click(kOkId);
    EXPECT_EQ(dialog.result(), kDialogDestroyed);
    EXPECT_TRUE(commands.empty());
}

// --- the player's set-up --------------------------------------------------------

// The player's set-up dialog at zoom 1, answering through its own procedure.
ModalDialog setupDialog(PlayerSetupDialog& choices) {
    // The procedure holds `choices` by reference, so the caller must keep it alive longer than the
    // dialog. The layout and the dialog must be given the same zoom, here 1.
    return ModalDialog(choices.layout(1),
                       [&choices](DialogHost& host, const DialogMessage& m) { return choices.procedure(host, m); }, 1);
}

TEST(PlayerSetupDialogInput, ShowsTheCurrentChoicesAndOkKeepsTheNewOnes) {
    PlayerSetup setup;  // 48000 Hz, windowed sinc, 100 %, default device
    PlayerSetupDialog choices({"Speakers", "Headphones"}, setup);
    ModalDialog dialog = setupDialog(choices);
    dialog.start();
    // The ids count up from the first in each group. The default device comes first and the named
    // ones follow, so "Speakers" is at +1 and "Headphones" at +2.
    EXPECT_TRUE(dialog.isChecked(kFirstDeviceId));
    EXPECT_TRUE(dialog.isChecked(kRate48000Id));
    EXPECT_TRUE(dialog.isChecked(kFirstInterpolationId + 3));
    EXPECT_TRUE(dialog.isChecked(kFirstSeparationId + 2));
    EXPECT_EQ(dialog.focusedId(), kSetupOkId);

    // Picks "Headphones", 44100 Hz, 2 taps and separation 0, each different from the value at the
    // start, so that every field is seen to change.
    for (const int id : {kFirstDeviceId + 2, kRate44100Id, kFirstInterpolationId + 1, kFirstSeparationId}) {
        const Point p = centreOf(dialog, id);
        dialog.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, p.x, p.y));
        dialog.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, p.x, p.y));
    }
    // Each group keeps one check.
    EXPECT_FALSE(dialog.isChecked(kFirstDeviceId));
    EXPECT_FALSE(dialog.isChecked(kRate48000Id));
    EXPECT_FALSE(dialog.isChecked(kFirstInterpolationId + 3));
    EXPECT_EQ(setup.mixRate, 48000);  // nothing written before OK
    // The last click left the focus on a radio button, where Enter presses the default button.
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    // This dialog ends with the id of the button, not with kDialogOk as the configuration dialog
    // does.
    EXPECT_EQ(dialog.result(), kSetupOkId);
    EXPECT_EQ(setup.device, "Headphones");
    EXPECT_EQ(setup.mixRate, 44100);
    EXPECT_EQ(setup.interpolationTaps, 2);
    EXPECT_EQ(setup.stereoSeparation, 0);
}

TEST(PlayerSetupDialogInput, EachGroupIsOneTabStopOnItsCheckedButton) {
    PlayerSetup setup;
    // Two settings differ from the defaults, so the walk below shows that Tab goes to the checked
    // button and not to a fixed one.
    setup.mixRate = 44100;
    setup.interpolationTaps = 2;
    PlayerSetupDialog choices({"Speakers", "Headphones"}, setup);
    ModalDialog dialog = setupDialog(choices);
    dialog.start();
    const std::vector<int> order{kSetupOkId,   kSetupCancelId,
                                 kFirstDeviceId,  // the default device
                                 kRate44100Id, kFirstInterpolationId + 1,
                                 kFirstSeparationId + 2,  // 100 %
                                 kSetupOkId};
    for (std::size_t i = 1; i < order.size(); ++i) {
        dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_TAB));
        EXPECT_EQ(dialog.focusedId(), order[i]) << "Tab " << i;
    }
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        // KMOD_SHIFT holds the bits of both shift keys; the configuration dialog's tests send the
        // left and the right one singly.
        dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_TAB, KMOD_SHIFT));
        EXPECT_EQ(dialog.focusedId(), order[i]) << "Shift+Tab to " << order[i];
    }
}

TEST(PlayerSetupDialogInput, CancelAndCloseLeaveTheSetupAlone) {
    for (const bool byEscape : {true, false}) {
        PlayerSetup setup;
        setup.device = "Headphones";
        setup.interpolationTaps = 4;
        PlayerSetupDialog choices({"Speakers", "Headphones"}, setup);
        ModalDialog dialog = setupDialog(choices);
        dialog.start();
        // The saved values have to be found again in the dialog: "Headphones" is the second named
        // device, and 4 taps is the third interpolation choice.
        EXPECT_TRUE(dialog.isChecked(kFirstDeviceId + 2));
        EXPECT_TRUE(dialog.isChecked(kFirstInterpolationId + 2));
        // Change a choice, then leave by Escape or by Tab to Cancel and Enter.
        // Tab lands on the checked device; Down wraps to the default one.
        dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_TAB));
        dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_TAB));
        EXPECT_EQ(dialog.focusedId(), kFirstDeviceId + 2);
        dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_DOWN));
        EXPECT_EQ(dialog.focusedId(), kFirstDeviceId);
        if (byEscape) {
            dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
        } else {
            // The whole device group is one stop, so a single step back reaches Cancel although
            // the focus is on another button than before.
            dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_TAB, KMOD_SHIFT));
            EXPECT_EQ(dialog.focusedId(), kSetupCancelId);
            dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
        }
        // Both ways out give the same result here, while Escape in the configuration dialog gives
        // kDialogDestroyed.
        EXPECT_EQ(dialog.result(), kSetupCancelId);
        EXPECT_EQ(setup.device, "Headphones");
        EXPECT_EQ(setup.interpolationTaps, 4);
    }
}

TEST(PlayerSetupDialogInput, KeepsAMissingDeviceAndListsAtMostSevenNamed) {
    PlayerSetup setup;
    // This name is not among the devices found below, as when a headset is unplugged.
    setup.device = "USB headset";
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) many.push_back("Device " + std::to_string(i));
    many.insert(many.begin(), "");  // a nameless device is left out
    PlayerSetupDialog choices(many, setup);
    // The cap applies to the devices found; the saved one is added after them, hence the one extra
    // entry.
    ASSERT_EQ(choices.devices().size(), static_cast<std::size_t>(kMaxListedDevices + 1));
    EXPECT_EQ(choices.devices().front(), "Device 0");
    EXPECT_EQ(choices.devices().back(), "USB headset");
    ModalDialog dialog = setupDialog(choices);
    dialog.start();
    // Counts past the default device and the kMaxListedDevices found ones to reach the entry for
    // the missing device.
    EXPECT_TRUE(dialog.isChecked(kFirstDeviceId + 1 + kMaxListedDevices));
    dialog.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    // Pressing OK without a change writes the missing device back, so the choice survives until it
    // is plugged in again.
    EXPECT_EQ(setup.device, "USB headset");
}

}  // namespace
