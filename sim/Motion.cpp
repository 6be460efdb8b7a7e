#include "Motion.h"

#include <cmath>

#include "Rounding.h"

using namespace Physics;

int ViewColumn(long double x) {
    return ViewCenter + static_cast<int>(RoundHalfEven(x * PixelsPerMetre));
}

int ViewRow(long double y) {
    return ViewCenter - static_cast<int>(RoundHalfEven(y * PixelsPerMetre));
}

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

long double StepDroplet(TDroplet& d, long double voltage, long double dt) {
    const long double r = d.Radius;
    const long double q = d.Charge;
    const long double m = DropletMass(r);
    const int k = SubSteps(r, dt);
    const long double h = k == 1 ? dt : dt / k;
    for (int j = 0; j < k; ++j) {
        // Electric force, weight and Stokes drag, summed in this order.
        d.AY = ((voltage * q / PlateDistance + (-m * Gravity)) + (-StokesFactor * r * d.VY)) /
               (m + MassGuard);
        d.VY = d.AY * h + d.VY;
        d.Y = d.VY * h + d.Y;
    }
    d.OldPixY = d.PixY;
    d.PixY = ViewRow(d.Y);
    return std::sqrt(d.Y * d.Y + d.X * d.X);
}
