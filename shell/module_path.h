// Where the show finds its music: "tarn.xm" in the current directory, else the
// installed copy.
#pragma once
#include <string>
#include <vector>

// The name itself when that file is in the current directory; else the copy
// installed beside the program (share/tarn/ next to its bin/), else the one
// in the data directory chosen at build time; else the name, so that the
// player's message names the missing file.
std::string findModule(const std::string& name = "tarn.xm");

// The places findModule looks in, in its order.
std::vector<std::string> modulePlaces(const std::string& name = "tarn.xm");
