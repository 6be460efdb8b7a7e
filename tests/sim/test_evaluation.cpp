#include <gtest/gtest.h>

#include <cmath>

#include "Evaluation.h"
#include "Motion.h"

using namespace Evaluation;

namespace {

struct DropletCase {
    const char* name;
    int variant;
    double radius; // m
    int charges;
    double volts;
};
void PrintTo(const DropletCase& c, std::ostream* os) {
    *os << c.name;
}

class StudentFormulas : public ::testing::TestWithParam<DropletCase> {};

} // namespace

// The closed formulas give back the droplet whose forces balance at the two
// speeds: the speeds come from the force balances of the model (weight from
// DropletMass, drag from StokesFactor, as the kernel has them), not from the
// formulas, so a wrong factor, square root or sign in either variant shows.
TEST_P(StudentFormulas, GiveBackTheDroplet) {
    const DropletCase& c = GetParam();
    const double q = c.charges * double(Physics::ElementaryCharge);
    const double weight = double(DropletMass(c.radius) * Physics::Gravity);
    const double drag = double(Physics::StokesFactor) * c.radius; // per m/s
    const double electric = q * c.volts / double(Physics::PlateDistance);
    const double vRise = (electric - weight) / drag;
    const double vFall = (c.variant == 1 ? weight : weight + electric) / drag;
    const DropletFromSpeeds d = FromSpeeds(c.variant, vRise, vFall, c.volts);
    EXPECT_NEAR(d.radius / c.radius, 1.0, 1e-9);
    EXPECT_NEAR(d.charge / q, 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Variants, StudentFormulas,
                         ::testing::Values(DropletCase{"variant1Small", 1, 0.35e-6, 2, 120},
                                           DropletCase{"variant1Large", 1, 1.05e-6, 9, 450},
                                           DropletCase{"variant2Small", 2, 0.40e-6, 1, 300},
                                           DropletCase{"variant2Large", 2, 0.90e-6, 6, 380}),
                         [](const auto& row) { return row.param.name; });

// A fall in the reversed field no faster than the rise is no droplet.
TEST(StudentFormulasEdges, ReversedFallNotFasterThanRiseGivesNoDroplet) {
    EXPECT_TRUE(std::isnan(FromSpeeds(2, 3e-5, 3e-5, 200).charge));
    EXPECT_TRUE(std::isnan(FromSpeeds(2, 3e-5, 2e-5, 200).radius));
    EXPECT_FALSE(std::isnan(FromSpeeds(1, 3e-5, 2e-5, 200).charge));
}

// Two charges worked by hand: 1.0 and 2.1 (in any unit) from the guess 1 are
// n = 1 and 2, e = 3.1 / 3; the residuals are -/+ 0.1/3, so
// u = sqrt(2 * 2 * (0.1/3)^2) / 3 = 0.2 / 9.
TEST(PooledCharge, TwoChargesByHand) {
    const PooledCharge p = PoolCharges({1.0, 2.1}, 1.0);
    EXPECT_EQ(p.multiples, 3);
    EXPECT_EQ(p.used, 2);
    EXPECT_NEAR(p.charge, 3.1 / 3, 1e-12);
    EXPECT_NEAR(p.uncertainty, 0.2 / 9, 1e-12);
}

// A class's charges, each off by up to 1.5 %, from a first guess 8 % too
// high: the multiples settle on the true ones, e comes within the scatter,
// and a charge below half of e (no multiple) is left out.
TEST(PooledCharge, SettlesOnTheTrueMultiples) {
    const double e = 1.602e-19;
    const int n[] = {1, 2, 3, 3, 4, 5, 6, 7, 8, 10};
    const double off[] = {0.01, -0.015, 0.005, -0.01, 0.0, 0.012, -0.004, 0.008, -0.011, 0.003};
    std::vector<double> charges;
    long sum = 0;
    for (int i = 0; i < 10; ++i) {
        charges.push_back(n[i] * e * (1 + off[i]));
        sum += n[i];
    }
    charges.push_back(0.3 * e);
    const PooledCharge p = PoolCharges(charges, 1.08 * e);
    EXPECT_EQ(p.multiples, sum);
    EXPECT_EQ(p.used, 10);
    EXPECT_NEAR(p.charge / e, 1.0, 0.005);
    EXPECT_GT(p.uncertainty, 0.0);
    EXPECT_LT(p.uncertainty / e, 0.01);
    // Exact multiples leave no scatter.
    EXPECT_DOUBLE_EQ(PoolCharges({e, 2 * e, 4 * e}, e).uncertainty, 0.0);
    EXPECT_TRUE(std::isnan(PoolCharges({0.2 * e}, e).charge));
}
