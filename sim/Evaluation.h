#pragma once

#include <vector>

// The evaluation a student does by hand, and what a teacher makes of a
// class's results.
//
// A timed droplet moves at constant speeds: v = s * phases / t for the timed
// distance s over the summed time t of its phases. From the two speeds and
// the plate voltage U the formulas of the information pages give its radius
// and charge, with the constants of the page "Konstanten", which are the
// simulation's own (Motion.h): rho_Oel, g, d and eta.
//
// Variant 1, the fall without field: rising, q U/d = m g + 6 pi eta r v_Steig;
// falling, m g = 6 pi eta r v_Fall. With m = rho 4/3 pi r^3
//   r = 3 sqrt(eta v_Fall / (2 rho g)),
//   q = 18 pi d sqrt(eta^3 / (2 rho g)) (v_Steig + v_Fall) sqrt(v_Fall) / U.
// Variant 2, the fall in the reversed field of the same U: falling,
// m g + q U/d = 6 pi eta r v_Fall, so
//   r = 3/2 sqrt(eta (v_Fall - v_Steig) / (rho g)),
//   q = 4.5 pi d sqrt(eta^3 / (rho g)) (v_Fall + v_Steig) sqrt(v_Fall - v_Steig) / U.
// Speeds in m/s, both positive (v_Steig up, v_Fall down), U in V, r in m,
// q in C.
namespace Evaluation {

// The constant speed (m/s) over `distance` (m), timed `phases` times in
// `seconds` altogether.
double Speed(double distance, int phases, double seconds);

struct DropletFromSpeeds {
    double radius; // m
    double charge; // C
};
// The radius and charge by the formulas of `variant` (1 or 2). Where the
// speeds describe no droplet (in variant 2 a fall no faster than the rise)
// both are NaN.
DropletFromSpeeds FromSpeeds(int variant, double vRise, double vFall, double volts);

// The elementary charge pooled from measured charges: each charge q_i is
// taken as the nearest whole multiple n_i of a guess (first `firstGuess`),
// the guess becomes e = sum q_i / sum n_i, and this is repeated until no n_i
// changes. Charges nearer to 0 than to the guess have no multiple and are
// left out. The uncertainty is the standard error of e as the mean of the
// q_i / n_i weighted by n_i:
//   u = sqrt(N / (N - 1) * sum (q_i - n_i e)^2) / sum n_i
// for the N charges used (NaN below two).
struct PooledCharge {
    double charge = 0;      // e (C), NaN when no charge has a multiple
    double uncertainty = 0; // C
    long multiples = 0;     // sum n_i
    int used = 0;           // N
};
PooledCharge PoolCharges(const std::vector<double>& charges, double firstGuess);

} // namespace Evaluation
