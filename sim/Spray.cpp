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
