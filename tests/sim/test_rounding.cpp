#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Rounding.h"

namespace {

struct RoundCase {
    Real x;
    long long nearest; // halves to the even neighbour
};

// A case written in long double, as the kernel's type holds it.
RoundCase Case(long double x, long long nearest) {
    return {static_cast<Real>(x), nearest};
}

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << static_cast<double>(c.x);
}

class RoundHalfEvenCases : public ::testing::TestWithParam<RoundCase> {};

} // namespace

// The same as the C library's llrint in the default rounding mode, and
// nearest with halves to even, for halves of both signs and parities, the
// values just beside a half, pixel rows far from the centre, and values at
// the edge of what long long holds. In double the two largest halves are not
// representable and are the even integer already.
TEST_P(RoundHalfEvenCases, AgreesWithTheCLibraryAndRoundsHalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.x), std::llrint(c.x));
    EXPECT_EQ(RoundHalfEven(c.x), c.nearest);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundHalfEvenCases,
                         ::testing::Values(Case(0.0L, 0), Case(-0.0L, 0), Case(0.5L, 0),
                                           Case(1.5L, 2), Case(2.5L, 2), Case(3.5L, 4),
                                           Case(-0.5L, 0), Case(-1.5L, -2), Case(-2.5L, -2),
                                           Case(219.5L, 220), Case(-220.5L, -220),
                                           RoundCase{std::nextafter(Real(0.5), Real(0)), 0},
                                           RoundCase{std::nextafter(Real(0.5), Real(1)), 1},
                                           RoundCase{std::nextafter(Real(2.5), Real(3)), 3},
                                           RoundCase{std::nextafter(Real(-2.5), Real(-3)), -3},
                                           Case(0.7L, 1), Case(-212.4999L, -212),
                                           Case(4503599627370496.5L, 4503599627370496),
                                           Case(4611686018427387903.5L, 4611686018427387904),
                                           Case(-9223372036854775808.0L, LLONG_MIN)));

// Beyond long long both give the x87 "integer indefinite".
TEST(RoundHalfEven, AgreesWithTheCLibraryOutOfRange) {
    for (const long double x : {1e30L, -1e30L, 9223372036854775808.0L})
        EXPECT_EQ(RoundHalfEven(static_cast<Real>(x)), std::llrint(static_cast<Real>(x)))
            << static_cast<double>(x);
}
