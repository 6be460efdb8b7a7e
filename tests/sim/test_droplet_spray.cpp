/*
 * Exercises the 1-based droplet list and the spray that adds five droplets to it per call. The
 * list tests build their contents with Fill and check storing, deletion and the limits. The spray
 * tests feed SprayDroplets either scripted draws, so that the mapping to position, charge and
 * radius is exact, or a seeded RandomSource, so that ranges and repeatability show. The last test
 * compares RandomSource itself with the standard library, draw by draw.
 */
#include <gtest/gtest.h>
#include <random>

#include "Droplet.h"
#include "FakeHost.h"
#include "Motion.h"
#include "Spray.h"

namespace {

// Each droplet's X is its zero-based turn times 1e-6, so a test can tell from X which droplet
// moved where.
void Fill(DropletList& list, int n) {
    for (int i = 0; i < n; ++i)
        AddDroplet(list, i * Real(1e-6L), 0, 0, Physics::ElementaryCharge, Real(5e-7L));
}

} // namespace

TEST(DropletList, AddStoresThePixelAndRoundsChargeAndRadiusToDouble) {
    DropletList list;
    AddDroplet(list, Real(-2.6e-5L), Real(7.8e-6L), 0, 3 * Physics::ElementaryCharge,
               Real(1.09e-6L));
    ASSERT_EQ(list.DropletCount, 1);
    const TDroplet& d = list.Droplets[1];
    EXPECT_EQ(d.PixX, 90);
    EXPECT_EQ(d.PixY, 181);
    EXPECT_EQ(d.OldPixX, d.PixX);
    EXPECT_EQ(d.OldPixY, d.PixY);
    // Real may be wider than double, so the expected value is narrowed the same way before the
    // exact comparison.
    EXPECT_EQ(d.Radius, static_cast<double>(Real(1.09e-6L)));
    EXPECT_EQ(d.Charge, static_cast<double>(3 * Physics::ElementaryCharge));
    EXPECT_EQ(d.AY, 0);
}

TEST(DropletList, DeleteKeepsTheOrderOfTheOthers) {
    DropletList list;
    Fill(list, 5);
    DeleteDroplet(list, 2);
    ASSERT_EQ(list.DropletCount, 4);
    // Entry 0 is padding for the 1-based places. With droplet 2 gone, place 2 holds original 3,
    // whose X is (3 - 1) * 1e-6.
    const int expected[] = {0, 1, 3, 4, 5}; // original numbers, 1-based
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(list.Droplets[i].X, (expected[i] - 1) * Real(1e-6L)) << "place " << i;
        EXPECT_EQ(list.Droplets[i].Number, expected[i]) << "place " << i;
    }
    DeleteDroplet(list, 4); // the last one
    EXPECT_EQ(list.DropletCount, 3);
    EXPECT_EQ(list.Droplets[3].X, 3 * Real(1e-6L));
}

TEST(DropletList, IgnoresIndicesOutsideTheListAndAFullList) {
    DropletList list;
    DeleteDroplet(list, 1);
    EXPECT_EQ(list.DropletCount, 0);
    Fill(list, 3);
    DeleteDroplet(list, 0);
    DeleteDroplet(list, 4);
    EXPECT_EQ(list.DropletCount, 3);
    // Three droplets are already in, so the last three of these additions meet a full list and
    // must leave the count alone.
    Fill(list, MaxDroplets);
    EXPECT_EQ(list.DropletCount, MaxDroplets);
}

struct SprayCase {
    const char* name;
    int draw; // every draw returns this (clamped to its range)
    int column, row;
    int charges;
    double radius;
};

class SprayExtremes : public ::testing::TestWithParam<SprayCase> {};

TEST_P(SprayExtremes, MapsTheDrawsToPositionChargeAndRadius) {
    const SprayCase& c = GetParam();
    ScriptedSource source;
    // The single value is cycled to all draws. 1000 is clamped to the top of each range, 25, 79, 9
    // and 79: column 90 + 10 * 25 = 340, row 260 - 79 = 181, 1 + 9 = 10 charges.
    source.values = {c.draw};
    DropletList list;
    SprayDroplets(list, source);
    ASSERT_EQ(list.DropletCount, 5);
    for (int i = 1; i <= 5; ++i) {
        const TDroplet& d = list.Droplets[i];
        EXPECT_EQ(d.PixX, c.column);
        EXPECT_EQ(d.PixY, c.row);
        EXPECT_NEAR(d.Charge / 1.602176462e-19, c.charges, 1e-12);
        EXPECT_EQ(d.Radius, c.radius);
        EXPECT_EQ(d.VY, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, SprayExtremes,
                         ::testing::Values(SprayCase{"lowest", 0, 90, 260, 1, 3e-7},
                                           SprayCase{"highest", 1000, 340, 181, 10, 1.09e-6}),
                         [](const auto& row) { return row.param.name; });

TEST(Spray, DrawsFourIntegersPerDropletInItsOrder) {
    ScriptedSource source;
    DropletList list;
    SprayDroplets(list, source);
    // Swapping the two draws from 80 would go unnoticed here, as their ranges are equal.
    const std::vector<int> one = {26, 80, 10, 80};
    ASSERT_EQ(source.asked.size(), 20u);
    for (size_t i = 0; i < source.asked.size(); ++i)
        EXPECT_EQ(source.asked[i], one[i % 4]);
}

TEST(Spray, SeededGeneratorStaysInsideTheRangesAndRepeats) {
    RandomSource a(7), b(7);
    DropletList first, second;
    for (int n = 0; n < 19; ++n) {
        SprayDroplets(first, a);
        SprayDroplets(second, b);
    }
    ASSERT_EQ(first.DropletCount, 95);
    for (int i = 1; i <= first.DropletCount; ++i) {
        const TDroplet& d = first.Droplets[i];
        EXPECT_TRUE(d.PixX >= 90 && d.PixX <= 340 && (d.PixX - 90) % 10 == 0) << d.PixX;
        EXPECT_TRUE(d.PixY >= 181 && d.PixY <= 260) << d.PixY;
        // The bounds lie just outside 3e-7 and 1.09e-6, so rounding at either end cannot fail the
        // test.
        EXPECT_TRUE(d.Radius > 2.99e-7 && d.Radius < 1.091e-6);
        EXPECT_EQ(d.Y, second.Droplets[i].Y);
        EXPECT_EQ(d.Radius, second.Droplets[i].Radius);
    }
}

// The seeded draws are GCC's library's, which the program used on Linux and
// Windows before: a seed gives the same droplets in every build, the browser's
// (another library) included. Small ranges as the spray asks for them, and
// large ones, where the rejection of the uneven rest matters.
TEST(Spray, SeededDrawsAreTheSameInEveryBuild) {
#if defined(__GLIBCXX__) && __GNUC__ >= 11
    for (const std::uint64_t seed : {0ull, 3ull, 7ull, 20261217ull, ~0ull}) {
        RandomSource ours(seed);
        // Both generators run on through all values of n, so they must also use up equally many
        // engine outputs per draw, rejected ones included; one extra would shift every later draw.
        std::mt19937_64 engine(seed);
        for (const int n : {1, 2, 3, 10, 26, 80, 1000003, 0x40000001, 0x7fffffff}) {
            for (int i = 0; i < 200; ++i) {
                const int expected = std::uniform_int_distribution<int>(0, n - 1)(engine);
                ASSERT_EQ(ours.Below(n), expected)
                    << "seed " << seed << ", n " << n << ", draw " << i;
            }
        }
    }
#else
    GTEST_SKIP() << "GCC's library is the reference";
#endif
}
