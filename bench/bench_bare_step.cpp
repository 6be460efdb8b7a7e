// The bare step: the equations of motion alone (the kernel, bench/Kernel.cpp)
// in a process of its own, with no window, no toolkit and no drawing. It moves
// the fixed-seed set of --droplets droplets at the designed voltage and speed
// and ends; bench_share takes its processor time from outside (wait4).
//
//   bench_bare_step --droplets=N --passes=P
//       P passes flat out: the least that motion can cost on this machine.
//   bench_bare_step --droplets=N --simulated-seconds=T
//       the same, for as many passes as make T seconds of simulated time.
//   bench_bare_step --droplets=N --paced-seconds=S --frame-ns=F
//       S seconds at the steady pace, sleeping until the simulated time is due
//       whenever it is F ns ahead, as the window's loop does once per frame:
//       what motion costs when it runs in short bursts between sleeps, which
//       on a virtual machine can be a good deal more per pass than flat out.
//
// Either way it prints "passes P", the passes it ran, and on the next line
// "simulated T", the simulated seconds they moved the droplets.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Droplets.h"
#include "Kernel.h"
#include "Launcher.h"
#include "Motion.h"
#include "Pace.h"

namespace {

constexpr long long PassesPerRewind = 4096;
constexpr int PassesPerClockRead = 64;

} // namespace

int main(int argc, char** argv) {
    int droplets = 0;
    long long passes = -1;
    double pacedSeconds = -1;
    double simulatedSeconds = -1;
    long long frameNs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--droplets=", 11) == 0)
            droplets = std::atoi(argv[i] + 11);
        else if (std::strncmp(argv[i], "--passes=", 9) == 0)
            passes = std::atoll(argv[i] + 9);
        else if (std::strncmp(argv[i], "--simulated-seconds=", 20) == 0)
            simulatedSeconds = std::atof(argv[i] + 20);
        else if (std::strncmp(argv[i], "--paced-seconds=", 16) == 0)
            pacedSeconds = std::atof(argv[i] + 16);
        else if (std::strncmp(argv[i], "--frame-ns=", 11) == 0)
            frameNs = std::atoll(argv[i] + 11);
    }
    const bool paced = pacedSeconds > 0 && frameNs > 0;
    if (droplets <= 0 || droplets % DropletsPerSpray != 0 || droplets > MaxDroplets ||
        (passes >= 0) + (simulatedSeconds > 0) + paced != 1) {
        std::fprintf(stderr,
                     "usage: %s --droplets=N (a multiple of 5) --passes=P\n"
                     "       %s --droplets=N --simulated-seconds=T\n"
                     "       %s --droplets=N --paced-seconds=S --frame-ns=F\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    auto s = std::make_unique<SharedState>();
    Bench::SprayFixed(*s, droplets);
    s->Voltage = Bench::DesignedVoltage;
    const DropletList start = *s;
    const Real dt = Bench::DesignedSpeed * Physics::BaseTimeStep * droplets;
    if (simulatedSeconds > 0)
        passes = static_cast<long long>(simulatedSeconds / static_cast<double>(dt) + 0.5);
    // The droplets are put back where they were sprayed now and then, as in
    // every kernel run, so that none leaves the lens.
    int marked = 0;
    long long done = 0;
    const auto pass = [&] {
        marked += Bench::KernelPass(*s, dt);
        if (++done % PassesPerRewind == 0)
            Bench::Rewind(*s, start);
    };
    if (!paced) {
        while (done < passes)
            pass();
    } else {
        // A pass of dt simulated seconds is due dt / (speed * 0.05) s after the one before.
        const Real passNs =
            dt * (Real(1e9) / (Bench::DesignedSpeed * PaceSimulatedSecondsPerSecond));
        const long long begin = Bench::MonotonicNs();
        const long long end = begin + static_cast<long long>(pacedSeconds * 1e9);
        Real dueNs = static_cast<Real>(begin);
        for (long long now = begin; now < end;) {
            for (int k = 0; k < PassesPerClockRead; ++k)
                pass();
            dueNs += PassesPerClockRead * passNs;
            now = Bench::MonotonicNs();
            if (dueNs - static_cast<Real>(now) >= static_cast<Real>(frameNs)) {
                const auto until = static_cast<long long>(dueNs);
                const timespec at{static_cast<time_t>(until / 1'000'000'000),
                                  static_cast<long>(until % 1'000'000'000)};
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
                now = Bench::MonotonicNs();
            }
        }
    }
    std::printf("passes %lld\nsimulated %.9Lg\n", done, dt * static_cast<long double>(done));
    // Uses the result, so that no pass can be left out.
    return marked < 0 ? 1 : 0;
}
