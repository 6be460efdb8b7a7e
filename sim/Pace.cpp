#include "Pace.h"

#include "Simulation.h"

void LoopPacer::Begin() {
    paced_ = host_.SteadyPace();
    frameNs_ = host_.FrameIntervalNs();
    const std::int64_t now = host_.NowNs();
    scheduledNs_ = static_cast<Real>(now);
    passes_ = 0;
    passNs_ = 0;
    // The first call comes as soon as the toolkit has handled what the spray
    // that started the loop left pending.
    nextCallNs_ = now;
    work_ = 0;
}

void LoopPacer::CallBegins() {
    callStartNs_ = host_.NowNs();
    work_ = 0;
}

void LoopPacer::Schedule() {
    scheduledNs_ += static_cast<Real>(passes_) * passNs_;
    passes_ = 0;
}

bool LoopPacer::ReadClock() {
    work_ = 0;
    const std::int64_t now = host_.NowNs();
    if (paced_) {
        Schedule();
        // The clock's nanoseconds as Real: exact in long double, and in
        // double within a few nanoseconds even after a year of uptime, far
        // below a frame.
        const Real nowNs = static_cast<Real>(now);
        if (scheduledNs_ - static_cast<Real>(callStartNs_) >= static_cast<Real>(frameNs_) &&
            scheduledNs_ > nowNs) {
            // The simulated time is due a frame after this call began: the
            // next call when it is. So the calls follow each other a frame
            // apart, however long each takes.
            nextCallNs_ = static_cast<std::int64_t>(scheduledNs_);
            return true;
        }
        if (nowNs - scheduledNs_ > static_cast<Real>(MaxDebtNs))
            scheduledNs_ = static_cast<Real>(now - MaxDebtNs);
        // Ahead of the pace the call ends within a frame at the latest, and
        // the toolkit then handles what has arrived: handing control back
        // before that would cost a pass through the toolkit for nothing a
        // user could notice.
        if (scheduledNs_ > nowNs && now - callStartNs_ < frameNs_)
            return false;
    }
    if (now - callStartNs_ < CallBudgetNs)
        return false;
    nextCallNs_ = now;
    return true;
}

void LoopPacer::SetTimeStep(Real dt, Real speedFactor) {
    Schedule();
    // A pass of dt simulated seconds is due dt / (speed * 0.05) s later.
    passNs_ =
        speedFactor > 0 ? dt * (Real(1e9) / (speedFactor * PaceSimulatedSecondsPerSecond)) : 0;
}
