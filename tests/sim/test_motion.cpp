#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <type_traits>
#include <vector>

#include "Droplet.h"
#include "FakeHost.h"
#include "Motion.h"
#include "ReferenceMotion.h"
#include "Spray.h"

using namespace Physics;

namespace {

// The radius the spray stores for its draw k (0..79), k * 1e-8 + 3e-7 m as
// the kernel's type computes it.
double SprayRadius(int k) {
    ScriptedSource source;
    source.values = {0, 0, 0, k};
    DropletList list;
    SprayDroplets(list, source);
    return list.Droplets[1].Radius;
}

TDroplet DropletAtRest(double radius, int charges) {
    DropletList list;
    AddDroplet(list, 0, 0, 0, charges * ElementaryCharge, radius);
    return list.Droplets[1];
}

} // namespace

// 0.30 um -> 1, 0.31..0.50 -> 2, 0.51..0.70 -> 3, 0.71..0.90 -> 4, 0.91..1.09 -> 5:
// the stored doubles of 0.30, 0.50, 0.70 and 0.90 um lie just below the
// decimal value and round down.
TEST(PixelRadius, FollowsTheTableForEverySprayedRadius) {
    for (int k = 0; k < 80; ++k) {
        const int hundredths = 30 + k; // radius in 0.01 um
        const int expected = hundredths <= 30   ? 1
                             : hundredths <= 50 ? 2
                             : hundredths <= 70 ? 3
                             : hundredths <= 90 ? 4
                                                : 5;
        EXPECT_EQ(PixelRadius(SprayRadius(k)), expected) << "radius " << hundredths << "e-8 m";
    }
}

TEST(PixelRadius, RoundsHalfwayValuesOfTheStoredDoubleByTheirExactValue) {
    // 0.51 um lies above the half-way point of 2.5 pixels.
    EXPECT_EQ(PixelRadius(0.51e-6), 3);
    EXPECT_EQ(PixelRadius(0.50e-6), 2);
    EXPECT_EQ(PixelRadius(0.30e-6), 1);
}

// Around every half-way point the sprayed radii come near (0.3 um to 1.1 um),
// the stored doubles a few units of the last place either side round as their
// product in extended precision does. In double the product itself rounds
// onto the half for some of them.
TEST(PixelRadius, AgreesWithTheExtendedProductBesideEveryHalf) {
    for (int n = 1; n <= 5; ++n) {
        const double half = (n + 0.5) / 5e6; // the double nearest the radius of n.5 pixels
        double below = half, above = half;
        for (int ulps = 0; ulps <= 4; ++ulps) {
            for (const double r : {below, above}) {
                const long long extended = std::llrint(static_cast<long double>(r) * 5e6L);
                EXPECT_EQ(PixelRadius(r), extended) << r;
            }
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1.0);
        }
    }
}

TEST(ViewMapping, MapsMetresToPixelsAroundTheCentre) {
    EXPECT_EQ(ViewColumn(0), 220);
    EXPECT_EQ(ViewRow(0), 220);
    EXPECT_EQ(ViewColumn(Real(-2.6e-5L)), 90);
    EXPECT_EQ(ViewColumn(Real(2.4e-5L)), 340);
    EXPECT_EQ(ViewRow(Real(1e-5L)), 170); // one scale division up is 50 pixels
    EXPECT_EQ(ViewRow(Real(-8e-6L)), 260);
}

// Without field a droplet falls and reaches the Stokes terminal speed
// m g / (6 pi eta r): about 5.2e-5 m/s for r = 0.7 um.
TEST(Motion, DropletWithoutFieldFallsAtItsTerminalSpeed) {
    TDroplet d = DropletAtRest(0.7e-6, 3);
    const Real dt = Real(2e-8L);    // speed factor 2, one droplet
    for (int i = 0; i < 20000; ++i) // 80 relaxation times
        StepDroplet(d, 0, dt);
    const Real r = d.Radius;
    const Real terminal = DropletMass(r) * Gravity / (StokesFactor * r);
    EXPECT_NEAR(static_cast<double>(terminal), 5.2e-5, 0.05e-5);
    EXPECT_NEAR(static_cast<double>(-d.VY / terminal), 1.0, 1e-9);
    EXPECT_LT(d.Y, 0);
}

// The constants written out to their digits are the products they stand for:
// the drag's factor is 6 pi times the viscosity the students are given, so a
// changed viscosity cannot leave the motion with the old one.
TEST(Physics, WrittenOutFactorsAreTheirProducts) {
    const long double pi = std::acos(-1.0L);
    EXPECT_NEAR(static_cast<double>(StokesFactor / (6 * pi * AirViscosity)), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(FourThirdsPi / (4 * pi / 3)), 1.0, 1e-15);
}

TEST(Motion, SmallHighlyChargedDropletRisesAt95Volts) {
    TDroplet d = DropletAtRest(0.3e-6, 10);
    for (int i = 0; i < 1000; ++i)
        StepDroplet(d, 95, Real(2e-8L));
    EXPECT_GT(d.VY, 0);
    EXPECT_GT(d.Y, 0);
    // Terminal speed (q U / d - m g) / (6 pi eta r).
    const Real r = d.Radius;
    const Real terminal =
        (95 * d.Charge / PlateDistance - DropletMass(r) * Gravity) / (StokesFactor * r);
    EXPECT_NEAR(static_cast<double>(d.VY / terminal), 1.0, 1e-9);
}

TEST(Motion, StepReturnsTheDistanceFromTheLensCentreAndTracksThePixelRow) {
    DropletList list;
    AddDroplet(list, Real(3e-5L), Real(4e-5L), 0, ElementaryCharge, 1e-6);
    TDroplet& d = list.Droplets[1];
    const int before = d.PixY;
    const Real dist = StepDroplet(d, 0, Real(1e-3L)); // a long step: it moves
    EXPECT_NEAR(static_cast<double>(dist), static_cast<double>(std::sqrt(d.X * d.X + d.Y * d.Y)),
                1e-18);
    EXPECT_EQ(d.OldPixY, before);
    EXPECT_EQ(d.PixY, ViewRow(d.Y));
    EXPECT_EQ(d.PixX, ViewColumn(Real(3e-5L)));
}

// At speed 6.0 with 35 or more droplets a pass's time step exceeds the
// relaxation time of the smallest droplets; a single semi-implicit Euler step
// would overshoot with growing amplitude and throw them out of the lens.
class LongTimeSteps : public ::testing::TestWithParam<int> {};

TEST_P(LongTimeSteps, SmallDropletStaysNearItsTerminalSpeed) {
    const int droplets = GetParam();
    const Real dt = 6 * BaseTimeStep * droplets;
    TDroplet d = DropletAtRest(0.3e-6, 1);
    const Real r = d.Radius;
    const Real tau = (DropletMass(r) + MassGuard) / (StokesFactor * r);
    ASSERT_GT(dt, tau) << "the case must exercise a step longer than the relaxation time";
    const Real terminal = -DropletMass(r) * Gravity / (StokesFactor * r);
    for (int i = 0; i < 200; ++i)
        StepDroplet(d, 0, dt);
    EXPECT_NEAR(static_cast<double>(d.VY / terminal), 1.0, 1e-6);
    // Two hundred passes move it a few tenths of a micrometre, well inside the lens.
    EXPECT_LT(std::fabs(static_cast<double>(d.Y)), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(SpeedSix, LongTimeSteps, ::testing::Values(35, 40, 45));

TEST(Motion, OnlyStepsLongerThanTheRelaxationTimeAreSplit) {
    // tau is about 0.97 us for 0.30 um and 12.8 us for 1.09 um.
    EXPECT_EQ(SubSteps(Real(0.3e-6L), Real(2e-8L) * 5), 1);
    EXPECT_EQ(SubSteps(Real(1.09e-6L), Real(6e-8L) * 45), 1);
    EXPECT_GT(SubSteps(Real(0.3e-6L), Real(6e-8L) * 35), 1);
    EXPECT_EQ(SubSteps(0, 1), 1); // no radius, no drag: nothing to split
}

// The step must give the same bits as the equations written out plainly, for
// every droplet the spray makes, while the voltage, the speed and the number
// of droplets (and with them the time step and its sub-steps) change between
// passes as a student changes them.
//
// And it must stay with the motion in long double. Where Real is long double
// that is the same computation, to the last bit. In double each step rounds
// the new position to double: at most a unit in the last place of a position
// inside the lens, ExitRadius * DBL_EPSILON = 9.4e-21 m. The velocity's
// rounding (a relative few DBL_EPSILON, which the drag damps instead of
// adding up) moves a droplet by far less over the few micrometres it travels
// here. So after n steps the position lies within n * ExitRadius *
// DBL_EPSILON of the extended one: 7.5e-18 m after these 800 passes, a
// 27-billionth of a pixel. Measured: 5.8e-19 m at most. The pixel rows agree.
struct StepScheduleCase {
    const char* name;
    Real speed, voltage;
    int count; // droplets the time step is for
    Real laterSpeed, laterVoltage;
    int laterCount;
};
void PrintTo(const StepScheduleCase& c, std::ostream* os) {
    *os << c.name;
}
class StepMatchesTheEquations : public ::testing::TestWithParam<StepScheduleCase> {};

TEST_P(StepMatchesTheEquations, BitForBitAndNearTheExtendedMotion) {
    const StepScheduleCase& c = GetParam();
    DropletList program;
    RandomSource random(7);
    for (int n = 0; n < 9; ++n)
        SprayDroplets(program, random);
    DropletList reference = program;
    std::vector<ExtendedDroplet> extended;
    for (int i = 1; i <= program.DropletCount; ++i)
        extended.emplace_back(program.Droplets[i]);
    const struct {
        Real voltage, dt;
    } phases[] = {{c.voltage, c.speed * BaseTimeStep * c.count},
                  {c.laterVoltage, c.laterSpeed * BaseTimeStep * c.laterCount}};
    const long double drift =
        std::is_same_v<Real, long double> ? 0 : static_cast<long double>(ExitRadius) * DBL_EPSILON;
    int steps = 0;
    for (const auto& phase : phases)
        for (int pass = 0; pass < 400; ++pass) {
            ++steps;
            for (int i = 1; i <= program.DropletCount; ++i) {
                TDroplet& d = program.Droplets[i];
                TDroplet& ref = reference.Droplets[i];
                const Real dist = StepDroplet(d, phase.voltage, phase.dt);
                ReferenceStep(ref, phase.voltage, phase.dt);
                ASSERT_TRUE(SameMotion(d, ref)) << "droplet " << i << ", pass " << pass;
                ASSERT_EQ(dist, std::sqrt(ref.Y * ref.Y + ref.X * ref.X));
                ExtendedDroplet& e = extended[static_cast<size_t>(i - 1)];
                ReferenceStep(e, phase.voltage, phase.dt);
                ASSERT_LE(std::fabs(e.Y - d.Y), steps * drift)
                    << "droplet " << i << ", pass " << pass;
                ASSERT_EQ(d.PixY, e.PixY) << "droplet " << i << ", pass " << pass;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, StepMatchesTheEquations,
    ::testing::Values(StepScheduleCase{"designedThenReversedField", 2, 95, 5, 2, -95, 45},
                      StepScheduleCase{"withoutFieldThenSlowest", 2, 0, 45, Real(0.1L), 95, 5},
                      StepScheduleCase{"subStepsThenFewer", 6, 95, 45, 6, 0, 35},
                      StepScheduleCase{"subStepsThenNone", 6, 500, 45, 2, 500, 5},
                      StepScheduleCase{"speedUpWithTheSameCount", 2, 95, 45, 6, 95, 45}),
    [](const auto& row) { return row.param.name; });
