/*
 * Draws a dial that fills clockwise from the top with the percent reached, and offers the same
 * percent to screen readers. SetProgress reduces the progress to a whole percent; only a change of
 * that percent repaints the dial and notifies assistive technology. paintEvent and the accessible
 * object both read the stored percent, so picture and spoken value agree.
 */
#include "PieGauge.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
const QColor DiscColour(128, 128, 128);
const QColor SectorColour(232, 232, 232);
constexpr double Pi = 3.14159265358979323846;

// Screen readers meet a dial as a progress bar whose value is its percent.
class PieGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PieGaugeAccessible(PieGauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    // Qt asks here for the value interface. The cast to that base comes first because a void
    // pointer loses the type, and the second base has its own address within the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QStringLiteral("%1 %").arg(gauge()->Percent());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return gauge()->Percent(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    PieGauge* gauge() const { return static_cast<PieGauge*>(widget()); }
};

QAccessibleInterface* GaugeAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("PieGauge") && object && object->isWidgetType())
        return new PieGaugeAccessible(static_cast<PieGauge*>(object));
    return nullptr;
}
} // namespace

PieGauge::PieGauge(const char* name, const QColor& background, QWidget* parent)
    : QWidget(parent), background_(background) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const bool factoryInstalled =
        (QAccessible::installFactory(GaugeAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
}

void PieGauge::SetProgress(int progress) {
    progress = std::clamp(progress, 0, MaxProgress);
    progress_ = progress;
    // Integer division rounds down, so 100 is reached only at MaxProgress itself.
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

// Gives the sector's end on the rim in whole pixels of an 81 by 81 dial, with radius 40 by integer
// division. 0 percent gives (40, 0) at the top, 25 gives (80, 40) at the right, 50 gives (40, 80)
// at the bottom.
QPoint PieGauge::SectorEnd(int percent) {
    const double theta = Pi * (percent / 50.0 + 0.5);
    const int half = 81 / 2;
    return QPoint(int(std::nearbyint(half * (1 - std::cos(theta)))),
                  int(std::nearbyint(half * (1 - std::sin(theta)))));
}

void PieGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(SectorColour);
    p.setBrush(DiscColour);
    p.drawEllipse(disc);
    if (percent_ < 1)
        return;
    p.setBrush(SectorColour);
    // At 100 percent the end point meets the start and the sweep would come out as 0, so the full
    // disc is painted directly.
    if (percent_ >= 100) {
        p.drawEllipse(disc);
        return;
    }
    // The sector from the top point clockwise to the end point, bounded by the
    // radii through them. Angles as Qt counts them: degrees counter-clockwise
    // from three o'clock.
    const QPointF centre = disc.center();
    const QPointF end = QPointF(SectorEnd(percent_)) + QPointF(0.5, 0.5);
    const double endAngle = std::atan2(centre.y() - end.y(), end.x() - centre.x()) * 180.0 / Pi;
    // At 25 percent the end angle is 0 and the sweep -90; at 75 the angle is 180, which gives 90
    // and, after the first loop, -270.
    double sweep = endAngle - 90.0; // negative: clockwise
    while (sweep > 0)
        sweep -= 360.0;
    while (sweep <= -360.0)
        sweep += 360.0;
    QPainterPath sector(centre);
    sector.arcTo(disc, 90.0, sweep);
    sector.closeSubpath();
    p.drawPath(sector);
}
