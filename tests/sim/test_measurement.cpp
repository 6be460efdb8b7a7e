#include <gtest/gtest.h>

#include <cmath>

#include "FakeHost.h"
#include "Motion.h"
#include "Stopwatch.h"

using namespace Physics;

namespace {

// A droplet the student times, and how.
struct MeasurementCase {
    const char* name;
    double radius; // m
    int charges;
    FallMode fall;
};
void PrintTo(const MeasurementCase& c, std::ostream* os) {
    *os << c.name;
}

class StudentMeasurement : public ::testing::TestWithParam<MeasurementCase> {};

} // namespace

// A student times one droplet through a fall and a rise over one scale
// division, pressing "Fallen", "Steigen" and "Stopp" between two calls of the
// loop, as the droplet passes the lines. The charge computed from the two
// summed times with the Stokes formulas of the information pages, and the
// constants the simulation uses, is the droplet's own n e within the 2 % a
// student's measurement is held to; a fault in the kernel's arithmetic, in
// either number type, that shifts a speed by a few per cent shows here.
// Measured: 0.05 % below n e in both types, as each press comes up to one
// call of the loop (128 passes, 8 us) late.
TEST_P(StudentMeasurement, RecoversTheDropletsCharge) {
    const MeasurementCase& c = GetParam();
    SharedState state;
    FakeHost host;
    SimulationLoop loop{state, host};
    state.Fall = c.fall;
    state.SpeedFactor = SpeedSetting::SpeedFactorAt(SpeedSetting::MaxPosition);

    // The voltage at which the electric force is twice the weight: the
    // droplet rises as fast as it falls without field, or a third as fast as
    // it falls in the reversed field.
    const double pi = std::acos(-1.0);
    const double e = static_cast<double>(ElementaryCharge);
    const double rho = static_cast<double>(OilDensity);
    const double g = static_cast<double>(Gravity);
    const double plates = static_cast<double>(PlateDistance);
    const double eta = static_cast<double>(AirViscosity);
    const double weight = 4.0 / 3.0 * pi * std::pow(c.radius, 3) * rho * g;
    const int volts = static_cast<int>(std::lround(2 * weight * plates / (c.charges * e)));
    ASSERT_TRUE(volts >= 20 && volts <= VoltageSetting::MaxPosition) << volts << " V";
    state.SliderPosition = VoltageSetting::MaxPosition - volts;

    // It starts at rest half a division below the upper line and rises.
    const Real division = Real(1e-5L);
    const Real upper = 0, lower = upper - division;
    AddDroplet(state, 0, upper - division / 2, 0, c.charges * ElementaryCharge, c.radius);
    ResetStopwatch(state);
    enum { RisingToStart, Falling, Rising, Done } stage = RisingToStart;
    host.betweenCalls = [&] {
        const Real y = state.Droplets[1].Y;
        if (stage == RisingToStart && y >= upper) {
            StartFall(state);
            stage = Falling;
        } else if (stage == Falling && y <= lower) {
            StartRise(state);
            stage = Rising;
        } else if (stage == Rising && y >= upper) {
            StopTiming(state);
            stage = Done;
            host.stopWanted = true;
        }
    };
    loop.Start();
    host.Drive(loop);
    ASSERT_EQ(stage, Done);
    ASSERT_EQ(state.DropletCount, 1);

    const double d = static_cast<double>(division);
    const double vFall = d / static_cast<double>(state.FallTime);
    const double vRise = d / static_cast<double>(state.RiseTime);
    const double q = c.fall == FallMode::WithoutField
                         ? 18 * pi * plates * std::sqrt(std::pow(eta, 3) / (2 * rho * g)) *
                               (vRise + vFall) * std::sqrt(vFall) / volts
                         : 4.5 * pi * plates * std::sqrt(std::pow(eta, 3) / (rho * g)) *
                               (vFall + vRise) * std::sqrt(vFall - vRise) / volts;
    const double ne = c.charges * e;
    EXPECT_NEAR(q / ne, 1.0, 0.02) << "q = " << q / e << " e";
    EXPECT_EQ(std::lround(q / e), c.charges);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, StudentMeasurement,
    ::testing::Values(MeasurementCase{"withoutField", 1.0e-6, 6, FallMode::WithoutField},
                      MeasurementCase{"reversedField", 0.8e-6, 3, FallMode::WithField}),
    [](const auto& row) { return row.param.name; });
