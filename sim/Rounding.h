#pragma once

#include <cmath>

#include "Real.h"

// round(x): to the nearest integer, halves to the even one, in the kernel's
// number type. This is what the x87 unit does when it stores a value as an
// integer in its default rounding mode, and what std::llrint does there
// through a call into the C library; the loop rounds a pixel row in every
// droplet step, so where Real is the x87 type the store is issued directly.
// Values beyond the range of long long give the same as std::llrint: on x86
// the "integer indefinite", LLONG_MIN.
inline long long RoundHalfEven(Real x) {
#if QUINDEL_REAL_X87
    long long n;
    // fistp pops st(0), which holds x.
    __asm__("fistpll %0" : "=m"(n) : "t"(x) : "st");
    return n;
#else
    return std::llrint(x);
#endif
}
