// The configuration dialog's and the About box's procedures, driven message by
// message through a host that records what they ask for.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "shell/config_dialog.h"
#include "shell/dialog_procedures.h"
#include "shell/dialog_template.h"

namespace {

// Only stores what the procedure asks for. It toggles no box and sends no message by itself, so a
// test has to imitate the controls, as play() does.
class RecordingHost final : public DialogHost {
public:
    bool isChecked(int id) const override {
        // Uses find because operator[] would insert an entry and cannot be called in a const
        // method. A control that was never set reads as unchecked.
        const auto it = checked.find(id);
        return it != checked.end() && it->second;
    }
    void setChecked(int id, bool on) override { checked[id] = on; }
    void enableControl(int id, bool on) override { enabled[id] = on; }
    void endDialog(int value) override {
        ended = true;
        result = value;
    }
    // Sets ended just as endDialog does, but leaves result at 0. The destroyed flag is what tells
    // the two ways of closing apart.
    void destroyDialog() override {
        ended = true;
        destroyed = true;
    }
    void showAboutBox() override { ++aboutBoxes; }
    void configurePlayer() override { ++playerSetups; }

    // A control the procedure has never enabled or disabled counts as enabled, so cases that don't
    // touch No Sound expect true.
    bool enabledOrDefault(int id) const {
        const auto it = enabled.find(id);
        return it == enabled.end() || it->second;
    }

    std::map<int, bool> checked, enabled;
    bool ended = false, destroyed = false;
    int result = 0, aboutBoxes = 0, playerSetups = 0;
};

// What the user does; clicks change automatic controls before the command, as
// the controls themselves do.
enum class Act { Click, CloseRequest, Command };
// The id stays 0 for a close request, which belongs to no control.
struct Step {
    Act act;
    int id = 0;
};

// Initialisation always goes first, so each list of steps starts with full screen checked.
void play(RecordingHost& host, const std::vector<Step>& steps) {
    configDialogProc(host, {DialogMessageKind::Initialise, 0});
    for (const Step& step : steps) {
        if (step.act == Act::CloseRequest) {
            configDialogProc(host, {DialogMessageKind::CloseRequest, 0});
            continue;
        }
        if (step.act == Act::Click) {
            if (step.id == kNoSoundId || step.id == kSaveDebugFileId)
                host.checked[step.id] = !host.checked[step.id];
            // Writes both radio buttons, so exactly one is checked whichever was clicked.
            if (step.id == kRunFullscreenId || step.id == kRunWindowedId) {
                host.checked[kRunFullscreenId] = step.id == kRunFullscreenId;
                host.checked[kRunWindowedId] = step.id == kRunWindowedId;
            }
        }
        // A bare Command step gets here without changing any control, which lets a case put the
        // boxes and the procedure's own state out of step.
        configDialogProc(host, {DialogMessageKind::Command, step.id});
    }
}

struct ConfigCase {
    const char* name;
    std::vector<Step> steps;
    bool ended;
    int result;  // when ended and not destroyed
    bool destroyed;
    StartupOptions options;
    bool midasConfigEnabled;
};

class ConfigDialogProc : public ::testing::TestWithParam<ConfigCase> {
protected:
    // The procedure writes to global options, so each case has to start from cleared ones or it
    // would see what the case before left.
    void SetUp() override { startupOptions = StartupOptions{}; }
};

TEST_P(ConfigDialogProc, EndsAndSetsOptions) {
    const ConfigCase& c = GetParam();
    RecordingHost host;
    play(host, c.steps);
    EXPECT_EQ(host.ended, c.ended);
    EXPECT_EQ(host.destroyed, c.destroyed);
    // The result means something only after endDialog. For a destroyed or still open dialog it is
    // just the host's initial 0.
    if (c.ended && !c.destroyed) {
        EXPECT_EQ(host.result, c.result);
    }
    EXPECT_EQ(startupOptions.noSound, c.options.noSound);
    EXPECT_EQ(startupOptions.runWindowed, c.options.runWindowed);
    EXPECT_EQ(startupOptions.saveDebugFile, c.options.saveDebugFile);
    // Checked in every case, because the button follows the No Sound commands and not the way the
    // dialog ended.
    EXPECT_EQ(host.enabledOrDefault(kMidasConfigId), c.midasConfigEnabled);
}

const Step okClick{Act::Click, kOkId};

// In OkReadsTheBoxesNotTheFlag the bare No Sound command disables the set-up button, yet the box
// stays unchecked, so OK writes noSound = 0 while the button remains disabled.
// NoSoundToggleFollowsEveryClickBeforeOk shows that the flag is already 1 before OK. The lambda at
// the end turns each case name into the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigDialogProc,
    ::testing::Values(
        ConfigCase{"OkUntouchedGivesFullScreenSoundNoLog", {okClick}, true, kDialogOk, false, {0, 0, 0}, true},
        ConfigCase{"WindowedWithLog",
                   {{Act::Click, kRunWindowedId}, {Act::Click, kSaveDebugFileId}, okClick},
                   true, kDialogOk, false, {0, 1, 1}, true},
        ConfigCase{"BackToFullScreen",
                   {{Act::Click, kRunWindowedId}, {Act::Click, kRunFullscreenId}, okClick},
                   true, kDialogOk, false, {0, 0, 0}, true},
        ConfigCase{"NoSoundDisablesMidasConfig",
                   {{Act::Click, kNoSoundId}, okClick}, true, kDialogOk, false, {1, 0, 0}, false},
        ConfigCase{"NoSoundTwiceReenablesMidasConfig",
                   {{Act::Click, kNoSoundId}, {Act::Click, kNoSoundId}, okClick},
                   true, kDialogOk, false, {0, 0, 0}, true},
        ConfigCase{"NoSoundToggleFollowsEveryClickBeforeOk",
                   {{Act::Click, kNoSoundId}}, false, 0, false, {1, 0, 0}, false},
        ConfigCase{"CancelEndsWith107AndKeepsOptions",
                   {{Act::Click, kRunWindowedId}, {Act::Click, kSaveDebugFileId}, {Act::Click, kCancelId}},
                   true, kDialogCancel, false, {0, 0, 0}, true},
        ConfigCase{"CloseRequestDestroysWithoutResult",
                   {{Act::Click, kRunWindowedId}, {Act::CloseRequest}}, true, 0, true, {0, 0, 0}, true},
        // The control id alone decides: unknown ids (the system's own 1 and 2
        // included) and the radio buttons' clicks change nothing.
        ConfigCase{"OtherCommandsDoNothing",
                   {{Act::Command, 1}, {Act::Command, 2}, {Act::Command, kConfigDialogId},
                    {Act::Command, kRunWindowedId}, {Act::Command, 0}},
                   false, 0, false, {0, 0, 0}, true},
        // OK reads the controls as they are shown, not the running flag.
        ConfigCase{"OkReadsTheBoxesNotTheFlag",
                   {{Act::Command, kNoSoundId}, {Act::Command, kSaveDebugFileId}, okClick},
                   true, kDialogOk, false, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigDialogProcedure, InitialisationChecksFullScreenAndLeavesTheFocus) {
    RecordingHost host;
    EXPECT_TRUE(configDialogProc(host, {DialogMessageKind::Initialise, 0}));
    // The host starts with empty maps, so this check can only come from the procedure.
    EXPECT_TRUE(host.isChecked(kRunFullscreenId));
    EXPECT_FALSE(host.isChecked(kRunWindowedId));
    EXPECT_FALSE(host.ended);
}

TEST(ConfigDialogProcedure, OpensAboutBoxAndPlayerSetupAnyNumberOfTimes) {
    RecordingHost host;
    // Three About clicks and one set-up click, mixed, so that each counter has to match its own
    // button and none of them ends the dialog.
    play(host, {{Act::Click, kAboutId}, {Act::Click, kMidasConfigId}, {Act::Click, kAboutId},
                {Act::Click, kAboutId}});
    EXPECT_EQ(host.aboutBoxes, 3);
    EXPECT_EQ(host.playerSetups, 1);
    EXPECT_FALSE(host.ended);
}

// Cancel and OK answer false too, although they end the dialog, and so does the unknown id 42.
// There is no fixture here, so whatever this leaves in the global options is cleared by SetUp
// before each table case.
TEST(ConfigDialogProcedure, EveryMessageButInitialisationAnswersFalse) {
    RecordingHost host;
    for (const int id : {kMidasConfigId, kNoSoundId, kAboutId, kCancelId, kOkId, 42})
        EXPECT_FALSE(configDialogProc(host, {DialogMessageKind::Command, id})) << id;
    EXPECT_FALSE(configDialogProc(host, {DialogMessageKind::CloseRequest, 0}));
}

TEST(AboutDialogProcedure, OkAndCloseRequestEndWithOk) {
    for (const DialogMessage message : {DialogMessage{DialogMessageKind::Command, kOkId},
                                        DialogMessage{DialogMessageKind::CloseRequest, 0}}) {
        // A new host in each pass, so an ending recorded for the first message can't pass for the
        // second.
        RecordingHost host;
        EXPECT_TRUE(aboutDialogProc(host, {DialogMessageKind::Initialise, 0}));
        EXPECT_FALSE(aboutDialogProc(host, message));
        EXPECT_TRUE(host.ended);
        EXPECT_FALSE(host.destroyed);
        // Closing the About box counts as OK and does not destroy it, unlike in the configuration
        // dialog.
        EXPECT_EQ(host.result, kOkId);
    }
    RecordingHost host;
    // Only OK and a close request end this box. The Cancel id is ignored.
    aboutDialogProc(host, {DialogMessageKind::Command, kCancelId});
    EXPECT_FALSE(host.ended);
}

}  // namespace
