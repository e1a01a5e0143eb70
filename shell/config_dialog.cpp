// Until the dialog exists the show starts as if OK had been pressed with the
// defaults: full screen, sound, no log file.
#include "shell/config_dialog.h"

StartupOptions startupOptions;

int showConfigurationDialog() { return kDialogOk; }
