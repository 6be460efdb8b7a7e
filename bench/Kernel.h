#pragma once

// The kernel: the equations of motion alone, one pass over the droplets as
// step f of the simulation loop runs them (StepDroplet on the shared state's
// droplets with its voltage, the result compared with the exit distance), and
// nothing else: no host call, no redraw check, no dial, no removal. Every
// benchmark measures this same compiled code as the physical limit of the loop.
#include "SharedState.h"

namespace Bench {

// One pass over droplets 1..s.DropletCount with time step dt at s.Voltage;
// returns the last droplet beyond its exit distance (0: none).
int KernelPass(SharedState& s, Real dt);

// Puts the droplets back to the positions and velocities of `start`.
void Rewind(SharedState& s, const DropletList& start);

} // namespace Bench
