#pragma once

#include "Droplet.h"
#include "ExperimentControls.h"

// The state shared by the window's handlers and the simulation loop. There is
// one instance for the whole program (held by the main window); handlers and
// the loop run on the one user-interface thread, one at a time, so it needs
// no locks. Times in seconds, voltages in volts.
//
// The window's controls write what they are set to (the slider positions, the
// fall mode, the scale lines); the loop reads it here and never asks a widget.
// The stopwatch's rules (Stopwatch.h) change its part and say through it what
// the window shows: which buttons, enabled or not, and the plates' colours.
struct SharedState : DropletList {
    // The controls.
    int SliderPosition = VoltageSetting::StartPosition;       // the voltage slider, 0..500
    Real Voltage = VoltageSetting::VoltageAt(SliderPosition); // applied by the loop
    Real SpeedFactor = SpeedSetting::SpeedFactorAt(SpeedSetting::StartPosition);
    FallMode Fall = FallMode::WithoutField; // "ohne E-Feld" / "mit E-Feld"
    bool ScaleLines = false;                // "mit Linien"

    // The stopwatch: at most one of Rising and Falling is true.
    bool Rising = false;  // the rise stopwatch runs
    bool Falling = false; // the fall stopwatch runs
    bool Stopped = false; // "Stopp" ended the timing: the summed times show until "Reset"
    Real RiseTime = 0;    // summed simulated time of the rise phases since the last reset
    Real FallTime = 0;    // summed simulated time of the fall phases since the last reset
    int RiseCount = 0;    // rise phases started since the last reset
    int FallCount = 0;    // fall phases started since the last reset
    int SavedSliderPosition = VoltageSetting::StartPosition; // saved at the first fall phase

    // What the stopwatch's buttons and the plates show.
    bool RiseOffered = false; // "Steigen" shows in the place of "Fallen"
    bool FallEnabled = false; // "Fallen" answers (not before the first spray or reset)
    bool RiseEnabled = true;  // "Steigen" answers
    bool SprayEnabled = true; // "Sprühen" answers (not from the first fall to the reset)
    PlateState Plates = PlateState::FieldOn;
};
