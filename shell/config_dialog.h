// The configuration dialog shown before anything else, and the player's own
// set-up that it can open.
#pragma once

// The three start-up options; 0 or 1, all 0 at start, written only when the
// configuration dialog is confirmed.
struct StartupOptions {
    int noSound = 0;
    int runWindowed = 0;
    int saveDebugFile = 0;
};

extern StartupOptions startupOptions;

inline constexpr int kDialogOk = 106;
inline constexpr int kDialogCancel = 107;

// Shows the configuration dialog modally; returns its result (106 for OK).
int showConfigurationDialog();
