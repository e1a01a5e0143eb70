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
// Every other argument is handled as well: sin and cos reduce |x| < 1.6e6 by
// a 152-bit pi/2 and larger ones by the needed 256 bits of 2/pi; exp rounds
// subnormal results once, at their own spacing; NaN, infinities and zeros
// give what C's functions give.
#pragma once

double showSin(double x);
double showCos(double x);
double showExp(double x);
double showAtan2(double y, double x);
double showAcos(double x);
