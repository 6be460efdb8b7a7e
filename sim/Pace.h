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
// events", and PassDone() with the pass's time step at its end. Events are
// really dispatched only when about a millisecond of wall time has passed since
// the last dispatch. When the loop is ahead of the pace it sleeps in the host's
// event wait (so a click is still handled at once, inside the dispatch of some
// pass); when the machine cannot keep up it runs flat out, and after a stall it
// does not race to catch up: the debt is capped at a few frames.
class LoopPacer {
public:
    static constexpr std::int64_t DispatchIntervalNs = 1'000'000; // 1 ms
    // Ahead by this much: sleep. Every sleep costs a wake-up (the scheduler,
    // the toolkit's timer and poll), tens of microseconds; a quarter of a
    // frame at 60 Hz keeps them to a couple of hundred a second, and what the
    // screen shows still moves on every frame.
    static constexpr std::int64_t SleepThresholdNs = 4'000'000;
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
    // End of a pass that advanced `droplets` droplets by dt at the given
    // speed factor. Inline and without a division: it runs once per pass,
    // which with five droplets is every couple of hundred nanoseconds.
    void PassDone(long double dt, long double speedFactor, int droplets) {
        work_ += droplets + 1;
        if (!paced_)
            return;
        if (speedFactor != speed_)
            SetSpeed(speedFactor);
        scheduledNs_ += dt * nsPerSimulatedSecond_;
    }

private:
    void ReadClock();
    void SetSpeed(long double speedFactor);

    LoopHost& host_;
    const SharedState& state_;
    const bool paced_;
    long double scheduledNs_; // wall time at which the simulated time so far is due
    long double speed_ = -1;  // the speed factor nsPerSimulatedSecond_ belongs to
    long double nsPerSimulatedSecond_ =
        0; // wall ns per simulated second at speed_; 0 if speed_ <= 0
    std::int64_t lastDispatchNs_;
    int work_ = 0;
};
