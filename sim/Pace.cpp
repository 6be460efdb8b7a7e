#include "Pace.h"

#include "Simulation.h"

void LoopPacer::Begin() {
    paced_ = host_.SteadyPace();
    frameNs_ = host_.FrameIntervalNs();
    const std::int64_t now = host_.NowNs();
    scheduledNs_ = static_cast<long double>(now);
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
    scheduledNs_ += static_cast<long double>(passes_) * passNs_;
    passes_ = 0;
}

bool LoopPacer::ReadClock() {
    work_ = 0;
    const std::int64_t now = host_.NowNs();
    if (paced_) {
        Schedule();
        if (scheduledNs_ - callStartNs_ >= frameNs_ && scheduledNs_ > now) {
            // The simulated time is due a frame after this call began: the
            // next call when it is. So the calls follow each other a frame
            // apart, however long each takes.
            nextCallNs_ = static_cast<std::int64_t>(scheduledNs_);
            return true;
        }
        if (now - scheduledNs_ > MaxDebtNs)
            scheduledNs_ = static_cast<long double>(now - MaxDebtNs);
        // Ahead of the pace the call ends within a frame at the latest, and
        // the toolkit then handles what has arrived: handing control back
        // before that would cost a pass through the toolkit for nothing a
        // user could notice.
        if (scheduledNs_ > now && now - callStartNs_ < frameNs_)
            return false;
    }
    if (now - callStartNs_ < CallBudgetNs)
        return false;
    nextCallNs_ = now;
    return true;
}

void LoopPacer::SetTimeStep(long double dt, long double speedFactor) {
    Schedule();
    // A pass of dt simulated seconds is due dt / (speed * 0.05) s later.
    passNs_ = speedFactor > 0 ? dt * (1e9L / (speedFactor * PaceSimulatedSecondsPerSecond)) : 0;
}
