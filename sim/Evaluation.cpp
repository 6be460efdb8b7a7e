/*
 * Turns timings into speeds, speeds and voltage into a droplet's radius and charge, and a set of
 * charges into one elementary charge. The functions share no state, and NaN marks a result the
 * input does not allow.
 */
#include "Evaluation.h"

#include <cmath>
#include <limits>

#include "Motion.h"

namespace Evaluation {

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The loop of PoolCharges settles in two or three rounds; a set of charges
// that would keep two guesses alternating ends here.
constexpr int MaxPoolingRounds = 50;
} // namespace

double Speed(double distance, int phases, double seconds) {
    return distance * phases / seconds;
}

DropletFromSpeeds FromSpeeds(int variant, double vRise, double vFall, double volts) {
    const double rho = double(Physics::OilDensity);
    const double g = double(Physics::Gravity);
    const double d = double(Physics::PlateDistance);
    const double eta = static_cast<double>(Physics::AirViscosity);
    const double eta3 = eta * eta * eta;
    if (variant == 1) {
        // The negated comparison also catches a NaN speed. A fall speed of 0 passes and gives
        // radius 0.
        if (!(vFall >= 0))
            return {NaN, NaN};
        return {3 * std::sqrt(eta * vFall / (2 * rho * g)),
                18 * Pi * d * std::sqrt(eta3 / (2 * rho * g)) * (vRise + vFall) * std::sqrt(vFall) /
                    volts};
    }
    // Any variant other than 1 is evaluated here. Equal speeds give NaN, not radius 0.
    if (!(vFall > vRise))
        return {NaN, NaN};
    return {1.5 * std::sqrt(eta * (vFall - vRise) / (rho * g)),
            4.5 * Pi * d * std::sqrt(eta3 / (rho * g)) * (vFall + vRise) *
                std::sqrt(vFall - vRise) / volts};
}

PooledCharge PoolCharges(const std::vector<double>& charges, double firstGuess) {
    PooledCharge pooled;
    pooled.charge = firstGuess;
    std::vector<long> multiples(charges.size(), -1);
    // Charges 1.6, 3.3 and 4.9 with guess 1.5 give multiples 1, 2, 3 and the new guess 9.8 / 6 =
    // 1.633; the second round finds the same multiples and stops.
    for (int round = 0; round < MaxPoolingRounds; ++round) {
        bool changed = false;
        double sumCharge = 0;
        long sumMultiples = 0;
        int used = 0;
        for (std::size_t i = 0; i < charges.size(); ++i) {
            const long n = std::lround(charges[i] / pooled.charge);
            changed = changed || n != multiples[i];
            // Stored before the skip below, so a charge that drops out counts as a change and the
            // residual loop leaves it out too.
            multiples[i] = n;
            if (n < 1)
                continue;
            sumCharge += charges[i];
            sumMultiples += n;
            ++used;
        }
        if (used == 0)
            return {NaN, NaN, 0, 0};
        pooled.charge = sumCharge / double(sumMultiples);
        pooled.multiples = sumMultiples;
        pooled.used = used;
        if (!changed)
            break;
    }
    // Needs its own pass, since residuals refer to the final charge. In the example above they are
    // -0.033, 0.033 and 0, giving an uncertainty of about 0.0096.
    double squares = 0;
    for (std::size_t i = 0; i < charges.size(); ++i)
        if (multiples[i] >= 1) {
            const double residual = charges[i] - double(multiples[i]) * pooled.charge;
            squares += residual * residual;
        }
    pooled.uncertainty = pooled.used < 2
                             ? NaN
                             : std::sqrt(double(pooled.used) / (pooled.used - 1) * squares) /
                                   double(pooled.multiples);
    return pooled;
}

} // namespace Evaluation
