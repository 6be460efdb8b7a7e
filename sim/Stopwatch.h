#pragma once

struct SharedState;

// The measurement's rules: the stopwatch with its two sums and counters, the
// saved slider position, and the plates. Its phases:
//   Ready    (after a spray or "Reset"): "Fallen" and "Stopp" show
//   Falling  "Steigen" and "Stopp" show, the fall stopwatch runs
//   Rising   "Fallen" and "Stopp" show, the rise stopwatch runs
//   Stopped  "Fallen" or "Steigen" (disabled) and "Reset" show; the sums show
// "Fallen" leads from ready or rising to falling, "Steigen" from falling to
// rising, "Stopp" from any other phase to stopped, "Reset" from any phase to
// ready. Time itself is added by the simulation loop, which also disables
// "Fallen" when the last droplet has gone.
enum class StopwatchPhase { Ready, Falling, Rising, Stopped };

// Each function acts on the shared state only; the window then shows what
// the state says, through the questions at the end.

// "Fallen": the field goes off or reverses (after the fall mode), "Sprühen"
// is disabled, the fall is counted, and the first fall after a reset saves
// the slider position.
void StartFall(SharedState& state);

// "Steigen": the field is on again, the rise is counted, and the slider goes
// back to the saved position. Returns whether that moved the slider.
bool StartRise(SharedState& state);

// "Stopp": neither stopwatch runs; "Fallen" and "Steigen" are disabled, and
// the one of them that showed stays in its place.
void StopTiming(SharedState& state);

// "Reset", also run by "Sprühen" and "Löschen": sums and counts to zero,
// "Fallen", "Steigen" and "Sprühen" enabled, ready. The plates, the slider
// and the saved position stay as they are.
void ResetStopwatch(SharedState& state);

// The last droplet has left or was cleared: "Fallen" no longer answers, until
// the next spray or "Reset".
void DropletsGone(SharedState& state);

// What the stopwatch's buttons show, from the phase.
bool RiseOffered(const SharedState& state); // "Steigen" shows in "Fallen"'s place
bool FallEnabled(const SharedState& state); // "Fallen" answers
bool RiseEnabled(const SharedState& state); // "Steigen" answers
bool SprayEnabled(
    const SharedState& state); // "Sprühen" answers: not from the first fall to the reset
