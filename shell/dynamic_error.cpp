// Reporting display-layer failures to the user.
#include "shell/dynamic_error.h"

#include <utility>

#include "shell/console_log.h"
#include "shell/message_box.h"

// Logs the message as soon as the error is constructed; report() shows the stored copy to the user
// later.
DynamicError::DynamicError(std::string message) : message_(std::move(message)) {
    consoleLog("error: %s", message_.c_str());
}

void DynamicError::report() const { showErrorMessage("Error", message_.c_str()); }
