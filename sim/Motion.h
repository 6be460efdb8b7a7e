#pragma once

#include <cmath>

#include "Droplet.h"
#include "Real.h"
#include "Rounding.h"
#include "ViewGrid.h"

// The physics of a charged oil droplet between horizontal capacitor plates.
//
// Three vertical forces act on a droplet of radius r, mass m and charge q at
// plate voltage U and plate distance d:
//   electric   F_el   = U q / d          (up for U > 0, q > 0)
//   weight     F_g    = -m g
//   Stokes     F_Reib = -6 pi eta r v_y   (against the motion)
// Buoyancy in air is neglected. The acceleration is their sum over the mass;
// 1e-20 kg is added to the divisor as a guard against a zero mass.
//
// The motion is integrated with the semi-implicit Euler method
//   v' = v + a(v) dt,   y' = y + v' dt,
// which is stable for dt < 2 tau and free of overshoot for dt <= tau, with the
// relaxation time tau = (m + 1e-20) / (6 pi eta r). Where a pass's time step
// exceeds tau (small droplets at high speed with many droplets in the list),
// the step is split into ceil(dt / tau) equal sub-steps, so that the velocity
// relaxes towards its terminal value instead of oscillating with growing
// amplitude. Wherever dt <= tau a step is exactly the single update above.
//
// All arithmetic is in Real (Real.h: the x87 extended type where there is
// one, else double), in SI units.
// What depends only on the radius and the time step (the weight, the drag per
// unit velocity, the divisor, the sub-steps) is derived once per droplet and
// time step (TStepConstants in Droplet.h); the step then evaluates the same
// expressions in the same order as if it derived them every time, so the
// motion does not depend on when they were derived.
namespace Physics {
constexpr Real FourThirdsPi = Real(4.188790204786391L);
constexpr Real OilDensity = Real(875.3L);    // kg/m^3
constexpr Real Gravity = Real(9.81L);        // m/s^2
constexpr Real PlateDistance = Real(0.006L); // m
// The viscosity of air (Pa s), as the information pages and the lab sheet
// give it to the students.
constexpr Real AirViscosity = Real(1.8e-5L);
// Stokes's drag per unit radius and speed, 6 pi AirViscosity (kg/(m s)),
// written out to the digits the motion has always been computed with (the
// product in long double differs in the last bit).
constexpr Real StokesFactor = Real(0.00033929200658769766L);
// The elementary charge (C). The spray computes the droplets' charges from
// it in long double (Spray.h).
constexpr long double ElementaryChargeExtended = 1.602176462e-19L;
constexpr Real ElementaryCharge = Real(ElementaryChargeExtended);
constexpr Real MassGuard = Real(1e-20L);    // kg, added to the divisor
constexpr Real BaseTimeStep = Real(1e-8L);  // s per droplet at speed factor 1
constexpr Real FadeRadius = Real(4e-5L);    // m, 200 pixels
constexpr Real ExitRadius = Real(4.25e-5L); // m, 212.5 pixels, less the droplet radius

// The elementary charge as the SI has fixed it, exactly, since 2019. The
// simulation computes with the older measured value ElementaryCharge; the lab
// sheet prints both.
constexpr Real ElementaryChargeSI = Real(1.602176634e-19L); // C
} // namespace Physics

// Mapping of physical positions to pixels of the magnifier view (ViewGrid.h):
// 5 pixels per micrometre, so one scale division of 1e-5 m is 50 pixels.
constexpr Real PixelsPerMetre = Real(5000000.0L);
// One scale division of the magnifier (m): the distance between two scale
// lines, 50 view pixels.
constexpr double ScaleDivision = 50 / double(PixelsPerMetre);

// View column of horizontal position x (m): ViewCenter + round(x * PixelsPerMetre),
// rounding half to even.
inline int ViewColumn(Real x) {
    return ViewCenter + static_cast<int>(RoundHalfEven(x * PixelsPerMetre));
}
// View row of vertical position y (m, up positive): ViewCenter - round(y * PixelsPerMetre).
inline int ViewRow(Real y) {
    return ViewCenter - static_cast<int>(RoundHalfEven(y * PixelsPerMetre));
}

// Pixel radius of a droplet: round(radius * 0.5e7), the product taken in
// extended precision from the stored double. At 0.30, 0.50, 0.70 and 0.90 um
// the stored double lies just below the decimal value, so these round down
// (1, 2, 3, 4), in either number type.
int PixelRadius(double radius);

// Droplet mass m = 4/3 pi r^3 rho (kg) for radius r (m).
Real DropletMass(Real r);

// Number of equal sub-steps one step of length dt is split into for a droplet
// of radius r: 1 while dt <= tau, else ceil(dt / tau).
int SubSteps(Real r, Real dt);

// Derives d.Step for the droplet's radius and time step dt.
void PrepareStep(TDroplet& d, Real dt);

// Advances droplet d by dt seconds at plate voltage U (volts): updates AY, VY,
// Y, OldPixY and PixY. Returns the droplet's distance from the lens centre (m).
// Inline: the loop runs it for every droplet in every pass.
inline Real StepDroplet(TDroplet& d, Real voltage, Real dt) {
    const TStepConstants& c = d.Step;
    if (d.Radius != c.Radius || dt != c.TimeStep)
        PrepareStep(d, dt);
    // Electric force, weight and Stokes drag, summed in this order, then
    // divided by the mass (a product with its reciprocal would round
    // differently).
    const Real electric = voltage * static_cast<Real>(d.Charge) / Physics::PlateDistance;
    const Real h = c.SubStep;
    for (int j = 0; j < c.SubSteps; ++j) {
        d.AY = ((electric + c.Weight) + c.Drag * d.VY) / c.Inertia;
        d.VY = d.AY * h + d.VY;
        d.Y = d.VY * h + d.Y;
    }
    d.OldPixY = d.PixY;
    d.PixY = ViewRow(d.Y);
    return std::sqrt(d.Y * d.Y + d.X * d.X);
}
