/*
 * Steps the droplets, numbered from 1, and restores their starting Y and VY between runs of
 * passes.
 */
#include "Kernel.h"

#include "Motion.h"

namespace Bench {

int KernelPass(SharedState& s, Real dt) {
    int marked = 0;
    const int count = s.DropletCount;
    for (int i = 1; i <= count; ++i) {
        TDroplet& d = s.Droplets[i];
        const Real limit = Physics::ExitRadius - d.Radius;
        // A later droplet overwrites an earlier one: with 2 and 4 beyond, 4 is returned.
        if (StepDroplet(d, s.Voltage, dt) > limit)
            marked = i;
    }
    return marked;
}

void Rewind(SharedState& s, const DropletList& start) {
    for (int i = 1; i <= s.DropletCount && i <= start.DropletCount; ++i) {
        s.Droplets[i].Y = start.Droplets[i].Y;
        s.Droplets[i].VY = start.Droplets[i].VY;
    }
}

} // namespace Bench
