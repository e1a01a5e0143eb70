// Where the show finds its music: "tarn.xm" in the current directory, else the
// installed copy.
#pragma once
#include <string>

std::string findModule(const std::string& name = "tarn.xm");
