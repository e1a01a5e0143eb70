// Until the player's set-up dialog exists, MIDASconfig keeps the defaults.
#include "shell/player_setup.h"

PlayerSetup playerSetup;

int MIDASconfig() { return 1; }
