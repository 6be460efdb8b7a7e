#pragma once

// The fixed-seed droplet sets every benchmark uses: the spray of the real
// program (five droplets per "Sprühen") from one seed, so the kernel, the
// loop with a stand-in host and the loop in the real window all move the
// same droplets.
#include "Droplet.h"
#include "Spray.h"

namespace Bench {

constexpr unsigned long long Seed = 7;

// The designed setting the benchmarks move the droplets at: speed factor 2.0
// and 95 V (slider position 405, as at start-up).
constexpr Real DesignedSpeed = 2;
constexpr Real DesignedVoltage = 95;

// `count` droplets (a multiple of 5), as `count / 5` sprays from Seed make them.
inline void SprayFixed(DropletList& list, int count, unsigned long long seed = Seed) {
    RandomSource random(seed);
    list.DropletCount = 0;
    for (int n = 0; n < count; n += DropletsPerSpray)
        SprayDroplets(list, random);
}

} // namespace Bench
