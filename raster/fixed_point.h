// 16.16 fixed point (65536 = 1.0) and the float-to-integer conversions that the
// rasterizers, sprites, particles and transitions share.
//
// Every conversion here is total: a value that is NaN or does not fit 32 bits
// gives INT32_MIN (0x80000000), the "integer indefinite" a processor's own
// conversion produces, so unusable geometry turns into coordinates far outside
// any clip window instead of undefined behaviour.
#pragma once
#include <cmath>
#include <cstdint>

#include "raster/bit_cast.h"

// Double to int32, truncating toward zero; INT32_MIN when out of range or NaN.
inline std::int32_t truncToInt(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
    return static_cast<std::int32_t>(x);
}

inline constexpr double kIntegerSpacingOne = 4503599627370496.0;  // 2^52

// Double to int32, nearest with ties to even; INT32_MIN when out of range or NaN.
// Below 2^52 in magnitude, adding and taking away 2^52 with the sign of x
// leaves the nearest integer in the default rounding mode (the spacing of
// doubles there is 1); larger magnitudes, infinities and NaN stay beyond the
// int32 range. The sign comes in by copysign, not a branch: a rounded
// difference is as often negative as positive.
inline std::int32_t nearestInt(double x) {
    const double shift = std::copysign(kIntegerSpacingOne, x);
    const double r = (x + shift) - shift;
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

// Full 64-bit signed product shifted right arithmetically by 16, low 32 bits kept.
// a + b wrapping around at 2^32, as the 16.16 walks step; never undefined.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t fixMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) * b) >> 16);
}

// (a << 16) / b truncated toward zero, low 32 bits kept. Callers keep the
// quotient within 32 bits; a zero divisor gives 0 instead of a trap.
inline std::int32_t fixDiv(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) * 65536) / b);
}

// x * 65536 rounded to nearest, ties to even.
inline std::int32_t toFixed(float x) { return nearestInt(static_cast<double>(x) * 65536.0); }

// toFixed of a value already known to lie in [0, 32768), such as a position
// inside the clip window: no sign to take and nothing out of range.
inline std::int32_t toFixedNonNegative(float x) {
    const double scaled = static_cast<double>(x) * 65536.0;
    return static_cast<std::int32_t>((scaled + kIntegerSpacingOne) - kIntegerSpacingOne);
}

// toFixed of a value known to lie within +-32768, such as a clipped line's
// end or its slope, without the range tests or a conversion: added to
// 1.5 * 2^36, where doubles lie 2^-16 apart, x is rounded (ties to even) to a
// whole number of 2^-16, which the low 32 bits of the sum hold as 16.16.
// Fewer steps between a line's floats and its first pixel than toFixed's.
inline std::int32_t toFixedWithin(double x) {
    constexpr double kShift = 103079215104.0;  // 1.5 * 2^36
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bitCast<std::uint64_t>(x + kShift)));
}

// x rounded to nearest, ties to even.
inline std::int32_t roundToInt(float x) { return nearestInt(static_cast<double>(x)); }

// The integer row or column at or after a 16.16 value, and the same as 16.16.
inline std::int32_t fixCeil(std::int32_t a) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + 0xFFFFu) >> 16;
}
inline std::int32_t fixCeilFixed(std::int32_t a) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(a) + 0xFFFFu) & 0xFFFF0000u);
}
