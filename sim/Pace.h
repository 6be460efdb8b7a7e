#pragma once

#include <cstdint>

class LoopHost;
struct SharedState;

// The steady pace: simulated seconds per wall-clock second at speed factor 1.
// At the designed speed factor 2.0 the experiment runs at 0.1 s of simulated
// time per second: a droplet falling at 5e-5 m/s crosses one scale division
// (1e-5 m, 50 pixels) in about two seconds, on every machine and for any
// number of droplets. The stopwatches show simulated time.
constexpr long double PaceSimulatedSecondsPerSecond = 0.05L;

// Keeps the toolkit off the per-pass path and the loop at the steady pace.
//
// Each pass calls Dispatch() in place of "let the toolkit dispatch all pending
// events", and PassDone() with the pass's time step at its end. When the loop
// is a frame ahead of the pace it sleeps in the host's event wait, which
// dispatches what arrives (so a click is still handled at once, inside the
// dispatch of some pass). Behind the pace, or without it, events are
// dispatched about once a millisecond of wall time; when the machine cannot
// keep up the loop runs flat out, and after a stall it does not race to catch
// up: the debt is capped at a few frames.
class LoopPacer {
public:
    static constexpr std::int64_t DispatchIntervalNs = 1'000'000; // 1 ms
    // Ahead of the pace by a frame of the screen (LoopHost::FrameIntervalNs),
    // the loop sleeps until the simulated time is due. So it wakes once per
    // frame: every sleep costs a wake-up (the scheduler, the toolkit's timer
    // and poll, caches gone cold), and the host shows the frame as the loop
    // goes to sleep, with the positions the screen keeps until the next one.
    // A wait that ends within a tenth of a frame of the pace is not resumed:
    // the toolkit's coarse timers wake up to a twentieth of their interval
    // early, and waiting out the rest would cost a second wake-up for nothing
    // the screen could show.
    static constexpr int WakeSlackPerFrame = 10;
    static constexpr std::int64_t MaxDebtNs = 50'000'000; // three frames at 60 Hz
    static constexpr int WorkPerClockRead = 256;          // droplet steps between clock reads

    LoopPacer(LoopHost& host, const SharedState& state);

    // Step d of a pass. Inline: most passes only count their work here.
    void Dispatch() {
        // A clock read costs about as much as a droplet step; read it only
        // every few hundred steps of work. A millisecond holds tens of
        // thousands.
        if (work_ >= WorkPerClockRead)
            ReadClock();
    }
    // The time step of the passes from now on, at the given speed factor.
    // Called before the first pass and whenever the step changes (a spray or
    // a droplet leaving changes the count, the slider the speed).
    void SetTimeStep(long double dt, long double speedFactor);
    // End of a pass that advanced `droplets` droplets. Inline and only
    // counting: with five droplets it runs every hundred nanoseconds, and the
    // pace's arithmetic waits for the next clock read.
    void PassDone(int droplets) {
        work_ += droplets + 1;
        ++passes_;
    }

private:
    void ReadClock();
    // Adds the passes counted since the last call to the schedule.
    void Schedule();

    LoopHost& host_;
    const SharedState& state_;
    const bool paced_;
    const std::int64_t frameNs_;
    long double scheduledNs_; // wall time at which the simulated time so far is due
    long double passNs_ = 0;  // wall ns a pass of the current time step takes at the pace
    std::int64_t lastDispatchNs_;
    long long passes_ = 0; // passes not yet scheduled
    int work_ = 0;
};
