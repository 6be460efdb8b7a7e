#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FakeHost.h"
#include "Motion.h"
#include "ReferenceMotion.h"
#include "Spray.h"

using namespace Physics;

namespace {

struct Fixture : ::testing::Test {
    SharedState state;
    FakeHost host;
    RandomSource random{1};

    void SetUp() override { state.Voltage = 95; }

    // Ends the loop after `n` passes (the stop is seen at the end of pass n).
    void StopAfter(int n) {
        host.onPass = [this, n](int pass) {
            if (pass >= n)
                state.StopRequested = true;
        };
    }
    void AddAt(long double x, long double y, double radius = 5e-7, long double vy = 0) {
        AddDroplet(state, x, y, vy, ElementaryCharge, radius);
    }
};

using Spray = Fixture;
using Loop = Fixture;
using Removal = Fixture;
using Clear = Fixture;

} // namespace

struct SprayCountCase {
    int before, after;
};
class SprayCounts : public Fixture, public ::testing::WithParamInterface<SprayCountCase> {};

// With more than 40 droplets a spray adds none, but still enables "Fallen"
// and resets the stopwatch.
TEST_P(SprayCounts, AddsFiveUpToFortyFive) {
    for (int i = 0; i < GetParam().before; ++i)
        AddAt(0, 0);
    state.Cleared = false; // a loop is running (we are inside its dispatch)
    state.RiseTime = 3;
    SprayCommand(state, host, random);
    EXPECT_EQ(state.DropletCount, GetParam().after);
    EXPECT_TRUE(state.FallEnabled);
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(state.RiseTime, 0);
    EXPECT_EQ(host.maxDepth, 0) << "a spray into a running loop starts no second loop";
}

INSTANTIATE_TEST_SUITE_P(Limit, SprayCounts,
                         ::testing::Values(SprayCountCase{1, 6}, SprayCountCase{40, 45},
                                           SprayCountCase{41, 41}, SprayCountCase{45, 45}));

TEST_F(Spray, IntoAnEmptyListStartsTheLoopWhichEndsByItsStop) {
    StopAfter(3);
    SprayCommand(state, host, random);
    EXPECT_EQ(host.maxDepth, 1);
    EXPECT_EQ(host.passes, 3);
    EXPECT_EQ(state.DropletCount, 5);
    EXPECT_FALSE(state.FallEnabled) << "a loop that ends disables \"Fallen\"";
}

TEST_F(Loop, NewDropletIsDrawnOnlyWhenItsRowFirstChanges) {
    AddAt(0, 0, 1.09e-6, -1e-3L); // 2e-11 m per pass: 5000 passes to the next row
    state.SliderPosition = 500;
    int firstDrawPass = 0;
    host.onPass = [&](int pass) {
        if (firstDrawPass == 0 && !host.calls.empty())
            firstDrawPass = pass - 1;
        if (firstDrawPass != 0)
            state.StopRequested = true;
    };
    RunSimulation(state, host);
    ASSERT_GT(firstDrawPass, 4000) << "drawn before its row changed";
    // Until then it moved less than the 0.1 um that changes a row.
    const auto draw =
        std::find_if(host.calls.begin(), host.calls.end(), [](auto& c) { return c.kind == 'D'; });
    EXPECT_EQ(draw->y, 221);
    EXPECT_EQ(draw->r, 5);
    // Erase the old place, draw the new, present; lines are off.
    EXPECT_EQ((draw - 1)->kind, 'E');
    EXPECT_EQ((draw - 1)->y, 220);
    EXPECT_EQ((draw + 1)->kind, 'P');
    EXPECT_EQ(host.Count('L'), 0);
}

TEST_F(Loop, RedrawsTheScaleLinesFirstWhileTheyAreOn) {
    AddAt(0, 0, 1.09e-6, -1e-2L);
    state.SliderPosition = 500;
    state.ScaleLines = true;
    StopAfter(2000);
    RunSimulation(state, host);
    const auto draw =
        std::find_if(host.calls.begin(), host.calls.end(), [](auto& c) { return c.kind == 'D'; });
    ASSERT_NE(draw, host.calls.end());
    EXPECT_EQ((draw - 2)->kind, 'L');
    EXPECT_EQ((draw - 2)->x, 1);
}

struct VoltageCase {
    const char* name;
    bool falling, withField;
    int slider;
    long double voltage;
    int sliderAfter;
};
class PassVoltage : public Fixture, public ::testing::WithParamInterface<VoltageCase> {};

// Rising: 500 - position. Falling with the field reversed: its negation.
// Falling without field: the slider goes to the bottom, 0 V.
TEST_P(PassVoltage, FollowsTheSliderAndTheFallMode) {
    const VoltageCase& c = GetParam();
    AddAt(0, 0);
    state.Falling = c.falling;
    state.Fall = c.withField ? FallMode::WithField : FallMode::WithoutField;
    state.SliderPosition = c.slider;
    StopAfter(1);
    RunSimulation(state, host);
    EXPECT_EQ(state.Voltage, c.voltage);
    EXPECT_EQ(state.SliderPosition, c.sliderAfter);
    EXPECT_EQ(host.sliderChanges, c.sliderAfter != c.slider ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PassVoltage,
    ::testing::Values(VoltageCase{"rising", false, false, 405, 95, 405},
                      VoltageCase{"fallReversed", true, true, 405, -95, 405},
                      VoltageCase{"fallWithoutField", true, false, 405, 0, 500},
                      VoltageCase{"fallWithoutFieldAtBottom", true, false, 500, 0, 500}),
    [](const auto& row) { return row.param.name; });

TEST_F(Loop, RunningStopwatchAddsEachPassTimeStepAndFeedsItsDial) {
    AddAt(0, 0);
    AddAt(1e-6L, 0);
    state.Rising = true;
    state.RiseTime = 12.34L; // on a dial tick: 2.34 s into the turn
    StopAfter(1);
    RunSimulation(state, host);
    EXPECT_EQ(host.riseDial, 234);
    EXPECT_EQ(host.fallDial, -1);
    EXPECT_EQ(state.RiseTime, 12.34L + 2.0L * BaseTimeStep * 2);
    EXPECT_EQ(state.FallTime, 0);
}

// The loop moves every droplet exactly as the equations do, pass by pass,
// while the student turns the voltage, changes the speed (through the
// relaxation time: from single steps to split ones) and sprays into the
// running loop.
TEST_F(Loop, MovesTheDropletsBitForBitAsTheEquationsDo) {
    for (int n = 0; n < 8; ++n)
        SprayDroplets(state, random);
    DropletList reference = state;
    int mismatches = 0, checked = 0;
    // The pass before: its voltage is still in the state, its time step
    // follows from the speed and the count it ran with.
    const auto followPreviousPass = [&] {
        const long double dt = state.SpeedFactor * BaseTimeStep * state.DropletCount;
        for (int i = 1; i <= reference.DropletCount; ++i) {
            ReferenceStep(reference.Droplets[i], state.Voltage, dt);
            mismatches += !SameMotion(state.Droplets[i], reference.Droplets[i]);
        }
        ++checked;
    };
    host.onPass = [&](int pass) {
        if (pass > 1)
            followPreviousPass();
        if (pass == 100)
            state.SliderPosition = 0; // 500 V
        if (pass == 200)
            state.SpeedFactor = 6; // 40 droplets: the smallest take sub-steps
        if (pass == 300) {
            SprayDroplets(state, random);
            while (reference.DropletCount < state.DropletCount) {
                ++reference.DropletCount;
                reference.Droplets[reference.DropletCount] = state.Droplets[reference.DropletCount];
            }
        }
        if (pass == 400) {
            state.SliderPosition = 405;
            state.SpeedFactor = 0.1L;
        }
        if (pass >= 500)
            state.StopRequested = true;
    };
    RunSimulation(state, host);
    followPreviousPass();
    ASSERT_EQ(state.DropletCount, 45) << "no droplet may leave in this test";
    EXPECT_EQ(checked, 500);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Loop, DialsAreFedOnlyNearHundredthsOfASecond) {
    AddAt(0, 0);
    state.Falling = true;
    state.Fall = FallMode::WithField;
    state.FallTime = 7.005L; // half-way between two ticks
    StopAfter(1);
    RunSimulation(state, host);
    EXPECT_EQ(host.fallDial, -1);
}

// A droplet leaves in the pass in which its distance from the lens centre
// first exceeds 4.25e-5 m less its radius; only one per pass, the last marked.
TEST_F(Removal, OnePerPassHighestIndexFirst) {
    state.SliderPosition = 500; // 0 V: they fall
    const double r = 5e-7;
    const long double edge = ExitRadius - r;
    AddAt(0, 0, r); // stays
    // Three droplets just inside their limit; the first step takes them out.
    for (int i = 0; i < 3; ++i)
        AddAt(i * 1e-6L, -std::sqrt(edge * edge - (i * 1e-6L) * (i * 1e-6L)) + 1e-12L, r, -1e-3L);
    std::vector<std::vector<long double>> remaining;
    host.onPass = [&](int pass) {
        std::vector<long double> xs;
        for (int i = 1; i <= state.DropletCount; ++i)
            xs.push_back(state.Droplets[i].X);
        remaining.push_back(xs);
        if (pass >= 4)
            state.StopRequested = true;
    };
    RunSimulation(state, host);
    ASSERT_EQ(remaining.size(), 4u);
    EXPECT_EQ(remaining[1], (std::vector<long double>{0, 0, 1e-6L}));
    EXPECT_EQ(remaining[2], (std::vector<long double>{0, 0}));
    EXPECT_EQ(remaining[3], (std::vector<long double>{0}));
    EXPECT_EQ(state.DropletCount, 1);
    // Each removal erases the new and the old place with two extra pixels.
    int wideErases = 0;
    for (const auto& c : host.calls)
        wideErases += c.kind == 'E' && c.r == PixelRadius(r) + 2;
    EXPECT_EQ(wideErases, 6);
}

TEST_F(Removal, LastDropletLeavingEndsTheLoopAndDisablesFallen) {
    state.SliderPosition = 500;
    state.FallEnabled = true;
    const double r = 3e-7;
    AddAt(0, -(ExitRadius - r) + 1e-12L, r, -1e-3L);
    RunSimulation(state, host);
    EXPECT_EQ(state.DropletCount, 0);
    EXPECT_FALSE(state.FallEnabled);
    EXPECT_EQ(host.passes, 1);
    EXPECT_EQ(host.calls.back().kind, 'P') << "the last picture is presented";
}

// "Löschen" removes every droplet: none is left to reappear with the next spray.
TEST_F(Clear, EmptiesTheListAndTheNextSprayStartsALoopWithFive) {
    for (int i = 0; i < 5; ++i)
        AddAt(i * 1e-6L, 0);
    ClearCommand(state, host);
    EXPECT_EQ(state.DropletCount, 0);
    EXPECT_TRUE(state.StopRequested);
    EXPECT_TRUE(state.Cleared);
    EXPECT_EQ(host.resets, 1);
    EXPECT_TRUE(state.FallEnabled) << "with no loop running, the reset leaves \"Fallen\" enabled";
    EXPECT_EQ(host.calls.front().kind, 'R');

    int countInLoop = -1;
    host.onPass = [&](int) {
        countInLoop = state.DropletCount;
        state.StopRequested = true;
    };
    SprayCommand(state, host, random);
    EXPECT_EQ(host.maxDepth, 1);
    EXPECT_EQ(countInLoop, 5);
    EXPECT_EQ(state.Droplets[1].Number, 1) << "numbered from 1 again after the clear";
}

TEST_F(Clear, InsideARunningLoopEndsItAfterAPassThatAdvancesNothing) {
    for (int i = 0; i < 5; ++i)
        AddAt(i * 1e-6L, 0);
    host.readCostNs = 2'000'000; // every clock read finds a dispatch due
    state.ScaleLines = true;
    bool cleared = false;
    host.onDispatch = [&] {
        if (!cleared) {
            cleared = true;
            ClearCommand(state, host);
        }
    };
    RunSimulation(state, host);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(state.DropletCount, 0);
    EXPECT_EQ(host.depth, 0);
    // The bare lens, then the lines again.
    auto reset =
        std::find_if(host.calls.begin(), host.calls.end(), [](auto& c) { return c.kind == 'R'; });
    ASSERT_NE(reset, host.calls.end());
    EXPECT_EQ((reset + 1)->kind, 'P');
    EXPECT_EQ((reset + 2)->kind, 'L');
}

// A spray handled in the same dispatch as a clear, before the running loop
// has seen the stop, starts a second loop inside the first. When it ends, the
// outer pass resumes on an empty list and the outer loop ends too.
TEST_F(Clear, SprayRightAfterItNestsASecondLoop) {
    for (int i = 0; i < 5; ++i)
        AddAt(i * 1e-6L, 0);
    host.readCostNs = 2'000'000;
    int innerPasses = 0;
    bool done = false;
    host.onDispatch = [&] {
        if (done)
            return;
        if (host.depth == 1) {
            ClearCommand(state, host);
            SprayCommand(state, host, random);
        } else if (host.depth == 2 && ++innerPasses == 3) {
            done = true;
            ClearCommand(state, host); // ends the inner loop
        }
    };
    const int passesBefore = host.passes;
    RunSimulation(state, host);
    EXPECT_EQ(host.maxDepth, 2);
    EXPECT_EQ(host.depth, 0);
    EXPECT_EQ(state.DropletCount, 0);
    EXPECT_TRUE(state.StopRequested);
    EXPECT_FALSE(state.FallEnabled);
    EXPECT_GT(host.passes - passesBefore, 3);
}

TEST_F(Clear, NestedLoopWhoseDropletsAllLeaveEndsBothLoops) {
    AddAt(0, 0);
    host.readCostNs = 2'000'000;
    state.SliderPosition = 500;
    bool nested = false;
    host.onDispatch = [&] {
        if (host.depth == 1 && !nested) {
            nested = true;
            ClearCommand(state, host);
            SprayCommand(state, host, random);
        } else if (host.depth == 2) {
            // Push the inner loop's droplets out of the lens.
            for (int i = 1; i <= state.DropletCount; ++i)
                state.Droplets[i].Y = -1e-4L;
        }
    };
    RunSimulation(state, host);
    EXPECT_EQ(host.maxDepth, 2);
    EXPECT_EQ(host.depth, 0);
    EXPECT_EQ(state.DropletCount, 0);
}
