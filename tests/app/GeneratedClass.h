#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "FakeHost.h"
#include "Motion.h"
#include "SharedState.h"
#include "Stopwatch.h"
#include "log/LogExport.h"
#include "log/MeasurementLog.h"
#include "log/MeasurementRecorder.h"

// A class of students, each group timing one droplet of its own seeded
// spray by the simulation's rules, driven call by call as the window's timer
// drives the loop, and saving its log as CSV as the log window does.
//
// A group sprays with its seed and picks a droplet it can hold: one that
// rises when the electric force is twice its weight, at a voltage the slider
// offers (it then rises as fast as it falls without field, or a third as
// fast as it falls in the reversed field). Among those it takes the largest
// whose fastest phase over two divisions still lasts MinPhaseSeconds, so that
// the readouts' hundredths stay fine; else the smallest. It presses "Fallen"
// when the droplet passes a scale line, "Steigen" two divisions below, and
// after `Phases` falls and rises "Stopp", the rises and falls in the variant
// of the group (odd seeds variant 1, even seeds variant 2).
namespace GeneratedClass {

constexpr int Phases = 1;
constexpr double MinPhaseSeconds = 0.5;
constexpr double Divisions = 2;

struct Group {
    std::uint64_t seed = 0;
    Measurement row; // as the log holds it, the teacher's truth included
};

// The group's measurement, or none when no droplet of its spray can be held.
inline std::optional<Group> Measure(std::uint64_t seed) {
    SharedState state;
    FakeHost host;
    SimulationLoop loop{state, host};
    RandomSource random(seed);
    state.Fall = seed % 2 ? FallMode::WithoutField : FallMode::WithField;
    state.ScaleLines = true;
    state.SpeedFactor = SpeedSetting::SpeedFactorAt(SpeedSetting::MaxPosition);
    SprayCommand(state, host, loop, random);

    const double division = ScaleDivision;
    const double d = double(Physics::PlateDistance);
    int number = 0, volts = 0;
    double radius = 0, shortest = 0;
    for (int i = 1; i <= state.DropletCount; ++i) {
        const TDroplet& c = state.Droplets[i];
        const double weight = double(DropletMass(c.Radius) * Physics::Gravity);
        const int u = int(std::lround(2 * weight * d / c.Charge));
        if (u < 20 || u > VoltageSetting::MaxPosition)
            continue;
        const double v0 = weight / double(Physics::StokesFactor * c.Radius);
        const double fastest =
            Divisions * division / (state.Fall == FallMode::WithField ? 3 * v0 : v0);
        const bool better = number == 0 || (fastest >= MinPhaseSeconds
                                                ? shortest < MinPhaseSeconds || c.Radius > radius
                                                : shortest < MinPhaseSeconds && c.Radius < radius);
        if (better) {
            number = c.Number;
            volts = u;
            radius = c.Radius;
            shortest = fastest;
        }
    }
    if (number == 0)
        return std::nullopt;
    SetVoltageSlider(state, VoltageSetting::MaxPosition - volts);
    auto followed = [&]() -> TDroplet* {
        for (int i = 1; i <= state.DropletCount; ++i)
            if (state.Droplets[i].Number == number)
                return &state.Droplets[i];
        return nullptr;
    };
    const double top = std::ceil((double(followed()->Y) + 0.2 * division) / division) * division;

    MeasurementRecorder recorder;
    std::optional<Measurement> row;
    enum { RiseToTop, Fall } stage = RiseToTop;
    int falls = 0;
    host.betweenCalls = [&] {
        TDroplet* droplet = followed();
        if (!droplet) {
            host.stopWanted = true;
            return;
        }
        const double y = double(droplet->Y);
        if (stage == RiseToTop && y >= top) {
            if (falls < Phases) {
                StartFall(state);
                recorder.FallStarted(state, droplet);
                ++falls;
                stage = Fall;
            } else {
                StopTiming(state);
                row = recorder.Finish(state, QTime(8, 0).addSecs(int(seed)));
                host.stopWanted = true;
            }
        } else if (stage == Fall && y <= top - Divisions * division) {
            StartRise(state);
            recorder.PhaseVoltageSet(state);
            stage = RiseToTop;
        }
    };
    host.Drive(loop);
    if (!row)
        return std::nullopt;
    row->distance = Divisions;
    return Group{seed, *row};
}

// The first `size` groups that measure a droplet, from seed 1 on.
inline std::vector<Group> MeasureClass(int size) {
    std::vector<Group> groups;
    for (std::uint64_t seed = 1; int(groups.size()) < size && seed < std::uint64_t(10 * size);
         ++seed)
        if (std::optional<Group> g = Measure(seed))
            groups.push_back(*g);
    return groups;
}

// A group's log as the file it hands in: its one row, its name, the day.
inline QByteArray SavedLog(const Group& group, const CsvDialect& dialect) {
    MeasurementLog log;
    log.SetHeading({QStringLiteral("Gruppe %1").arg(group.seed), QDate(2026, 12, 18)});
    log.Add(group.row);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    WriteCsv(log, dialect, file);
    return file.data();
}

} // namespace GeneratedClass
