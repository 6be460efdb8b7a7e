#include "Motion.h"

#include <cmath>

using namespace Physics;

// radius * 0.5 * 1e7 is radius * PixelsPerMetre: the droplet is drawn as
// large as it is.
int PixelRadius(double radius) {
    const Real pixels = radius * PixelsPerMetre;
#if !QUINDEL_REAL_X87
    // In double the product can round onto a half-way point it lies just
    // beside: 0.30 um gives exactly 1.5 where the extended product is
    // 1.49999999999999993, 0.70 um exactly 3.5. The product's rounding error
    // is itself a double, and fma yields it exactly; its sign says on which
    // side of the half the true product lies.
    const Real below = std::floor(pixels);
    if (pixels - below == Real(0.5)) {
        const Real error = std::fma(static_cast<Real>(radius), PixelsPerMetre, -pixels);
        if (error != 0)
            return static_cast<int>(below) + (error > 0 ? 1 : 0);
    }
#endif
    return static_cast<int>(RoundHalfEven(pixels));
}

Real DropletMass(Real r) {
    return FourThirdsPi * r * r * r * OilDensity;
}

int SubSteps(Real r, Real dt) {
    // dt > tau  <=>  dt * 6 pi eta r > m + guard; no division while it holds.
    const Real damping = StokesFactor * r;
    const Real inertia = DropletMass(r) + MassGuard;
    if (!(dt * damping > inertia))
        return 1;
    // The spray's droplets need at most a handful; the cap only keeps an
    // absurd radius from stalling the loop.
    const Real k = std::ceil(dt * damping / inertia);
    return k > 1000 ? 1000 : static_cast<int>(k);
}

void PrepareStep(TDroplet& d, Real dt) {
    const Real r = d.Radius;
    const Real m = DropletMass(r);
    TStepConstants& c = d.Step;
    c.Radius = d.Radius;
    c.TimeStep = dt;
    c.Weight = -m * Gravity;
    c.Drag = -StokesFactor * r;
    c.Inertia = m + MassGuard;
    c.SubSteps = SubSteps(r, dt);
    c.SubStep = c.SubSteps == 1 ? dt : dt / c.SubSteps;
}
