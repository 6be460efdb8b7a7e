#pragma once

#include <cfloat>
#include <cmath>

// round(x): to the nearest integer, halves to the even one, in long double.
// This is what the x87 unit does when it stores a value as an integer in its
// default rounding mode, and what std::llrint does there through a call into
// the C library; the loop rounds a pixel row in every droplet step, so where
// the x87 unit holds long double the store is issued directly. Values beyond
// the range of long long give the same as std::llrint: the x87 "integer
// indefinite", LLONG_MIN.
inline long long RoundHalfEven(long double x) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
    long long n;
    // fistp pops st(0), which holds x.
    __asm__("fistpll %0" : "=m"(n) : "t"(x) : "st");
    return n;
#else
    return std::llrint(x);
#endif
}
