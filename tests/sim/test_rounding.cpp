#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "Rounding.h"

namespace {

struct RoundCase {
    long double x;
    long long nearest; // halves to the even neighbour
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << static_cast<double>(c.x);
}

class RoundHalfEvenCases : public ::testing::TestWithParam<RoundCase> {};

} // namespace

// The same as the C library's llrint in the default rounding mode, and
// nearest with halves to even, for halves of both signs and parities, the
// values just beside a half, pixel rows far from the centre, and values at
// the edge of what long long holds.
TEST_P(RoundHalfEvenCases, AgreesWithTheCLibraryAndRoundsHalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.x), std::llrint(c.x));
    EXPECT_EQ(RoundHalfEven(c.x), c.nearest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundHalfEvenCases,
    ::testing::Values(RoundCase{0.0L, 0}, RoundCase{-0.0L, 0}, RoundCase{0.5L, 0},
                      RoundCase{1.5L, 2}, RoundCase{2.5L, 2}, RoundCase{3.5L, 4},
                      RoundCase{-0.5L, 0}, RoundCase{-1.5L, -2}, RoundCase{-2.5L, -2},
                      RoundCase{219.5L, 220}, RoundCase{-220.5L, -220},
                      RoundCase{std::nextafter(0.5L, 0.0L), 0},
                      RoundCase{std::nextafter(0.5L, 1.0L), 1},
                      RoundCase{std::nextafter(2.5L, 3.0L), 3},
                      RoundCase{std::nextafter(-2.5L, -3.0L), -3}, RoundCase{0.7L, 1},
                      RoundCase{-212.4999L, -212}, RoundCase{4503599627370496.5L, 4503599627370496},
                      RoundCase{4611686018427387903.5L, 4611686018427387904},
                      RoundCase{-9223372036854775808.0L, LLONG_MIN}));

// Beyond long long both give the x87 "integer indefinite".
TEST(RoundHalfEven, AgreesWithTheCLibraryOutOfRange) {
    for (const long double x : {1e30L, -1e30L, 9223372036854775808.0L})
        EXPECT_EQ(RoundHalfEven(x), std::llrint(x)) << static_cast<double>(x);
}
