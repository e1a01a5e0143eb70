// The configuration dialog's and the About box's answers to their messages.
#include "shell/dialog_procedures.h"

#include "shell/config_dialog.h"
#include "shell/dialog_template.h"

bool configDialogProc(DialogHost& host, const DialogMessage& message) {
    switch (message.kind) {
    case DialogMessageKind::Initialise:
        // The options as they stand: the defaults, or the last show's choices.
        host.setChecked(startupOptions.runWindowed != 0 ? kRunWindowedId : kRunFullscreenId, true);
        host.setChecked(kNoSoundId, startupOptions.noSound != 0);
        host.setChecked(kSaveDebugFileId, startupOptions.saveDebugFile != 0);
        host.enableControl(kMidasConfigId, startupOptions.noSound == 0);
        return true;
    case DialogMessageKind::CloseRequest:
        host.destroyDialog();
        return false;
    case DialogMessageKind::Command:
        break;
    }
    // Commands are told apart by the control alone.
    switch (message.controlId) {
    case kMidasConfigId:
        host.configurePlayer();
        break;
    case kNoSoundId:
        // The box checks itself; the flag follows it click by click.
        startupOptions.noSound = startupOptions.noSound == 0 ? 1 : 0;
        host.enableControl(kMidasConfigId, startupOptions.noSound == 0);
        break;
    case kOkId:
        startupOptions.runWindowed = host.isChecked(kRunWindowedId) ? 1 : 0;
        startupOptions.saveDebugFile = host.isChecked(kSaveDebugFileId) ? 1 : 0;
        startupOptions.noSound = host.isChecked(kNoSoundId) ? 1 : 0;
        host.endDialog(kDialogOk);
        break;
    case kCancelId:
        host.endDialog(kDialogCancel);
        break;
    case kAboutId:
        host.showAboutBox();
        break;
    default:
        break;
    }
    return false;
}

// Both ways out end with kOkId, so the result does not tell closing from OK.
bool aboutDialogProc(DialogHost& host, const DialogMessage& message) {
    switch (message.kind) {
    case DialogMessageKind::Initialise:
        return true;
    case DialogMessageKind::CloseRequest:
        host.endDialog(kOkId);
        return false;
    case DialogMessageKind::Command:
        if (message.controlId == kOkId) host.endDialog(kOkId);
        return false;
    }
    return false;
}
