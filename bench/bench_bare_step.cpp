// The bare step: the equations of motion alone (the kernel, bench/Kernel.cpp)
// in a process of its own, with no window, no toolkit and no pace. It moves
// the fixed-seed set of --droplets droplets at the designed voltage and speed
// for --passes passes and ends; bench_share takes its processor time from
// outside (wait4) as the least that motion can cost on this machine.
//
//   bench_bare_step --droplets=N --passes=P
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Droplets.h"
#include "Kernel.h"
#include "Motion.h"

int main(int argc, char** argv) {
    int droplets = 0;
    long long passes = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--droplets=", 11) == 0)
            droplets = std::atoi(argv[i] + 11);
        else if (std::strncmp(argv[i], "--passes=", 9) == 0)
            passes = std::atoll(argv[i] + 9);
    }
    if (droplets <= 0 || droplets % DropletsPerSpray != 0 || droplets > MaxDroplets || passes < 0) {
        std::fprintf(stderr, "usage: %s --droplets=N (a multiple of 5) --passes=P\n", argv[0]);
        return 2;
    }
    auto s = std::make_unique<SharedState>();
    Bench::SprayFixed(*s, droplets);
    s->Voltage = Bench::DesignedVoltage;
    const DropletList start = *s;
    const long double dt = Bench::DesignedSpeed * Physics::BaseTimeStep * droplets;
    // The droplets are put back where they were sprayed now and then, as in
    // every kernel run, so that none leaves the lens.
    int marked = 0;
    for (long long p = 1; p <= passes; ++p) {
        marked += Bench::KernelPass(*s, dt);
        if (p % 4096 == 0)
            Bench::Rewind(*s, start);
    }
    // Uses the result, so that no pass can be left out.
    return marked < 0 ? 1 : 0;
}
