// The song's instrument set: the synthesized voices with their envelopes,
// default volumes and panning, numbered as the patterns use them.
#pragma once
#include <cstdint>
#include <vector>

#include "music/xm_module.h"

namespace instrument {
inline constexpr std::uint8_t kick = 1;
inline constexpr std::uint8_t snare = 2;
inline constexpr std::uint8_t hat = 3;
inline constexpr std::uint8_t crash = 4;
inline constexpr std::uint8_t bass = 5;
inline constexpr std::uint8_t pad = 6;
inline constexpr std::uint8_t lead = 7;
inline constexpr std::uint8_t bell = 8;
inline constexpr std::uint8_t pluck = 9;
inline constexpr std::uint8_t stab = 10;  // bright saws, short and accented
}  // namespace instrument

std::vector<XmInstrument> buildInstruments();
