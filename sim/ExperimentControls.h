#pragma once

// The experiment's controls as the simulation sees them: the positions of the
// two sliders and what they stand for, and the two choices of the panel.

#include "Real.h"

struct SharedState;

// The voltage slider: position 0 at the top is the full voltage of the
// source, the bottom end 0 V.
namespace VoltageSetting {
constexpr int MaxPosition = 500;   // the bottom end, 0 V
constexpr int StartPosition = 405; // 95 V
// The plate voltage (V) at a slider position: 500 - position.
constexpr Real VoltageAt(int position) {
    return static_cast<Real>(MaxPosition - position);
}
// The voltage during a fall with the field reversed: the slider's, negated
// (0 V stays +0).
constexpr Real ReversedVoltageAt(int position) {
    return static_cast<Real>(position - MaxPosition);
}
// The position (0..500) nearest to `position`: program steps clamp.
constexpr int Clamped(int position) {
    return position < 0 ? 0 : (position > MaxPosition ? MaxPosition : position);
}
} // namespace VoltageSetting

// The speed slider: the speed factor in tenths, 0.1 .. 6.0.
namespace SpeedSetting {
constexpr int MinPosition = 1;
constexpr int MaxPosition = 60;
constexpr int StartPosition = 20; // 2.0
constexpr Real SpeedFactorAt(int position) {
    return position / Real(10);
}
} // namespace SpeedSetting

// "Fallbewegung": during a fall the field is switched off ("ohne E-Feld") or
// reversed ("mit E-Feld").
enum class FallMode { WithoutField, WithField };

// What the plates show: the colours of the field's state, set by "Fallen" and
// "Steigen" only.
enum class PlateState {
    FieldOn,      // the top plate positive (red), the bottom negative (blue)
    FieldOff,     // both plates black
    FieldReversed // the top plate negative (blue), the bottom positive (red)
};

// The voltage slider's change handler: the slider stands at `position` and
// the plates get its voltage. The voltage is computed from a position here
// and in the loop (Simulation.cpp), both through VoltageAt.
void VoltageSliderMoved(SharedState& state, int position);

// A program step sets the voltage slider (clamped to 0..500). The change
// handler runs only when this changes the position; returns whether it did.
bool SetVoltageSlider(SharedState& state, int position);
