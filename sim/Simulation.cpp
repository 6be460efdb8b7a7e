#include "Simulation.h"

#include <cmath>

#include "Motion.h"
#include "Pace.h"
#include "Rounding.h"
#include "Spray.h"
#include "Stopwatch.h"

namespace {

// Dial progress for a stopwatch reading t (s): the seconds modulo 10 in tenths
// of a percent of a turn, 0..1000.
int DialProgress(long double t) {
    return static_cast<int>(RoundHalfEven((t - std::trunc(t / 10) * 10) * 100));
}

// The dials are refreshed while a stopwatch stands within +-0.00005 s of a
// multiple of 0.01 s.
bool OnDialTick(long double t) {
    return RoundHalfEven(t * 10000) % 100 == 0;
}

} // namespace

void RunSimulation(SharedState& s, LoopHost& host) {
    s.StopRequested = false;
    host.LoopEntered();
    int marked = 0;
    LoopPacer pacer(host, s);
    // The time step follows from the speed factor and the droplet count; it
    // is computed anew only when one of them has changed (-1: not yet).
    int stepCount = -1;
    long double stepSpeed = 0;
    long double dt = 0;
    do {
        // a-c: the voltage of this pass. During a fall with the field reversed
        // the slider's voltage is negated; without field the slider is forced
        // to its bottom end (0 V), which its change handler shows.
        if (host.CountsPasses)
            host.PassBegins();
        s.Voltage = VoltageSetting::VoltageAt(s.SliderPosition);
        if (s.Falling && s.Fall == FallMode::WithField)
            s.Voltage = VoltageSetting::ReversedVoltageAt(s.SliderPosition);
        if (s.Falling && s.Fall == FallMode::WithoutField &&
            SetVoltageSlider(s, VoltageSetting::MaxPosition))
            host.ShowVoltageSlider();

        // d: handlers of every control may run here.
        pacer.Dispatch();

        // e: the time step, from the count after the dispatch.
        const int count = s.DropletCount;
        if (count != stepCount || s.SpeedFactor != stepSpeed) {
            stepCount = count;
            stepSpeed = s.SpeedFactor;
            dt = s.SpeedFactor * Physics::BaseTimeStep * count;
            pacer.SetTimeStep(dt, s.SpeedFactor);
        }
        const bool lines = s.ScaleLines;

        // f. The stopwatch times do not change during the steps (no handler
        // runs here), so their dial ticks are checked once per pass. Nothing
        // in long double outlives a droplet's step and checks: x87 values kept
        // across the host's calls below would be stored and reloaded through
        // the stack. The step is inline; its derived constants wait in the
        // droplet (Motion.h).
        const bool riseTick = s.Rising && OnDialTick(s.RiseTime);
        const bool fallTick = s.Falling && OnDialTick(s.FallTime);
        for (int i = 1; i <= count; ++i) {
            TDroplet& d = s.Droplets[i];
            const long double dist = StepDroplet(d, s.Voltage, dt);
            if (dist > Physics::ExitRadius - 1.0L * d.Radius)
                marked = i;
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

        // g: at most one droplet leaves per pass, the last one marked. Its
        // erasure reaches the screen with the next presentation.
        if (marked != 0) {
            const TDroplet& d = s.Droplets[marked];
            const int pixR = PixelRadius(d.Radius) + 2;
            host.EraseDroplet(d.PixX, d.PixY, pixR);
            host.EraseDroplet(d.OldPixX, d.OldPixY, pixR);
            DeleteDroplet(s, marked);
            marked = 0;
        }

        // h: the running stopwatch counts simulated time.
        if (s.Rising)
            s.RiseTime += dt;
        if (s.Falling)
            s.FallTime += dt;
        pacer.PassDone(count);
    } while (!s.StopRequested && s.DropletCount != 0);
    host.PresentView();
    s.FallEnabled = false;
    host.ShowFallButton();
    host.LoopLeft();
}

void SprayCommand(SharedState& s, LoopHost& host, UniformSource& random) {
    ResetStopwatch(s);
    host.ShowStopwatchReset();
    if (s.DropletCount > SprayLimit)
        return;
    const bool startLoop = s.DropletCount == 0 || s.Cleared;
    s.Cleared = false;
    SprayDroplets(s, random);
    if (startLoop)
        RunSimulation(s, host);
}

void ClearCommand(SharedState& s, LoopHost& host) {
    host.ResetBackground();
    host.PresentView();
    if (s.ScaleLines)
        host.DrawScaleLines(true);
    // Every droplet goes: none is left behind to reappear with the next spray.
    while (s.DropletCount > 0)
        DeleteDroplet(s, s.DropletCount);
    s.DropletsNumbered = 0;
    s.StopRequested = true;
    s.Cleared = true;
    ResetStopwatch(s);
    host.ShowStopwatchReset();
}
