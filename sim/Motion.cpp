#include "Motion.h"

#include <cmath>

using namespace Physics;

int PixelRadius(double radius) {
    return static_cast<int>(RoundHalfEven(static_cast<long double>(radius) * 0.5L * 10000000.0L));
}

long double DropletMass(long double r) {
    return FourThirdsPi * r * r * r * OilDensity;
}

int SubSteps(long double r, long double dt) {
    // dt > tau  <=>  dt * 6 pi eta r > m + guard; no division while it holds.
    const long double damping = StokesFactor * r;
    const long double inertia = DropletMass(r) + MassGuard;
    if (!(dt * damping > inertia))
        return 1;
    // The spray's droplets need at most a handful; the cap only keeps an
    // absurd radius from stalling the loop.
    const long double k = std::ceil(dt * damping / inertia);
    return k > 1000.0L ? 1000 : static_cast<int>(k);
}

void PrepareStep(TDroplet& d, long double dt) {
    const long double r = d.Radius;
    const long double m = DropletMass(r);
    TStepConstants& c = d.Step;
    c.Radius = d.Radius;
    c.TimeStep = dt;
    c.Weight = -m * Gravity;
    c.Drag = -StokesFactor * r;
    c.Inertia = m + MassGuard;
    c.SubSteps = SubSteps(r, dt);
    c.SubStep = c.SubSteps == 1 ? dt : dt / c.SubSteps;
}
