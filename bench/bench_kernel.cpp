// The kernel: one droplet step of the equations of motion (StepDroplet), a
// whole pass of the kernel over 5 and 45 droplets, and a whole pass of the
// simulation loop (SimulationLoop) around the same droplets with a stand-in
// host that does nothing: the loop's own per-pass cost without any toolkit.
//
// The droplets are the fixed-seed spray of bench/Droplets.h at the designed
// voltage (95 V) and speed (2.0), kept in a heap-allocated SharedState as in
// the program. Every few thousand passes they are put back where they were
// sprayed, so the numbers stay ordinary.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Droplets.h"
#include "Kernel.h"
#include "Motion.h"
#include "SharedState.h"
#include "Simulation.h"

namespace {

std::unique_ptr<SharedState> Sprayed(int count) {
    auto s = std::make_unique<SharedState>();
    Bench::SprayFixed(*s, count);
    s->Voltage = Bench::DesignedVoltage;
    s->SpeedFactor = Bench::DesignedSpeed;
    s->ScaleLines = true; // the costlier case: every redraw draws the lines too
    return s;
}

Real TimeStep(int count) {
    return Bench::DesignedSpeed * Physics::BaseTimeStep * count;
}

// ns per droplet step, cycling through the 45 droplets of the set, at the
// time step of a pass over range(0) droplets (with 45 some droplets' step
// exceeds their relaxation time and is split into sub-steps).
void BM_StepDroplet(benchmark::State& st) {
    auto s = Sprayed(45);
    const DropletList start = *s;
    const Real dt = TimeStep(static_cast<int>(st.range(0)));
    int i = 1;
    long long rounds = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(StepDroplet(s->Droplets[i], s->Voltage, dt));
        if (++i > s->DropletCount) {
            i = 1;
            if (++rounds % 4096 == 0)
                Bench::Rewind(*s, start);
        }
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_StepDroplet)->Arg(5)->Arg(45)->ArgName("dt_of_N");

// One pass of the kernel: every droplet one step (bench/Kernel.cpp).
void BM_KernelPass(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    auto s = Sprayed(n);
    const DropletList start = *s;
    const Real dt = TimeStep(n);
    long long passes = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(Bench::KernelPass(*s, dt));
        if (++passes % 4096 == 0)
            Bench::Rewind(*s, start);
    }
    st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_KernelPass)->Arg(5)->Arg(45)->ArgName("N");

// A host that does nothing but count passes, end the motion after a given
// number and put the droplets back now and then; steady pace off.
class NullHost final : public LoopHost {
public:
    NullHost(SharedState& s, const DropletList& start) : s_(s), start_(start) {
        CountsPasses = true;
    }
    long long passes = 0, stopAfter = 0;
    bool stopWanted = false;

    void PassBegins() override {
        if (++passes >= stopAfter)
            stopWanted = true;
        if (passes % 4096 == 0)
            Bench::Rewind(s_, start_);
    }
    void LoopMovedVoltageSlider() override {}
    void SetRiseDialProgress(int) override {}
    void SetFallDialProgress(int) override {}
    void StopwatchWasReset() override {}
    void ShowFallButton() override {}
    void ResetBackground() override {}
    void DrawScaleLines(bool) override {}
    void DrawDroplet(int, int, int, double) override {}
    void EraseDroplet(int, int, int) override {}
    void PresentView() override {}
    std::int64_t NowNs() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::int64_t FrameIntervalNs() const override { return 0; } // unpaced
    bool SteadyPace() const override { return false; }

private:
    SharedState& s_;
    const DropletList& start_;
};

// One pass of the simulation loop (voltage read, dispatch check, time step, steps,
// redraw checks, dial checks, removal check, stopwatch sums) around the same
// droplets; range(1) = 1 runs the rise stopwatch, whose dial is checked after
// every droplet.
void BM_LoopPass(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    auto s = Sprayed(n);
    const DropletList start = *s;
    NullHost host(*s, start);
    SimulationLoop loop(*s, host);
    constexpr long long Batch = 10000;
    long long total = 0; // a call ends the batch at its next look at the clock
    for (auto _ : st) {
        st.PauseTiming();
        static_cast<DropletList&>(*s) = start;
        s->Phase = st.range(1) != 0 ? StopwatchPhase::Rising : StopwatchPhase::Ready;
        s->RiseTime = 0;
        host.passes = 0;
        host.stopAfter = Batch;
        host.stopWanted = false;
        st.ResumeTiming();
        // Calls as the window's timer makes them, until the batch is done.
        loop.Start();
        while (!host.stopWanted)
            loop.Run();
        loop.Stop();
        total += host.passes;
    }
    st.SetItemsProcessed(total * n);
    st.counters["ns_per_pass"] = benchmark::Counter(
        static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoopPass)
    ->ArgsProduct({{5, 45}, {0, 1}})
    ->ArgNames({"N", "stopwatch"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
