/*
 * Writes slider position and plate voltage together, so that they agree.
 */
#include "ExperimentControls.h"

#include "SharedState.h"

void VoltageSliderMoved(SharedState& s, int position) {
    s.SliderPosition = VoltageSetting::Clamped(position);
    s.Voltage = VoltageSetting::VoltageAt(s.SliderPosition);
}

bool SetVoltageSlider(SharedState& s, int position) {
    position = VoltageSetting::Clamped(position);
    // Compared after clamping: 600 with the slider at 500 reports no change.
    if (position == s.SliderPosition)
        return false;
    VoltageSliderMoved(s, position);
    return true;
}
