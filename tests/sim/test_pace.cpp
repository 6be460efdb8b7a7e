#include <gtest/gtest.h>

#include "FakeHost.h"
#include "Motion.h"
#include "Pace.h"

namespace {

// Runs a loop over `droplets` droplets at the given speed factor until
// `simSeconds` of simulated time have passed; returns the wall time taken on
// the fake clock, whose every read costs readCostNs.
struct PacedRun {
    SharedState state;
    FakeHost host;
    SimulationLoop loop{state, host};
    std::int64_t wallNs = 0;

    PacedRun(int droplets, Real speed, Real simSeconds, std::int64_t readCostNs) {
        for (int i = 0; i < droplets; ++i)
            AddDroplet(state, (i % 20) * Real(1e-6L), 0, 0, 3 * Physics::ElementaryCharge,
                       Real(7e-7L));
        state.SpeedFactor = speed;
        state.Phase = StopwatchPhase::Rising; // the stopwatch sums the simulated time
        host.paced = true;
        host.readCostNs = readCostNs;
        state.SliderPosition = 500;
        host.onPass = [this, simSeconds](int) {
            // Hold the droplets still so none leaves during a long run.
            for (int i = 1; i <= state.DropletCount; ++i)
                state.Droplets[i].Y = state.Droplets[i].VY = 0;
            if (state.RiseTime >= simSeconds)
                host.stopWanted = true;
        };
        const std::int64_t start = host.now;
        loop.Start();
        host.Drive(loop);
        wallNs = host.now - start;
    }
};

} // namespace

struct PaceCase {
    int droplets;
    Real speed;
};

class SteadyPace : public ::testing::TestWithParam<PaceCase> {};

// Simulated time advances speed * 0.05 s per second of wall time, for any
// number of droplets, while the machine is fast enough.
TEST_P(SteadyPace, SimulatedTimeFollowsTheWallClock) {
    const PaceCase& c = GetParam();
    // A fifth of a second of wall time: eight frames.
    const Real simSeconds = Real(0.2L) * c.speed * PaceSimulatedSecondsPerSecond;
    PacedRun run(c.droplets, c.speed, simSeconds, 20);
    const Real expectedWallNs =
        run.state.RiseTime / (c.speed * PaceSimulatedSecondsPerSecond) * Real(1e9);
    // The loop runs ahead of the pace by at most a frame.
    EXPECT_NEAR(static_cast<double>(run.wallNs), static_cast<double>(expectedWallNs),
                static_cast<double>(run.host.frameNs) + 0.01 * static_cast<double>(expectedWallNs));
    // Ahead of the pace the next call waits, about once per frame and never
    // more often.
    EXPECT_GT(run.host.waits, 0);
    EXPECT_LE(run.host.waits, run.wallNs / run.host.frameNs + 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SteadyPace,
                         ::testing::Values(PaceCase{5, Real(0.1L)}, PaceCase{5, 2}, PaceCase{5, 6},
                                           PaceCase{45, Real(0.1L)}, PaceCase{45, 2},
                                           PaceCase{45, 6}));

TEST(Pace, SlowMachineRunsFlatOutWithoutWaiting) {
    // Every clock read costs more than the pace allows for the work between reads.
    PacedRun run(5, 2, Real(0.001L), 100'000);
    EXPECT_EQ(run.host.waits, 0);
    EXPECT_GT(run.host.calls, 1);
}

TEST(Pace, AfterAStallTheLoopDoesNotRaceToCatchUp) {
    SharedState state;
    FakeHost host;
    SimulationLoop loop(state, host);
    AddDroplet(state, 0, 0, 0, Physics::ElementaryCharge, Real(7e-7L));
    host.paced = true;
    host.readCostNs = 10;
    state.Phase = StopwatchPhase::Rising;
    bool stalled = false;
    Real simAtStall = 0;
    std::int64_t wallAtStall = 0;
    host.betweenCalls = [&] {
        if (!stalled && state.RiseTime > Real(0.001L)) {
            stalled = true;
            host.now += 2'000'000'000; // two seconds without a pass
            simAtStall = state.RiseTime;
            wallAtStall = host.now;
        }
    };
    host.onPass = [&](int) {
        state.Droplets[1].Y = state.Droplets[1].VY = 0;
        if (stalled && host.now - wallAtStall > 200'000'000)
            host.stopWanted = true;
    };
    loop.Start();
    host.Drive(loop);
    ASSERT_TRUE(stalled);
    ASSERT_GT(host.waits, 0);
    // Over the 0.2 s after the stall, the loop may run ahead by at most the
    // capped debt, not by the two lost seconds.
    const Real simAfter = state.RiseTime - simAtStall;
    const Real wallAfter = static_cast<Real>(host.now - wallAtStall) / Real(1e9);
    const Real allowed =
        (wallAfter + LoopPacer::MaxDebtNs / Real(1e9)) * 2 * PaceSimulatedSecondsPerSecond;
    EXPECT_LE(simAfter, allowed * Real(1.05L));
}

TEST(Pace, WithoutPaceACallHandsControlBackAboutEveryMillisecond) {
    SharedState state;
    FakeHost host;
    SimulationLoop loop(state, host);
    AddDroplet(state, 0, 0, 0, Physics::ElementaryCharge, Real(7e-7L));
    host.readCostNs = 1000; // 1 us of work between clock reads
    host.onPass = [&](int) {
        state.Droplets[1].Y = state.Droplets[1].VY = 0;
        if (host.now > 1'000'000'000 + 100'000'000)
            host.stopWanted = true;
    };
    loop.Start();
    host.Drive(loop);
    EXPECT_EQ(host.waits, 0);
    EXPECT_NEAR(host.calls, 100, 3); // 100 ms of wall time
}
