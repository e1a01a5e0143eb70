// The show's own sin, cos, exp, atan2 and acos: the same bits on every platform.
//
// Each is built from + - * / and sqrt only, which IEEE 754 rounds the same way
// everywhere, so a frame does not depend on the C library it is linked with.
// The result is the exact value rounded to nearest except, perhaps, for about
// one argument in a billion (a fast path is used only where its bounded error
// cannot change the rounding; the double-double fallback errs by about 2^-73
// of the result), and always within 1 ulp. glibc's are not always rounded correctly (errors up to
// 0.52 ulp), so the two differ by one ulp in about 0.1 % of arguments.
//
// Arguments the show passes (recorded over the whole show at 60 fps, start-up
// included; about 17 million calls, 0.13 % of them one ulp from glibc 2.36,
// whose functions are not always correctly rounded):
//   showSin    -15 .. 13547   (scene clocks, table angles, 18 cos a + twist)
//   showCos    -18 .. 4063
//   showExp    -8000 .. 0     (light-blob and map falloffs; 0 below -745.2)
//   showAtan2  y -1400 .. 1390, x -260 .. 259 (tunnel and ray tables, turns)
//   showAcos   -1 .. 1
// Every other argument is handled as well: sin and cos reduce |x| < 32768 by
// a 114-bit pi/1024 (or, near multiples of pi, as the next), |x| < 1.6e6 by
// a 152-bit pi/2 and larger ones by the needed 256 bits of 2/pi; exp rounds
// subnormal results once, at their own spacing; NaN, infinities and zeros
// give what C's functions give.
#pragma once

double showSin(double x);
double showCos(double x);
// out[i] = showSin(in[i]) (showCos) for 0 <= i < n, the same bits. A loop
// of independent sines runs them side by side where a loop that feeds each
// into the next step waits for every one: callers with many gather the
// arguments first. in and out may be the same array, or must not overlap.
void showSinMany(const double* in, double* out, int n);
void showCosMany(const double* in, double* out, int n);
double showExp(double x);
double showAtan2(double y, double x);
double showAcos(double x);

// Arithmetic in the x87 extended format (a 64-bit significand, the long
// double of x86), reproduced in double-double so that a table built in it
// has the same entries on every platform, whatever its own long double is.
// An Extended holds a value with at most 64 significant bits exactly as
// hi + lo, hi being the value rounded to a double. Every function below
// rounds its result once to 64 bits, to nearest with ties to even, as the
// x87 rounds each operation; exponents stay far inside the double range.
struct Extended {
    double hi, lo;
};

// a * b: the exact product rounded to 64 bits.
Extended extendedMultiply(Extended a, double b);
// sqrt(n) for an integer 0 <= n < 2^52, rounded to 64 bits from a value
// within 2^-100 of it (correctly rounded unless sqrt(n) lies that close to a
// midpoint of the 64-bit grid; it equals the x87 square root for every n up
// to 40000, which covers every sum of two squares the ripple tables take).
Extended extendedSqrt(double n);
// sin x for 0 <= x < 8, rounded to 64 bits from a value within about 2^-100
// of it (correctly rounded unless sin x lies that close to a midpoint).
// glibc's sinl is not always correctly rounded: on 410 of the 16384 angles
// of the ripple sine it is one unit in the 64th bit away, which moves no
// entry of that table.
Extended extendedSin(Extended x);
// The value truncated toward zero, for |value| < 2^31.
int extendedTruncate(Extended x);
