// Serialises an XmModule into the bytes of an XM file, format version 0x0104.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "music/xm_module.h"

// The whole file. Throws std::invalid_argument naming the first field that an
// XM player could not take (row counts, channel counts, note bytes, envelopes,
// loops outside the sample, too much pattern data).
std::vector<std::uint8_t> writeXm(const XmModule& module);

// Packed cell data of one pattern: every cell in flag form, 0x80 when empty.
std::vector<std::uint8_t> packPattern(const XmPattern& pattern);

// Appends the frames as little-endian 16-bit differences from the previous frame.
void appendDeltaCoded(std::vector<std::uint8_t>& out, std::span<const std::int16_t> frames);
