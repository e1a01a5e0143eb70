// The display layer's error object: a message naming the cause, reported to
// the user in a message box when a display exists and on stderr always.
#pragma once
#include <string>

class DynamicError {
public:
    explicit DynamicError(std::string message);

    const std::string& message() const { return message_; }

    // Shows the message on stderr and, when a display can show one, in a
    // message box. (The console log got it when the error was raised.)
    void report() const;

private:
    std::string message_;
};
