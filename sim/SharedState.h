#pragma once

#include "Droplet.h"

// The state shared by the window's handlers and the simulation loop. There is
// one instance for the whole program (held by the main window); handlers and
// the loop run on the one user-interface thread, one at a time, so it needs
// no locks. Times in seconds, voltages in volts.
struct SharedState : DropletList {
    bool StopRequested = false;    // the running loop ends after its current pass
    bool Cleared = false;          // droplets were cleared: the next spray starts a new loop
    bool Rising = false;           // the rise stopwatch runs
    bool Falling = false;          // the fall stopwatch runs
    long double RiseTime = 0;      // summed simulated time of the rise phases since the last reset
    long double FallTime = 0;      // summed simulated time of the fall phases since the last reset
    int RiseCount = 0;             // rise phases started since the last reset
    int FallCount = 0;             // fall phases started since the last reset
    int SavedSliderPosition = 405; // voltage slider position saved at the first fall phase
    long double Voltage = 0;       // plate voltage applied by the loop
    long double SpeedFactor = 2;   // simulation speed factor, 0.1 .. 6.0
};
