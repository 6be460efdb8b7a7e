#pragma once

#include <cmath>

#include "Droplet.h"
#include "Motion.h"

// The equations of motion written out plainly, every quantity computed afresh
// in every step and the pixel row rounded by the C library: the yardstick the
// program's step must match bit for bit, however it keeps its intermediate
// values. It computes in the type of the droplet's position: Real for a
// TDroplet, long double for an ExtendedDroplet.
template <typename Droplet>
void ReferenceStep(Droplet& d, decltype(Droplet::Y) voltage, decltype(Droplet::Y) dt) {
    using namespace Physics;
    using T = decltype(Droplet::Y);
    const T r = d.Radius;
    const T q = d.Charge;
    const T m = T(FourThirdsPi) * r * r * r * T(OilDensity);
    // The program's rule for splitting a step: the same sub-steps in either type.
    const int k = SubSteps(static_cast<Real>(r), static_cast<Real>(dt));
    const T h = k == 1 ? dt : dt / k;
    for (int j = 0; j < k; ++j) {
        d.AY =
            ((voltage * q / T(PlateDistance) + (-m * T(Gravity))) + (-T(StokesFactor) * r * d.VY)) /
            (m + T(MassGuard));
        d.VY = d.AY * h + d.VY;
        d.Y = d.VY * h + d.Y;
    }
    d.OldPixY = d.PixY;
    d.PixY = ViewCenter - static_cast<int>(std::llrint(d.Y * T(PixelsPerMetre)));
}

// A droplet moved in long double whatever Real is: the motion as the kernel
// computes it in the x87 type, to hold the kernel in double against. Its
// constants are the kernel's, as Real holds them.
struct ExtendedDroplet {
    long double Y, VY, AY;
    int PixY, OldPixY;
    double Radius, Charge;
    explicit ExtendedDroplet(const TDroplet& d)
        : Y(d.Y), VY(d.VY), AY(d.AY), PixY(d.PixY), OldPixY(d.OldPixY), Radius(d.Radius),
          Charge(d.Charge) {}
};

// The moving parts of two droplets are the same to the last bit.
inline bool SameMotion(const TDroplet& a, const TDroplet& b) {
    return a.Y == b.Y && a.VY == b.VY && a.AY == b.AY && a.PixY == b.PixY && a.OldPixY == b.OldPixY;
}
