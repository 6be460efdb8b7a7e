#include "Simulation.h"

#include <cmath>

#include "Motion.h"
#include "Rounding.h"
#include "Spray.h"
#include "Stopwatch.h"

namespace {

// Dial progress for a stopwatch reading t (s): the seconds modulo 10 in tenths
// of a percent of a turn, 0..1000.
int DialProgress(Real t) {
    return static_cast<int>(RoundHalfEven((t - std::trunc(t / 10) * 10) * 100));
}

// The dials are refreshed while a stopwatch stands within +-0.00005 s of a
// multiple of 0.01 s.
bool OnDialTick(Real t) {
    return RoundHalfEven(t * 10000) % 100 == 0;
}

} // namespace

SimulationLoop::SimulationLoop(SharedState& state, LoopHost& host)
    : s_(state), host_(host), pacer_(host) {}

void SimulationLoop::Start() {
    if (running_)
        return;
    running_ = true;
    pacer_.Begin();
    stepCount_ = -1;
    host_.LoopEntered();
    BeginPass();
}

void SimulationLoop::Stop() {
    if (!running_)
        return;
    running_ = false;
    host_.PresentView();
    DropletsGone(s_);
    host_.ShowFallButton();
    host_.LoopLeft();
}

void SimulationLoop::Run() {
    if (!running_)
        return;
    pacer_.CallBegins();
    for (;;) {
        EndPass();
        if (s_.DropletCount == 0) {
            Stop();
            return;
        }
        BeginPass();
        // d: the call ends here when the pace says so, and the toolkit runs
        // the handlers before the next call goes on with e.
        if (pacer_.CallDone())
            return;
    }
}

void SimulationLoop::BeginPass() {
    // a-c: the voltage of this pass. During a fall with the field reversed
    // the slider's voltage is negated; without field the slider is forced to
    // its bottom end (0 V), which its change handler shows.
    if (host_.CountsPasses)
        host_.PassBegins();
    SharedState& s = s_;
    s.Voltage = VoltageSetting::VoltageAt(s.SliderPosition);
    if (s.Phase == StopwatchPhase::Falling && s.Fall == FallMode::WithField)
        s.Voltage = VoltageSetting::ReversedVoltageAt(s.SliderPosition);
    if (s.Phase == StopwatchPhase::Falling && s.Fall == FallMode::WithoutField &&
        SetVoltageSlider(s, VoltageSetting::MaxPosition))
        host_.LoopMovedVoltageSlider();
}

void SimulationLoop::EndPass() {
    SharedState& s = s_;
    LoopHost& host = host_;
    // e: the time step, from the count after the dispatch.
    const int count = s.DropletCount;
    if (count != stepCount_ || s.SpeedFactor != stepSpeed_) {
        stepCount_ = count;
        stepSpeed_ = s.SpeedFactor;
        dt_ = s.SpeedFactor * Physics::BaseTimeStep * count;
        pacer_.SetTimeStep(dt_, s.SpeedFactor);
    }
    const Real dt = dt_;
    const bool lines = s.ScaleLines;

    // f. The stopwatch times do not change during the steps (no handler runs
    // here), so their dial ticks are checked once per pass. Nothing in Real
    // outlives a droplet's step and checks: x87 values kept across the
    // host's calls below would be stored and reloaded through the stack. The
    // step is inline; its derived constants wait in the droplet (Motion.h).
    const bool rising = s.Phase == StopwatchPhase::Rising;
    const bool falling = s.Phase == StopwatchPhase::Falling;
    const bool riseTick = rising && OnDialTick(s.RiseTime);
    const bool fallTick = falling && OnDialTick(s.FallTime);
    int leaving = 0; // the droplet past the lens's edge, 0 for none
    for (int i = 1; i <= count; ++i) {
        TDroplet& d = s.Droplets[i];
        const Real dist = StepDroplet(d, s.Voltage, dt);
        if (dist > Physics::ExitRadius - d.Radius)
            leaving = i;
        // Only the row can change: a droplet's column is fixed.
        if (d.PixY != d.OldPixY) {
            const double distance = static_cast<double>(dist);
            if (lines)
                host.DrawScaleLines(true);
            const int pixR = PixelRadius(d.Radius);
            host.EraseDroplet(d.OldPixX, d.OldPixY, pixR);
            host.DrawDroplet(d.PixX, d.PixY, pixR, distance);
            host.PresentView();
        }
        if (riseTick)
            host.SetRiseDialProgress(DialProgress(s.RiseTime));
        if (fallTick)
            host.SetFallDialProgress(DialProgress(s.FallTime));
    }

    // g: at most one droplet leaves per pass, the last one past the edge. Its
    // erasure reaches the screen with the next presentation.
    if (leaving != 0) {
        const TDroplet& d = s.Droplets[leaving];
        const int pixR = PixelRadius(d.Radius) + 2;
        host.EraseDroplet(d.PixX, d.PixY, pixR);
        host.EraseDroplet(d.OldPixX, d.OldPixY, pixR);
        DeleteDroplet(s, leaving);
    }

    // h: the running stopwatch counts simulated time.
    if (rising)
        s.RiseTime += dt;
    if (falling)
        s.FallTime += dt;
    pacer_.PassDone(count);
}

void SprayCommand(SharedState& s, LoopHost& host, SimulationLoop& loop, UniformSource& random) {
    ResetStopwatch(s);
    host.StopwatchWasReset();
    if (s.DropletCount > SprayLimit)
        return;
    SprayDroplets(s, random);
    loop.Start();
}

void ClearCommand(SharedState& s, LoopHost& host, SimulationLoop& loop) {
    host.ResetBackground();
    host.PresentView();
    if (s.ScaleLines)
        host.DrawScaleLines(true);
    // Every droplet goes: none is left behind to reappear with the next spray.
    while (s.DropletCount > 0)
        DeleteDroplet(s, s.DropletCount);
    s.DropletsNumbered = 0;
    ResetStopwatch(s);
    host.StopwatchWasReset();
    // After the reset, which enables "Fallen": the end of the motion disables it.
    loop.Stop();
}
