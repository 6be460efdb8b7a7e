#pragma once

#include <QTime>
#include <optional>

#include "log/MeasurementLog.h"

struct SharedState;
struct TDroplet;

// Follows one measurement from its first "Fallen" to "Stopp" and makes its
// row for the log: the variant of the first fall, each phase's plate voltage,
// and the droplet that was marked when the timing began.
//
// The voltages are logged as the formulas of the information pages use them:
// U is the magnitude of the plate voltage in either phase. A fall in the
// reversed field has the slider's voltage with the plates' poles swapped,
// which the formulas already account for with the sign of the forces.
class MeasurementRecorder {
public:
    // "Reset" (also the one "Sprühen" and "Löschen" run): nothing is timed.
    void Reset();
    // "Fallen" has run: the first one of a measurement fixes its variant and
    // its droplet (`marked`, or none).
    void FallStarted(const SharedState& state, const TDroplet* marked);
    // "Steigen" has run, or the slider moved during a phase.
    void PhaseVoltageSet(const SharedState& state);
    // The student marked another droplet (its Number, 0 for none).
    void MarkChanged(int number);
    // "Stopp": the row, or none when no phase was timed.
    std::optional<Measurement> Finish(const SharedState& state, QTime now) const;

private:
    bool started_ = false;
    Measurement row_;
    int droplet_ = 0; // the Number of the droplet the measurement began on
};
