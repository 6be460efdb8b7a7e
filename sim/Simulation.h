#pragma once

#include <cstdint>

#include "Pace.h"
#include "SharedState.h"

class UniformSource;

// What the simulation loop needs of the window around it: drawing, the
// clock, the frame interval, and showing what the loop changed. The loop
// reads the controls from the shared state and never touches a widget; the
// main window implements this interface, and tests drive the loop call by
// call with a fake.
class LoopHost {
public:
    virtual ~LoopHost() = default;

    // A pass begins (step a), called only while CountsPasses is set: tests
    // and benchmarks count passes here. The window leaves it off; a call in
    // every pass would cost a per cent of a core with five droplets, whose
    // passes come every hundred nanoseconds.
    virtual void PassBegins() {}
    bool CountsPasses = false;
    // The loop moved the voltage slider (SharedState::SliderPosition, a fall
    // without field): the window shows it there, with its voltage, and the
    // measurement notes the phase's voltage.
    virtual void LoopMovedVoltageSlider() = 0;

    // The stopwatch dials, progress 0..1000.
    virtual void SetRiseDialProgress(int progress) = 0;
    virtual void SetFallDialProgress(int progress) = 0;
    // "Sprühen" or "Löschen" reset the stopwatch (ResetStopwatch): the window
    // shows it as after "Reset", and a new measurement begins.
    virtual void StopwatchWasReset() = 0;
    // "Fallen" was disabled at the end of a loop (DropletsGone).
    virtual void ShowFallButton() = 0;

    // The magnifier view.
    virtual void ResetBackground() = 0;
    // Draws the scale lines in black (on) or the lens colour (off), then presents the view.
    virtual void DrawScaleLines(bool on) = 0;
    virtual void DrawDroplet(int cx, int cy, int pixR, double dist) = 0;
    virtual void EraseDroplet(int cx, int cy, int pixR) = 0;
    virtual void PresentView() = 0;

    // A monotonic wall clock in nanoseconds.
    virtual std::int64_t NowNs() = 0;
    // The time between two frames the screen shows of the lens (ns). At the
    // steady pace a call of the loop runs this far ahead of the wall clock.
    virtual std::int64_t FrameIntervalNs() const = 0;
    // Whether the loop keeps the steady pace (tests and benchmarks lift it).
    virtual bool SteadyPace() const = 0;

    // The droplets start moving / stop.
    virtual void LoopEntered() {}
    virtual void LoopLeft() {}
};

// The motion of the droplets, a pass at a time. Each pass, in the steps the
// code names:
//   a-c  the voltage of this pass, from the slider position and the fall mode;
//   d    the dispatch point: the toolkit handles its events (any handler may
//        run here);
//   e    the time step, SpeedFactor * 1e-8 s per droplet;
//   f    every droplet advances by it, and those whose pixel changed are
//        redrawn; the stopwatch dials are fed;
//   g    at most one droplet that has left the lens is removed;
//   h    the running stopwatch adds the time step.
//
// The window calls Run() from the toolkit's event loop. A call runs the e-h
// of the pending pass, then whole passes, and ends at the dispatch point of a
// pass once the pace says so (LoopPacer): so between two calls the toolkit
// runs every handler exactly where step d stands. A handler may change
// anything in the shared state. The slider position, the fall mode and the
// scale lines count from the next pass (a-c of this one is done); the voltage
// a slider handler writes holds for the rest of this pass; the speed factor
// and the droplet list count from step e of this pass; a stopwatch started
// there gets this pass's time step in step h.
//
// The motion ends when the last droplet has left, or when Stop() is called
// ("Löschen", the end of the program); then "Fallen" is disabled.
class SimulationLoop {
public:
    SimulationLoop(SharedState& state, LoopHost& host);

    // Whether the droplets move: a pass waits at its dispatch point.
    bool Running() const { return running_; }
    // Starts the motion: runs a-c of the first pass, which then waits at its
    // dispatch point for the first call.
    void Start();
    // Ends the motion at once, between two calls: the view is presented and
    // "Fallen" disabled. Nothing happens when nothing moves.
    void Stop();
    // One call: the rest of the pending pass, then whole passes until the
    // pace ends the call at a dispatch point, or until the last droplet has
    // left (which ends the motion).
    void Run();
    // When the next call is due, on the host's clock (ns); in the past or now
    // when it is due at once. Meaningful while Running().
    std::int64_t NextCallNs() const { return pacer_.NextCallNs(); }

private:
    void BeginPass(); // a-c
    void EndPass();   // e-h

    SharedState& s_;
    LoopHost& host_;
    LoopPacer pacer_;
    bool running_ = false;
    // The time step follows from the speed factor and the droplet count; it
    // is computed anew only when one of them has changed (-1: not yet).
    int stepCount_ = -1;
    Real stepSpeed_ = 0;
    Real dt_ = 0;
};

// "Sprühen": resets the stopwatch (which enables "Fallen"), adds five droplets
// unless more than SprayLimit are there, and starts the motion when the
// droplets do not move. Sprayed while they move, the new droplets join the
// pending pass, whose time step follows from the new count.
void SprayCommand(SharedState& state, LoopHost& host, SimulationLoop& loop, UniformSource& random);

// "Löschen": shows the bare lens (with the scale lines when they are on),
// removes every droplet (the next one added is numbered 1 again), resets the
// stopwatch and ends the motion, which disables "Fallen" again. The next spray
// starts the motion with five new droplets.
void ClearCommand(SharedState& state, LoopHost& host, SimulationLoop& loop);
