/*
 * Pure arithmetic without stored state: FitZoom turns the client size into a ceiling, ShownZoom
 * and LargerZoom cap at that ceiling, and LayoutCorner centres the result.
 */
#include "zoom/ZoomPolicy.h"

#include <algorithm>
#include <cmath>

#include "Zoom.h"
#include "zoom/ZoomLayout.h"
#include "zoom/ZoomLimits.h"

namespace {

constexpr double ZoomStep = 1.1; // one Ctrl+Plus or Ctrl+Minus
constexpr double SmallestFit = 0.1;

} // namespace

double ZoomPolicy::FitZoom(QSize client) {
    const double fit = std::min(client.width() / double(DesignedLayoutSize.width()),
                                client.height() / double(DesignedLayoutSize.height()));
    double z = std::floor(fit * 1000) / 1000;
    // The quotient ignores how Logical maps to whole pixels, so the size it really gives is tested
    // and z lowered by thousandths until both sides fit.
    while (z > SmallestFit && (Zoom{z, 1}.Logical(DesignedLayoutSize.width()) > client.width() ||
                               Zoom{z, 1}.Logical(DesignedLayoutSize.height()) > client.height()))
        z -= 0.001;
    return std::max(z, SmallestFit);
}

double ZoomPolicy::ShownZoom(double requested, double fit) {
    return requested == ZoomLimits::FitToWindow ? fit : std::min(requested, fit);
}

QPoint ZoomPolicy::LayoutCorner(QSize client, const Zoom& zoom) {
    const QSize layout = zoom.Logical(QRect(QPoint(0, 0), DesignedLayoutSize)).size();
    // Integer halves: 7 spare pixels put 3 on the left, 4 on the right.
    return QPoint((client.width() - layout.width()) / 2, (client.height() - layout.height()) / 2);
}

double ZoomPolicy::LargerZoom(double current, double fit) {
    // From 1 the steps give 1.1, 1.21, 1.33; a fit of 1.437 is returned unrounded.
    return std::min(std::round(current * ZoomStep * 100) / 100, fit);
}

double ZoomPolicy::SmallerZoom(double current) {
    return std::max(std::round(current / ZoomStep * 100) / 100, ZoomLimits::MinZoom);
}
