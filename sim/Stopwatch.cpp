/*
 * Moves the shared stopwatch state from phase to phase and answers from it which buttons respond.
 * The simulation loop reads the phase to choose the voltage and the sum that grows.
 */
#include "Stopwatch.h"

#include "SharedState.h"

void StartFall(SharedState& s) {
    s.Plates = s.Fall == FallMode::WithoutField ? PlateState::FieldOff : PlateState::FieldReversed;
    ++s.FallCount;
    // Saved before the loop, in a fall without field, drives the slider to its end position;
    // StartRise restores this value.
    if (s.FallCount == 1)
        s.SavedSliderPosition = s.SliderPosition;
    s.Phase = StopwatchPhase::Falling;
}

bool StartRise(SharedState& s) {
    s.Plates = PlateState::FieldOn;
    ++s.RiseCount;
    s.Phase = StopwatchPhase::Rising;
    return SetVoltageSlider(s, s.SavedSliderPosition);
}

void StopTiming(SharedState& s) {
    // A repeated stop would otherwise find Stopped, clear StoppedFromFall and change what
    // RiseOffered answers.
    if (s.Phase == StopwatchPhase::Stopped)
        return;
    s.StoppedFromFall = s.Phase == StopwatchPhase::Falling;
    s.Phase = StopwatchPhase::Stopped;
}

void ResetStopwatch(SharedState& s) {
    s.Phase = StopwatchPhase::Ready;
    s.FallAllowed = true;
    s.StoppedFromFall = false;
    s.RiseTime = 0;
    s.FallTime = 0;
    s.FallCount = 0;
    s.RiseCount = 0;
}

void DropletsGone(SharedState& s) {
    s.FallAllowed = false;
}

bool RiseOffered(const SharedState& s) {
    return s.Phase == StopwatchPhase::Falling ||
           (s.Phase == StopwatchPhase::Stopped && s.StoppedFromFall);
}

bool FallEnabled(const SharedState& s) {
    return s.FallAllowed && s.Phase != StopwatchPhase::Stopped;
}

bool RiseEnabled(const SharedState& s) {
    return s.Phase != StopwatchPhase::Stopped;
}

bool SprayEnabled(const SharedState& s) {
    // The count, unlike the phase, outlasts a stop.
    return s.FallCount == 0;
}
