#pragma once

#include <cstdint>

#include "Real.h"

class LoopHost;

// The steady pace: simulated seconds per wall-clock second at speed factor 1.
// At the designed speed factor 2.0 the experiment runs at 0.1 s of simulated
// time per second: a droplet falling at 5e-5 m/s crosses one scale division
// (1e-5 m, 50 pixels) in about two seconds, on every machine and for any
// number of droplets. The stopwatches show simulated time.
constexpr Real PaceSimulatedSecondsPerSecond = Real(0.05L);

// Decides where a call of the loop ends, and when the next one is due.
//
// The loop runs in calls from the toolkit's event loop; between two calls the
// toolkit handles every event. At the steady pace a call runs passes until the
// simulated time is due a frame of the screen (LoopHost::FrameIntervalNs)
// after the call began; the next call is due when that time has come.
// So the program wakes once per frame, and that wake-up both shows the
// droplets and moves them on. Behind the pace (a slow machine), or without
// it, a call hands control back after a millisecond of passes and the next is
// due at once: a click waits no longer than that. After a stall the loop does
// not race to catch up: the debt is capped at a few frames.
class LoopPacer {
public:
    static constexpr std::int64_t CallBudgetNs = 1'000'000; // 1 ms
    static constexpr std::int64_t MaxDebtNs = 50'000'000;   // three frames at 60 Hz
    static constexpr int WorkPerClockRead = 256;            // droplet steps between clock reads

    explicit LoopPacer(LoopHost& host) : host_(host) {}

    // A loop starts: the simulated time so far is due now.
    void Begin();
    // A call begins.
    void CallBegins();
    // At the dispatch point of a pass: whether the call ends here. Inline:
    // most passes only count their work.
    bool CallDone() {
        // A clock read costs about as much as a droplet step; read it only
        // every few hundred steps of work. A millisecond holds tens of
        // thousands.
        return work_ >= WorkPerClockRead && ReadClock();
    }
    // The time step of the passes from now on, at the given speed factor.
    // Called before the first whole pass and whenever the step changes (a
    // spray or a droplet leaving changes the count, the slider the speed).
    void SetTimeStep(Real dt, Real speedFactor);
    // End of a pass that advanced `droplets` droplets. Inline and only
    // counting: with five droplets it runs every hundred nanoseconds, and the
    // pace's arithmetic waits for the next clock read.
    void PassDone(int droplets) {
        work_ += droplets + 1;
        ++passes_;
    }
    // When the next call is due, on the host's clock (ns).
    std::int64_t NextCallNs() const { return nextCallNs_; }

private:
    bool ReadClock();
    // Adds the passes counted since the last call to the schedule.
    void Schedule();

    LoopHost& host_;
    bool paced_ = false;
    std::int64_t frameNs_ = 0;
    Real scheduledNs_ = 0; // wall time at which the simulated time so far is due
    Real passNs_ = 0;      // wall ns a pass of the current time step takes at the pace
    std::int64_t callStartNs_ = 0;
    std::int64_t nextCallNs_ = 0;
    long long passes_ = 0; // passes not yet scheduled
    int work_ = 0;
};
