// A synthesized sample, ready for an instrument: frames, loop and tuning.
#pragma once
#include <cstdint>
#include <vector>

// Tuning convention: a pitched voice holds whole cycles of P frames for middle
// C, and its relative note is 12 log2(P / 32), so that note byte 49 sounds as
// 8363 / 32 = 261.3 Hz whatever P is. Unpitched voices are made at
// 8363 x 2^(30.25 / 12), about 47994 frames a second, and played on note 49
// (relative note 30, finetune 32: a multiple of 8, which every player honours).
struct Voice {
    std::vector<std::int16_t> frames;
    std::uint32_t loopStart = 0;   // frames
    std::uint32_t loopLength = 0;  // frames; 0 = one-shot
    std::int8_t relativeNote = 0;
    std::int8_t finetune = 0;  // 1/128 semitone
};

inline constexpr int kDrumNote = 49;          // note byte that plays a drum at its own rate
inline constexpr int kDrumRelativeNote = 30;
inline constexpr int kDrumFinetune = 32;
double drumRate();  // frames per second of the drum voices
