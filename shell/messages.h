// The texts of the show's failure messages that more than one place gives,
// each naming the cause and what to do. (Printed with "tarn: " in front.)
#pragma once
#include <string>

// No display to open: names the variables that choose one and the way to
// watch without.
std::string noDisplayMessage(const std::string& reason);
// No sound device to play on: how to watch without sound.
std::string noAudioMessage(const std::string& reason);
