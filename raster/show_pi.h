// The show's π, to ten digits, and nothing else: every angle table and turn
// of the show is derived from this one value, so that it is written once.
#pragma once

inline constexpr double kShowPi = 3.141592654;
