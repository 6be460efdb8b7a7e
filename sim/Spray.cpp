#include "Spray.h"

#include "Motion.h"

void SprayDroplets(DropletList& list, UniformSource& random) {
    for (int n = 0; n < DropletsPerSpray; ++n) {
        const int a = random.Below(26);
        const int b = random.Below(80);
        const int c = random.Below(10);
        const int k = random.Below(80);
        const double x = static_cast<double>((a * 1e-4L - 0.0013L) * 0.02L);
        const double y = static_cast<double>((b * 1e-5L - 0.0004L) * 0.02L);
        const double charge = static_cast<double>((c + 1) * Physics::ElementaryChargeExtended);
        const double radius = static_cast<double>(k * 1e-8L + 3e-7L);
        AddDroplet(list, x, y, 0, charge, radius);
    }
}

namespace {

// The high and the low 64 bits of the 128-bit product a * b.
void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
    constexpr std::uint64_t Half = 0xffffffffu;
    const std::uint64_t ll = (a & Half) * (b & Half);
    const std::uint64_t lh = (a & Half) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & Half);
    const std::uint64_t hh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (ll >> 32) + (lh & Half) + (hl & Half);
    low = (middle << 32) | (ll & Half);
    high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

} // namespace

int RandomSource::Below(int n) {
    // The high word of draw * n is uniform in 0..n-1 once the draws whose low
    // word falls below 2^64 mod n are rejected.
    const auto range = static_cast<std::uint64_t>(n);
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    Multiply(engine_(), range, high, low);
    if (low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold)
            Multiply(engine_(), range, high, low);
    }
    return static_cast<int>(high);
}
