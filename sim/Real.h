#pragma once

#include <cfloat>

// The kernel's number type: positions, velocities and accelerations, the
// time step and the stopwatch sums, voltage and speed factor.
//
// Where the hardware has the x87 extended type (GCC or Clang on x86-64 and
// i386, long double with a 64-bit significand: Linux and the MinGW build for
// Windows) the kernel computes in it, as it always has. Elsewhere long double
// is either plain double or a 128-bit software float: WebAssembly and ARM64
// have no wider hardware type, and there a droplet step in long double is
// about thirty times slower than in double. There the kernel computes in
// double: the equations of motion lose nothing a student could see (the
// motion tests bound the difference), the pixel radius keeps its table
// (Motion.cpp), and the spray still computes in long double (Spray.h).
//
// Defining QUINDEL_REAL_DOUBLE forces double, so that the tests can run the
// kernel in both types on one machine.
//
// Constants are written Real(1.5e-3L): where Real is long double that is the
// extended value bit for bit, elsewhere that value rounded to double.
#if !defined(QUINDEL_REAL_DOUBLE) && defined(__GNUC__) &&                                          \
    (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define QUINDEL_REAL_X87 1
using Real = long double;
#else
#define QUINDEL_REAL_X87 0
using Real = double;
#endif
