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
    SimulationLoop loop{state, host};
    RandomSource random{1};

    void SetUp() override { state.Voltage = 95; }

    // Ends the motion at the first dispatch point after pass `n` has begun.
    void StopAfter(int n) {
        host.onPass = [this, n](int pass) {
            if (pass >= n)
                host.stopWanted = true;
        };
    }
    void AddAt(Real x, Real y, double radius = 5e-7, Real vy = 0) {
        AddDroplet(state, x, y, vy, ElementaryCharge, radius);
    }
    // The droplets there are start moving, and the window's timer calls the loop.
    void Move() {
        loop.Start();
        host.Drive(loop);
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

// A spray while the droplets move adds five, none above 45; it still enables
// "Fallen" and resets the stopwatch.
TEST_P(SprayCounts, WhileDropletsMoveAddsFiveUpToFortyFive) {
    for (int i = 0; i < GetParam().before; ++i)
        AddAt(0, 0);
    loop.Start();
    state.RiseTime = 3;
    SprayCommand(state, host, loop, random);
    EXPECT_EQ(state.DropletCount, GetParam().after);
    EXPECT_TRUE(FallEnabled(state));
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(state.RiseTime, 0);
    EXPECT_EQ(host.entered, 1) << "the motion goes on; it does not start again";
    EXPECT_EQ(host.passes, 1) << "the new droplets join the pending pass";
}

INSTANTIATE_TEST_SUITE_P(Limit, SprayCounts,
                         ::testing::Values(SprayCountCase{1, 6}, SprayCountCase{40, 45},
                                           SprayCountCase{41, 41}, SprayCountCase{45, 45}));

TEST_F(Spray, IntoAnEmptyListStartsTheMotionWhichEndsByItsStop) {
    StopAfter(3);
    SprayCommand(state, host, loop, random);
    EXPECT_TRUE(loop.Running());
    EXPECT_EQ(host.passes, 1) << "a-c of the first pass; it waits at its dispatch point";
    host.Drive(loop);
    EXPECT_FALSE(loop.Running());
    EXPECT_EQ(host.entered, 1);
    EXPECT_EQ(host.left, 1);
    EXPECT_GE(host.passes, 3);
    EXPECT_EQ(state.DropletCount, 5);
    EXPECT_FALSE(FallEnabled(state)) << "the end of the motion disables \"Fallen\"";
    EXPECT_EQ(host.drawn.back().kind, 'P');
}

// A call runs the rest of the pending pass, then whole passes, and ends at a
// dispatch point: every call after the first begins with e, every pass it
// begins is left pending at d.
TEST_F(Loop, ACallEndsAtTheDispatchPointOfAPass) {
    AddAt(0, 0);
    AddAt(Real(1e-6L), 0);
    state.Phase = StopwatchPhase::Rising;
    std::vector<Real> timeAtPass;
    host.onPass = [&](int pass) {
        timeAtPass.push_back(state.RiseTime);
        if (pass >= 2000)
            host.stopWanted = true;
    };
    std::vector<int> passesAtCall;
    host.betweenCalls = [&] { passesAtCall.push_back(host.passes); };
    Move();
    ASSERT_GT(passesAtCall.size(), 3u);
    for (size_t i = 1; i < passesAtCall.size(); ++i)
        EXPECT_GT(passesAtCall[i], passesAtCall[i - 1]);
    // Every pass added its step once: the pending pass is neither lost nor run twice.
    const Real dt = state.SpeedFactor * BaseTimeStep * 2;
    Real sum = 0;
    for (size_t i = 0; i < timeAtPass.size(); ++i) {
        ASSERT_EQ(timeAtPass[i], sum) << "at pass " << i + 1;
        sum += dt;
    }
}

TEST_F(Loop, NewDropletIsDrawnOnlyWhenItsRowFirstChanges) {
    AddAt(0, 0, 1.09e-6, -Real(1e-3L)); // 2e-11 m per pass: 5000 passes to the next row
    state.SliderPosition = 500;
    int firstDrawPass = 0;
    host.onPass = [&](int pass) {
        if (firstDrawPass == 0 && !host.drawn.empty())
            firstDrawPass = pass - 1;
        if (firstDrawPass != 0)
            host.stopWanted = true;
    };
    Move();
    ASSERT_GT(firstDrawPass, 4000) << "drawn before its row changed";
    // Until then it moved less than the 0.1 um that changes a row.
    const auto draw =
        std::find_if(host.drawn.begin(), host.drawn.end(), [](auto& c) { return c.kind == 'D'; });
    EXPECT_EQ(draw->y, 221);
    EXPECT_EQ(draw->r, 5);
    // Erase the old place, draw the new, present; lines are off.
    EXPECT_EQ((draw - 1)->kind, 'E');
    EXPECT_EQ((draw - 1)->y, 220);
    EXPECT_EQ((draw + 1)->kind, 'P');
    EXPECT_EQ(host.Count('L'), 0);
}

TEST_F(Loop, RedrawsTheScaleLinesFirstWhileTheyAreOn) {
    AddAt(0, 0, 1.09e-6, -Real(1e-2L));
    state.SliderPosition = 500;
    state.ScaleLines = true;
    StopAfter(2000);
    Move();
    const auto draw =
        std::find_if(host.drawn.begin(), host.drawn.end(), [](auto& c) { return c.kind == 'D'; });
    ASSERT_NE(draw, host.drawn.end());
    EXPECT_EQ((draw - 2)->kind, 'L');
    EXPECT_EQ((draw - 2)->x, 1);
}

struct VoltageCase {
    const char* name;
    bool falling, withField;
    int slider;
    Real voltage;
    int sliderAfter;
};
class PassVoltage : public Fixture, public ::testing::WithParamInterface<VoltageCase> {};

// Rising: 500 - position. Falling with the field reversed: its negation.
// Falling without field: the slider goes to the bottom, 0 V, every pass.
TEST_P(PassVoltage, FollowsTheSliderAndTheFallMode) {
    const VoltageCase& c = GetParam();
    AddAt(0, 0);
    state.Phase = c.falling ? StopwatchPhase::Falling : StopwatchPhase::Rising;
    state.Fall = c.withField ? FallMode::WithField : FallMode::WithoutField;
    state.SliderPosition = c.slider;
    loop.Start(); // a-c of the first pass
    EXPECT_EQ(state.Voltage, c.voltage);
    EXPECT_EQ(state.SliderPosition, c.sliderAfter);
    EXPECT_EQ(host.sliderChanges, c.sliderAfter != c.slider ? 1 : 0);
    // The student moves the slider up between two calls: without field the
    // next pass pulls it down again.
    state.SliderPosition = c.slider;
    StopAfter(2);
    host.Drive(loop);
    EXPECT_EQ(state.Voltage, c.voltage);
    EXPECT_EQ(state.SliderPosition, c.sliderAfter);
    EXPECT_EQ(host.sliderChanges, c.sliderAfter != c.slider ? 2 : 0);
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
    AddAt(Real(1e-6L), 0);
    state.Phase = StopwatchPhase::Rising;
    state.RiseTime = Real(12.34L); // on a dial tick: 2.34 s into the turn
    Real afterFirstPass = -1;
    int dialAfterFirstPass = -2;
    host.onPass = [&](int pass) {
        if (pass == 2) {
            afterFirstPass = state.RiseTime;
            dialAfterFirstPass = host.riseDial;
            host.stopWanted = true;
        }
    };
    Move();
    EXPECT_EQ(dialAfterFirstPass, 234);
    EXPECT_EQ(host.fallDial, -1);
    EXPECT_EQ(afterFirstPass, Real(12.34L) + 2 * BaseTimeStep * 2);
    EXPECT_EQ(state.FallTime, 0);
}

// The loop moves every droplet exactly as the equations do, pass by pass,
// while the student turns the voltage, changes the speed (through the
// relaxation time: from single steps to split ones), sprays and starts the
// stopwatch between two calls, where every handler runs: the slider counts
// from the next pass, the speed, the new droplets and the stopwatch from step
// e of the pending one. The stopwatch's sum is that of the same passes' steps.
TEST_F(Loop, MovesTheDropletsBitForBitAsTheEquationsDo) {
    for (int n = 0; n < 8; ++n)
        SprayDroplets(state, random);
    DropletList reference = state;
    Real referenceRise = 0;
    bool referenceRising = false;
    int mismatches = 0, checked = 0;
    // The pass before: its voltage is still in the state, its time step
    // follows from the speed and the count it ran with.
    const auto followPreviousPass = [&] {
        const Real dt = state.SpeedFactor * BaseTimeStep * state.DropletCount;
        for (int i = 1; i <= reference.DropletCount; ++i) {
            ReferenceStep(reference.Droplets[i], state.Voltage, dt);
            mismatches += !SameMotion(state.Droplets[i], reference.Droplets[i]);
        }
        if (referenceRising)
            referenceRise += dt;
        ++checked;
    };
    host.onPass = [&](int pass) {
        if (pass > 1)
            followPreviousPass();
        if (pass >= 500)
            host.stopWanted = true;
    };
    Real voltageBefore = 0;
    int changes = 0;
    host.betweenCalls = [&] {
        if (host.passes >= 100 && changes == 0) {
            ++changes;
            voltageBefore = state.Voltage;
            state.SliderPosition = 0; // 500 V from the next pass
        } else if (host.passes >= 200 && changes == 1) {
            ++changes;
            state.SpeedFactor = 6; // 40 droplets: the smallest take sub-steps
            state.Phase = StopwatchPhase::Rising;
            referenceRising = true;
        } else if (host.passes >= 300 && changes == 2) {
            ++changes;
            SprayDroplets(state, random);
            while (reference.DropletCount < state.DropletCount) {
                ++reference.DropletCount;
                reference.Droplets[reference.DropletCount] = state.Droplets[reference.DropletCount];
            }
        } else if (host.passes >= 400 && changes == 3) {
            ++changes;
            state.SliderPosition = 405;
            state.SpeedFactor = Real(0.1L);
        }
    };
    Move();
    ASSERT_EQ(changes, 4);
    EXPECT_EQ(voltageBefore, 95) << "the pending pass keeps the voltage of its a-c";
    ASSERT_EQ(state.DropletCount, 45) << "no droplet may leave in this test";
    EXPECT_EQ(checked, host.passes - 1);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(state.RiseTime, referenceRise);
}

TEST_F(Loop, DialsAreFedOnlyNearHundredthsOfASecond) {
    AddAt(0, 0);
    state.Phase = StopwatchPhase::Falling;
    state.Fall = FallMode::WithField;
    state.FallTime = Real(7.005L); // half-way between two ticks
    StopAfter(1);
    Move();
    EXPECT_EQ(host.fallDial, -1);
}

// A droplet leaves in the pass in which its distance from the lens centre
// first exceeds 4.25e-5 m less its radius; only one per pass, the last marked.
TEST_F(Removal, OnePerPassHighestIndexFirst) {
    state.SliderPosition = 500; // 0 V: they fall
    const double r = 5e-7;
    const Real edge = ExitRadius - r;
    AddAt(0, 0, r); // stays
    // Three droplets just inside their limit; the first step takes them out.
    for (int i = 0; i < 3; ++i)
        AddAt(i * Real(1e-6L),
              -std::sqrt(edge * edge - (i * Real(1e-6L)) * (i * Real(1e-6L))) + Real(1e-12L), r,
              -Real(1e-3L));
    std::vector<std::vector<Real>> remaining;
    host.onPass = [&](int pass) {
        std::vector<Real> xs;
        for (int i = 1; i <= state.DropletCount; ++i)
            xs.push_back(state.Droplets[i].X);
        if (pass <= 4)
            remaining.push_back(xs);
        if (pass >= 4)
            host.stopWanted = true;
    };
    Move();
    ASSERT_EQ(remaining.size(), 4u);
    EXPECT_EQ(remaining[1], (std::vector<Real>{0, 0, Real(1e-6L)}));
    EXPECT_EQ(remaining[2], (std::vector<Real>{0, 0}));
    EXPECT_EQ(remaining[3], (std::vector<Real>{0}));
    EXPECT_EQ(state.DropletCount, 1);
    // Each removal erases the new and the old place with two extra pixels.
    int wideErases = 0;
    for (const auto& c : host.drawn)
        wideErases += c.kind == 'E' && c.r == PixelRadius(r) + 2;
    EXPECT_EQ(wideErases, 6);
}

TEST_F(Removal, LastDropletLeavingEndsTheMotionAndDisablesFallen) {
    state.SliderPosition = 500;
    state.FallAllowed = true;
    const double r = 3e-7;
    AddAt(0, -(ExitRadius - r) + Real(1e-12L), r, -Real(1e-3L));
    Move();
    EXPECT_FALSE(loop.Running());
    EXPECT_EQ(state.DropletCount, 0);
    EXPECT_FALSE(FallEnabled(state));
    EXPECT_EQ(host.passes, 1);
    EXPECT_EQ(host.calls, 1);
    EXPECT_EQ(host.drawn.back().kind, 'P') << "the last picture is presented";
    // The next spray starts the motion again.
    SprayCommand(state, host, loop, random);
    EXPECT_TRUE(loop.Running());
    EXPECT_EQ(host.entered, 2);
}

// "Löschen" removes every droplet: none is left to reappear with the next spray.
TEST_F(Clear, WhileNothingMovesEmptiesTheListAndLeavesFallenEnabled) {
    for (int i = 0; i < 5; ++i)
        AddAt(i * Real(1e-6L), 0);
    ClearCommand(state, host, loop);
    EXPECT_EQ(state.DropletCount, 0);
    EXPECT_EQ(host.resets, 1);
    EXPECT_TRUE(FallEnabled(state)) << "with nothing moving, the reset leaves \"Fallen\" enabled";
    EXPECT_EQ(host.drawn.front().kind, 'R');
    EXPECT_EQ(host.left, 0);

    SprayCommand(state, host, loop, random);
    EXPECT_TRUE(loop.Running());
    EXPECT_EQ(state.DropletCount, 5);
    EXPECT_EQ(state.Droplets[1].Number, 1) << "numbered from 1 again after the clear";
}

// Between two calls, as a student's clicks come: "Löschen" alone ends the
// motion at once; "Löschen" and "Sprühen" in the same dispatch leave five new
// droplets moving.
struct ClearCase {
    const char* name;
    bool sprayAfter;
};
class ClearWhileMoving : public Fixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearWhileMoving, EndsTheMotionOrTheSprayMovesFiveNewOnes) {
    for (int i = 0; i < 5; ++i)
        AddAt(i * Real(1e-6L), 0);
    state.ScaleLines = true;
    bool cleared = false;
    int passesAtClear = 0;
    host.betweenCalls = [&] {
        if (cleared || host.calls < 2)
            return;
        cleared = true;
        passesAtClear = host.passes;
        ClearCommand(state, host, loop);
        if (GetParam().sprayAfter)
            SprayCommand(state, host, loop, random);
    };
    loop.Start();
    host.Drive(loop, 5);
    ASSERT_TRUE(cleared);
    // The bare lens, then the lines again.
    const auto reset =
        std::find_if(host.drawn.begin(), host.drawn.end(), [](auto& c) { return c.kind == 'R'; });
    ASSERT_NE(reset, host.drawn.end());
    EXPECT_EQ((reset + 1)->kind, 'P');
    EXPECT_EQ((reset + 2)->kind, 'L');
    if (GetParam().sprayAfter) {
        EXPECT_TRUE(loop.Running());
        EXPECT_TRUE(FallEnabled(state));
        EXPECT_EQ(state.DropletCount, 5);
        EXPECT_EQ(state.Droplets[1].Number, 1);
        EXPECT_GT(host.passes, passesAtClear) << "the new droplets move";
        EXPECT_NE(state.Droplets[1].Y, 0);
        EXPECT_EQ(host.entered - host.left, 1);
    } else {
        EXPECT_FALSE(loop.Running());
        EXPECT_FALSE(FallEnabled(state)) << "the end of the motion disables \"Fallen\"";
        EXPECT_EQ(state.DropletCount, 0);
        EXPECT_EQ(host.passes, passesAtClear) << "no pass after the clear";
        EXPECT_EQ(host.left, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClearWhileMoving,
                         ::testing::Values(ClearCase{"alone", false}, ClearCase{"thenSpray", true}),
                         [](const auto& row) { return row.param.name; });

// The new droplets of a spray after a clear leave the lens: the motion ends
// once, and "Fallen" is disabled.
TEST_F(Clear, SprayAfterItWhoseDropletsAllLeaveEndsTheMotion) {
    AddAt(0, 0);
    state.SliderPosition = 500;
    bool sprayed = false;
    host.betweenCalls = [&] {
        if (!sprayed) {
            sprayed = true;
            ClearCommand(state, host, loop);
            SprayCommand(state, host, loop, random);
        }
        // Push the droplets out of the lens.
        for (int i = 1; i <= state.DropletCount; ++i)
            state.Droplets[i].Y = -Real(1e-4L);
    };
    Move();
    EXPECT_FALSE(loop.Running());
    EXPECT_EQ(state.DropletCount, 0);
    EXPECT_FALSE(FallEnabled(state));
    EXPECT_EQ(host.entered, 2);
    EXPECT_EQ(host.left, 2);
}
