// Telling the user about a failure: the text on stderr, and in a message box
// with an OK button when a display can show one.
#pragma once

void showErrorMessage(const char* caption, const char* text);
