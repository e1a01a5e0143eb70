// A small XM module for the capture tests: twenty orders of one 64-row
// pattern, so the song passes position 19, row 58, where the show ends. Fast
// (speed 2 at 250 BPM: a row every 20 ms), with a looped square wave sounding
// on the first row of every pattern.
#pragma once
#include <string>

inline constexpr double kTestModuleRowSeconds = 0.02;

// Writes the module to `path`; returns false if the file cannot be written.
bool writeTestModule(const std::string& path);
