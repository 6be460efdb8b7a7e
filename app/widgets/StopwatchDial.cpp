/*
 * Keeps a progress value, reduces it to whole percent and paints that as a sector on a disc.
 * SetProgress stores the value and asks for a repaint only when the percent changes; paintEvent
 * then works from the percent alone, taking the sector's end from SectorEnd and turning it into an
 * angle for Qt.
 */
#include "widgets/StopwatchDial.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
const QColor DiscColour(128, 128, 128);
const QColor SectorColour(232, 232, 232);
constexpr double Pi = 3.14159265358979323846;

} // namespace

StopwatchDial::StopwatchDial(const QColor& background, QWidget* parent)
    : QWidget(parent), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StopwatchDial::SetProgress(int progress) {
    progress = std::clamp(progress, 0, MaxProgress);
    progress_ = progress;
    // Integer division truncates: 379 gives 37, and 999 still gives 99, so the full disc appears
    // only at 1000.
    const int percent = 100 * progress / MaxProgress;
    if (percent == percent_)
        return;
    percent_ = percent;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, percent_);
        QAccessible::updateAccessibility(&event);
    }
}

QPoint StopwatchDial::SectorEnd(int percent) {
    // Percent 0 gives a quarter turn and so the top point (40, 0); 25 gives a half turn and (80,
    // 40).
    const double theta = Pi * (percent / 50.0 + 0.5);
    const int half = Size / 2;
    return QPoint(int(std::nearbyint(half * (1 - std::cos(theta)))),
                  int(std::nearbyint(half * (1 - std::sin(theta)))));
}

void StopwatchDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in the dial's designed 81 x 81 square, scaled to its size.
    p.scale(width() / double(Size), height() / double(Size));
    const QRectF disc = QRectF(0, 0, Size, Size).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(SectorColour);
    p.setBrush(DiscColour);
    p.drawEllipse(disc);
    if (percent_ < 1)
        return;
    p.setBrush(SectorColour);
    // At 100 the end point is the top point again and the sweep would come out as zero, so the
    // whole disc is drawn instead.
    if (percent_ >= 100) {
        p.drawEllipse(disc);
        return;
    }
    // The sector from the top point clockwise to the end point, bounded by the
    // radii through them. Angles as Qt counts them: degrees counter-clockwise
    // from three o'clock.
    const QPointF centre = disc.center();
    // Half a pixel moves the whole-number point onto the disc's outline, whose centre is (40.5,
    // 40.5).
    const QPointF end = QPointF(SectorEnd(percent_)) + QPointF(0.5, 0.5);
    const double endAngle = std::atan2(centre.y() - end.y(), end.x() - centre.x()) * 180.0 / Pi;
    double sweep = endAngle - 90.0; // negative: clockwise
    // Past three quarters of a circle atan2 jumps in sign: at 75 the angle is 180, the sweep 90,
    // and one turn less makes it -270.
    while (sweep > 0)
        sweep -= 360.0;
    while (sweep <= -360.0)
        sweep += 360.0;
    QPainterPath sector(centre);
    sector.arcTo(disc, 90.0, sweep);
    sector.closeSubpath();
    p.drawPath(sector);
}
