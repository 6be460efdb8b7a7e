#pragma once

#include <cmath>

#include "Droplet.h"
#include "Motion.h"

// The equations of motion written out plainly, every quantity computed afresh
// in every step and the pixel row rounded by the C library: the yardstick the
// program's step must match bit for bit, however it keeps its intermediate
// values.
inline void ReferenceStep(TDroplet& d, long double voltage, long double dt) {
    using namespace Physics;
    const long double r = d.Radius;
    const long double q = d.Charge;
    const long double m = FourThirdsPi * r * r * r * OilDensity;
    const int k = SubSteps(r, dt);
    const long double h = k == 1 ? dt : dt / k;
    for (int j = 0; j < k; ++j) {
        d.AY = ((voltage * q / PlateDistance + (-m * Gravity)) + (-StokesFactor * r * d.VY)) /
               (m + MassGuard);
        d.VY = d.AY * h + d.VY;
        d.Y = d.VY * h + d.Y;
    }
    d.OldPixY = d.PixY;
    d.PixY = ViewCenter - static_cast<int>(std::llrint(d.Y * PixelsPerMetre));
}

// The moving parts of two droplets are the same to the last bit.
inline bool SameMotion(const TDroplet& a, const TDroplet& b) {
    return a.Y == b.Y && a.VY == b.VY && a.AY == b.AY && a.PixY == b.PixY && a.OldPixY == b.OldPixY;
}
