// Telling the user about a failure: the text on stderr, and in a message box
// with an OK button when a display can show one.
#pragma once

void showErrorMessage(const char* caption, const char* text);
// The same box for a fact the user should know (where the log is), without
// the copy on stderr.
void showInformation(const char* caption, const char* text);
