#pragma once

struct SharedState;

// The measurement's rules: the stopwatch with its two sums and counters, the
// saved slider position, and the plates. Its states:
//   ready    (after a spray or "Reset"): "Fallen" and "Stopp" show
//   falling  "Steigen" and "Stopp" show, the fall stopwatch runs
//   rising   "Fallen" and "Stopp" show, the rise stopwatch runs
//   stopped  "Fallen" or "Steigen" (disabled) and "Reset" show; the sums show
// "Fallen" leads from ready or rising to falling, "Steigen" from falling to
// rising, "Stopp" from any other state to stopped, "Reset" from any state to
// ready. Time itself is added by the simulation loop, which also disables
// "Fallen" when it ends.
//
// Each function acts on the shared state only; the window then shows what
// the state says.

// "Fallen": the field goes off or reverses (after the fall mode), "Sprühen"
// is disabled, the fall is counted, and the first fall after a reset saves
// the slider position.
void StartFall(SharedState& state);

// "Steigen": the field is on again, the rise is counted, and the slider goes
// back to the saved position. Returns whether that moved the slider.
bool StartRise(SharedState& state);

// "Stopp": neither stopwatch runs; "Fallen" and "Steigen" are disabled.
void StopTiming(SharedState& state);

// "Reset", also run by "Sprühen" and "Löschen": sums and counts to zero,
// "Fallen", "Steigen" and "Sprühen" enabled, ready. The plates, the slider
// and the saved position stay as they are.
void ResetStopwatch(SharedState& state);
