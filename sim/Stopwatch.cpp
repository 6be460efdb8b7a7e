#include "Stopwatch.h"

#include "SharedState.h"

void StartFall(SharedState& s) {
    s.Plates = s.Fall == FallMode::WithoutField ? PlateState::FieldOff : PlateState::FieldReversed;
    s.SprayEnabled = false;
    ++s.FallCount;
    if (s.FallCount == 1)
        s.SavedSliderPosition = s.SliderPosition;
    s.RiseOffered = true;
    s.Falling = true;
    s.Rising = false;
}

bool StartRise(SharedState& s) {
    s.Plates = PlateState::FieldOn;
    ++s.RiseCount;
    s.RiseOffered = false;
    s.Rising = true;
    s.Falling = false;
    return SetVoltageSlider(s, s.SavedSliderPosition);
}

void StopTiming(SharedState& s) {
    s.RiseEnabled = false;
    s.FallEnabled = false;
    s.Stopped = true;
    s.Rising = false;
    s.Falling = false;
}

void ResetStopwatch(SharedState& s) {
    s.RiseEnabled = true;
    s.FallEnabled = true;
    s.RiseOffered = false;
    s.Stopped = false;
    s.RiseTime = 0;
    s.FallTime = 0;
    s.Rising = false;
    s.Falling = false;
    s.FallCount = 0;
    s.RiseCount = 0;
    s.SprayEnabled = true;
}
