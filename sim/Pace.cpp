#include "Pace.h"

#include "SharedState.h"
#include "Simulation.h"

LoopPacer::LoopPacer(LoopHost& host, const SharedState& state)
    : host_(host), state_(state), paced_(host.SteadyPace()), frameNs_(host.FrameIntervalNs()) {
    const std::int64_t now = host_.NowNs();
    scheduledNs_ = static_cast<long double>(now);
    // The first pass dispatches at once: the spray that started the loop may
    // have left events pending.
    lastDispatchNs_ = now - DispatchIntervalNs;
    work_ = WorkPerClockRead;
}

void LoopPacer::Schedule() {
    scheduledNs_ += static_cast<long double>(passes_) * passNs_;
    passes_ = 0;
}

void LoopPacer::ReadClock() {
    work_ = 0;
    std::int64_t now = host_.NowNs();
    if (paced_) {
        Schedule();
        if (scheduledNs_ - now >= frameNs_) {
            // Ahead of the pace: wait for events until the simulated time is due.
            // Handlers run during the wait; a stop ends it early.
            while (!state_.StopRequested && scheduledNs_ - now > frameNs_ / WakeSlackPerFrame) {
                host_.WaitForEvents(static_cast<std::int64_t>(scheduledNs_));
                now = host_.NowNs();
            }
            lastDispatchNs_ = now;
            return;
        }
        if (now - scheduledNs_ > MaxDebtNs)
            scheduledNs_ = static_cast<long double>(now - MaxDebtNs);
        // Ahead of the pace the loop goes to sleep within a frame, and the
        // wait dispatches what has arrived: a dispatch before that would
        // cost a pass through the toolkit for nothing a user could notice.
        if (scheduledNs_ > now && now - lastDispatchNs_ < frameNs_)
            return;
    }
    if (now - lastDispatchNs_ >= DispatchIntervalNs) {
        host_.DispatchEvents();
        lastDispatchNs_ = host_.NowNs();
    }
}

void LoopPacer::SetTimeStep(long double dt, long double speedFactor) {
    Schedule();
    // A pass of dt simulated seconds is due dt / (speed * 0.05) s later.
    passNs_ = speedFactor > 0 ? dt * (1e9L / (speedFactor * PaceSimulatedSecondsPerSecond)) : 0;
}
