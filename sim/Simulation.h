#pragma once

#include <cstdint>

#include "SharedState.h"

class UniformSource;

// What the simulation loop needs of the window around it: drawing, the
// clock, the dispatch of events, and showing what the loop changed. The loop
// reads the controls from the shared state and never touches a widget; the
// main window implements this interface, and tests drive the loop pass by
// pass with a fake.
class LoopHost {
public:
    virtual ~LoopHost() = default;

    // A pass begins (step a), called only while CountsPasses is set: tests
    // and benchmarks count passes here. The window leaves it off; a call in
    // every pass would cost a per cent of a core with five droplets, whose
    // passes come every hundred nanoseconds.
    virtual void PassBegins() {}
    bool CountsPasses = false;
    // The loop moved the voltage slider (SharedState::SliderPosition); the
    // window shows it there, with its voltage.
    virtual void ShowVoltageSlider() = 0;

    // The stopwatch dials, progress 0..1000.
    virtual void SetRiseDialProgress(int progress) = 0;
    virtual void SetFallDialProgress(int progress) = 0;
    // The stopwatch was reset by "Sprühen" or "Löschen": the window shows it
    // as after "Reset".
    virtual void ShowStopwatchReset() = 0;
    // "Fallen" was disabled at the end of a loop (SharedState::FallEnabled).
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
    // Lets the toolkit dispatch all pending events; any handler may run here.
    virtual void DispatchEvents() = 0;
    // Sleeps until an event arrives or the clock reaches untilNs, dispatching
    // what arrives. May return early.
    virtual void WaitForEvents(std::int64_t untilNs) = 0;
    // The time between two frames the screen shows of the lens (ns). A loop
    // at the steady pace runs ahead by this much, then waits: it wakes once
    // per frame, and the host paints a frame as the wait begins.
    virtual std::int64_t FrameIntervalNs() const = 0;
    // Whether the loop keeps the steady pace (tests and benchmarks lift it).
    virtual bool SteadyPace() const = 0;

    // A simulation loop starts / ends (loops nest when a spray follows a clear
    // in one dispatch).
    virtual void LoopEntered() {}
    virtual void LoopLeft() {}
};

// The simulation loop. Each pass, in the steps the code names:
//   a-c  the voltage of this pass, from the slider position and the fall mode;
//   d    the window dispatches its events (any handler may run here);
//   e    the time step, SpeedFactor * 1e-8 s per droplet;
//   f    every droplet advances by it, and those whose pixel changed are
//        redrawn; the stopwatch dials are fed;
//   g    at most one droplet that has left the lens is removed;
//   h    the running stopwatch adds the time step.
// Returns when a stop is requested or the last droplet has left; then
// "Fallen" is disabled.
//
// Handlers inside the loop. The loop runs inside the "Sprühen" handler; every
// other handler of the window runs inside step d of some pass (or while the
// pacer waits there for the pace), nested in that handler. So:
//  - A handler may change anything in the shared state. The slider position,
//    the fall mode and the scale lines take effect from the next pass (a-c
//    is done); the voltage a slider handler writes holds for the rest of this
//    pass; the speed factor and the droplet list count from step e of this
//    pass; a stopwatch started here gets this pass's time step in step h.
//  - "Löschen" empties the list and sets StopRequested: the pass advances
//    nothing and the loop returns after it. A spray in the same dispatch,
//    before the loop has seen the stop, finds Cleared and starts a second
//    loop nested in the first; when that one returns, the outer pass goes on
//    with whatever list there is, and the outer loop ends too.
//  - No handler may destroy the window or what the host draws into while a
//    loop runs: ending the program sets StopRequested, and the application
//    quits once the outermost loop has returned.
void RunSimulation(SharedState& state, LoopHost& host);

// "Sprühen": resets the stopwatch (which enables "Fallen"), adds five droplets
// unless more than SprayLimit are there, and starts a loop when none runs (the list was empty
// or cleared). Otherwise the handler runs inside a running loop's dispatch, and
// the rest of that pass already advances the new droplets.
void SprayCommand(SharedState& state, LoopHost& host, UniformSource& random);

// "Löschen": shows the bare lens (with the scale lines when they are on),
// removes every droplet (the next one added is numbered 1 again), ends a
// running loop and resets the stopwatch.
void ClearCommand(SharedState& state, LoopHost& host);
