#include "log/MeasurementRecorder.h"

#include <cmath>

#include "Motion.h"
#include "SharedState.h"
#include "window/Readout.h"

void MeasurementRecorder::Reset() {
    *this = MeasurementRecorder();
}

void MeasurementRecorder::FallStarted(const SharedState& state, const TDroplet* marked) {
    if (!started_) {
        started_ = true;
        row_.variant = state.Fall == FallMode::WithField ? 2 : 1;
        // The droplet's truth is taken now: it may leave the lens before "Stopp".
        if (marked) {
            droplet_ = marked->Number;
            row_.droplet = marked->Number;
            row_.chargeNumber =
                int(std::lround(marked->Charge / double(Physics::ElementaryCharge)));
            row_.radius = marked->Radius;
        }
    }
    PhaseVoltageSet(state);
}

void MeasurementRecorder::PhaseVoltageSet(const SharedState& state) {
    const double volts = double(VoltageSetting::VoltageAt(state.SliderPosition));
    if (state.Phase == StopwatchPhase::Rising)
        row_.riseVoltage = volts;
    // Without the field the plates carry no voltage during a fall.
    if (state.Phase == StopwatchPhase::Falling && row_.variant == 2)
        row_.fallVoltage = volts;
}

void MeasurementRecorder::MarkChanged(int number) {
    // Only during the timing, and only a mark on another droplet: the mark
    // that ends because its droplet left the lens changes nothing.
    if (!started_ || number == 0 || number == droplet_)
        return;
    row_.markChanged = true;
    row_.chargeNumber.reset();
    row_.radius.reset();
}

std::optional<Measurement> MeasurementRecorder::Finish(const SharedState& state, QTime now) const {
    if (state.RiseCount == 0 && state.FallCount == 0)
        return std::nullopt;
    Measurement m = row_;
    m.time = now;
    m.riseCount = state.RiseCount;
    m.riseSeconds = FormatStopwatchNumber(state.RiseTime, QStringLiteral("."));
    m.fallCount = state.FallCount;
    m.fallSeconds = FormatStopwatchNumber(state.FallTime, QStringLiteral("."));
    m.speed = double(state.SpeedFactor);
    return m;
}
