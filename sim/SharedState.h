#pragma once

#include "Droplet.h"
#include "ExperimentControls.h"
#include "Stopwatch.h"

// The state shared by the window's handlers and the simulation loop. There is
// one instance for the whole program (held by the main window); handlers and
// the loop run on the one user-interface thread, one at a time, so it needs
// no locks. Times in seconds, voltages in volts.
//
// The window's controls write what they are set to (the slider positions, the
// fall mode, the scale lines); the loop reads it here and never asks a widget.
// The stopwatch's rules (Stopwatch.h) change its part; what the window shows
// of it (which buttons, enabled or not, the plates' colours) follows from it.
struct SharedState : DropletList {
    // The controls.
    int SliderPosition = VoltageSetting::StartPosition;       // the voltage slider, 0..500
    Real Voltage = VoltageSetting::VoltageAt(SliderPosition); // applied by the loop
    Real SpeedFactor = SpeedSetting::SpeedFactorAt(SpeedSetting::StartPosition);
    FallMode Fall = FallMode::WithoutField; // "ohne E-Feld" / "mit E-Feld"
    bool ScaleLines = false;                // "mit Linien"

    // The stopwatch (Stopwatch.h): its phase says which stopwatch runs and,
    // with the two facts below, which buttons show and answer.
    StopwatchPhase Phase = StopwatchPhase::Ready;
    // "Fallen" may answer: from a spray or "Reset" until the droplets are gone.
    bool FallAllowed = false;
    bool StoppedFromFall = false; // "Stopp" came while falling: "Steigen" keeps "Fallen"'s place
    Real RiseTime = 0;            // summed simulated time of the rise phases since the last reset
    Real FallTime = 0;            // summed simulated time of the fall phases since the last reset
    int RiseCount = 0;            // rise phases started since the last reset
    int FallCount = 0;            // fall phases started since the last reset
    int SavedSliderPosition = VoltageSetting::StartPosition; // saved at the first fall phase

    // What the plates show.
    PlateState Plates = PlateState::FieldOn;
};
