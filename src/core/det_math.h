#pragma once

// The simulation's sine, cosine, arc tangents and hypotenuse. The C library's
// functions give different results in its i386 and x86-64 builds, and on
// x86-64 again with and without fused multiply-add in the processor; these
// use only additions, multiplications, divisions and square roots of doubles,
// which every configuration rounds alike, so a replay plays the same
// everywhere. Each is within one unit in the last place of the exact result,
// sin and cos for every finite double: an angle of any size is first reduced
// exactly by a multiple of pi/2 (from 2^20 on, with as many bits of pi as its
// exponent needs). Infinities and NaN give NaN.
double detSin(double x);
double detCos(double x);
double detAtan(double x);
double detAtan2(double y, double x);
double detHypot(double x, double y);
