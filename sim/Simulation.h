#pragma once

#include <cstdint>

#include "SharedState.h"

class UniformSource;

// What the simulation loop needs of the window around it. The loop never
// touches a widget directly; the main window implements this interface, and
// tests drive the loop pass by pass with a fake.
class LoopHost {
public:
    virtual ~LoopHost() = default;

    // The voltage slider (position 0..500 from the top; voltage = 500 - position).
    virtual int VoltageSliderPosition() const = 0;
    // Sets the slider; its change handler runs when the position really changes.
    virtual void SetVoltageSliderPosition(int position) = 0;
    // "mit Linien" is checked.
    virtual bool LinesChecked() const = 0;
    // "ohne E-Feld" / "mit E-Feld" is checked (exactly one of them is).
    virtual bool WithoutFieldChecked() const = 0;
    virtual bool WithFieldChecked() const = 0;

    // The stopwatch dials, progress 0..1000.
    virtual void SetRiseDialProgress(int progress) = 0;
    virtual void SetFallDialProgress(int progress) = 0;
    // Enables or disables "Fallen".
    virtual void SetFallButtonEnabled(bool enabled) = 0;
    // The stopwatch reset, as a programmatic click of "Reset" (runs whether or
    // not the button is visible or enabled).
    virtual void ClickReset() = 0;

    // The magnifier view.
    virtual void ResetBackground() = 0;
    // Draws the scale lines in black (on) or the lens colour (off), then presents the view.
    virtual void DrawScaleLines(bool on) = 0;
    virtual void DrawDroplet(int cx, int cy, int pixR, double dist) = 0;
    virtual void EraseDroplet(int cx, int cy, int pixR) = 0;
    virtual void PresentView() = 0;

    // A monotonic wall clock in nanoseconds.
    virtual std::int64_t NowNs() = 0;
    // Lets the toolkit dispatch all pending events; any handler may run here.
    virtual void DispatchEvents() = 0;
    // Sleeps until an event arrives or the clock reaches untilNs, dispatching
    // what arrives. May return early.
    virtual void WaitForEvents(std::int64_t untilNs) = 0;
    // Whether the loop keeps the steady pace (tests and benchmarks lift it).
    virtual bool SteadyPace() const = 0;

    // A simulation loop starts / ends (loops nest when a spray follows a clear
    // in one dispatch).
    virtual void LoopEntered() {}
    virtual void LoopLeft() {}
};

// The simulation loop. Each pass reads the voltage and the fall mode, lets the
// toolkit dispatch events, advances every droplet by one time step of
// SpeedFactor * 1e-8 s per droplet, redraws the droplets whose pixel row
// changed, feeds the stopwatch dials, removes at most one droplet that has left
// the lens and adds the time step to the running stopwatch. Returns when a
// stop is requested or the last droplet has left.
void RunSimulation(SharedState& state, LoopHost& host);

// "Sprühen": enables "Fallen", resets the stopwatch, adds five droplets unless
// more than 40 are there, and starts a loop when none runs (the list was empty
// or cleared). Otherwise the handler runs inside a running loop's dispatch, and
// the rest of that pass already advances the new droplets.
void SprayCommand(SharedState& state, LoopHost& host, UniformSource& random);

// "Löschen": shows the bare lens (with the scale lines when they are on),
// removes every droplet (the next one added is numbered 1 again), ends a
// running loop and resets the stopwatch.
void ClearCommand(SharedState& state, LoopHost& host);
