// Message boxes as dialog templates: the error sign, the text wrapped to a
// comfortable width, and an OK button centred below, laid out for the zoom
// they are shown at. They answer their messages as the About box does.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/dialog_template.h"

inline constexpr int kMessageBoxId = 120;
inline constexpr int kMessageTextWidth = 200;  // widest line, in dialog units

// The text broken into lines no wider than maxWidth pixels at the zoom: at its
// line feeds, between words, and inside a word only when it is wider alone.
std::vector<std::string> wrapText(std::string_view text, int maxWidth, int zoom);

DialogTemplate messageBoxTemplate(std::string_view caption, std::string_view text, int zoom);
