// Marking a droplet: a click on it in the magnifier rings it, the ring
// follows it, and "Stopp" logs its number.

#include <cmath>

#include "Motion.h"
#include "widgets/LensSurface.h"
#include "window/MainWindow.h"

namespace {

// How far beyond its drawn edge a click still takes a droplet, in view pixels:
// the smallest droplets are only three pixels across.
constexpr double ClickReach = 4;
// The ring's radius beyond the droplet's edge, in view pixels.
constexpr double RingGap = 4;

} // namespace

const TDroplet* MainWindow::MarkedDroplet() const {
    if (markedNumber_ == 0)
        return nullptr;
    for (int i = 1; i <= State.DropletCount; ++i)
        if (State.Droplets[i].Number == markedNumber_)
            return &State.Droplets[i];
    return nullptr;
}

void MainWindow::MarkDropletAt(QPointF device) {
    const QPointF at = View().ViewPoint(device);
    const TDroplet* nearest = nullptr;
    double nearestDistance = 0;
    for (int i = 1; i <= State.DropletCount; ++i) {
        const TDroplet& d = State.Droplets[i];
        const double distance = std::hypot(at.x() - d.PixX, at.y() - d.PixY);
        if (distance <= PixelRadius(d.Radius) + ClickReach &&
            (!nearest || distance < nearestDistance)) {
            nearest = &d;
            nearestDistance = distance;
        }
    }
    // A click on the marked droplet, or on empty lens, unmarks.
    markedNumber_ = nearest && nearest->Number != markedNumber_ ? nearest->Number : 0;
    recorder_.MarkChanged(markedNumber_);
    FollowMark();
}

void MainWindow::FollowMark() {
    const TDroplet* d = MarkedDroplet();
    if (!d) {
        // Gone from the lens, or cleared: the mark ends with it.
        markedNumber_ = 0;
        lensSurface_->ClearMark();
        return;
    }
    const double scale = View().ViewZoom().Scale();
    lensSurface_->SetMark(View().DevicePoint(QPointF(d->PixX, d->PixY)),
                          (PixelRadius(d->Radius) + RingGap) * scale);
}
