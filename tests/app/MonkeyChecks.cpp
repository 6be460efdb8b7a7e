// The monkey's invariants: what it checks on every pass and after every
// action.
#include "Monkey.h"

#include <cmath>

#include "Apparatus.h"
#include "window/Readout.h"

ViewColours::ViewColours(const Zoom& zoom)
    : zoom_(zoom), bare_(MagnifierView(Apparatus::MakePicture(zoom), zoom).ViewBitmap().copy()) {
    for (int g = 0; g < 256; ++g)
        grey_[g] = g == 0 || g >= 85;
    for (int y = 0; y < bare_.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bare_.constScanLine(y));
        for (int x = 0; x < bare_.width(); ++x) {
            const QRgb p = row[x];
            if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                grey_[qRed(p)] = true;
            else
                other_.insert(p | 0xff000000);
        }
    }
}

bool ViewColours::FindStray(const QImage& view, QPoint* at, QRgb* colour) const {
    if (view.size() != bare_.size())
        return *at = QPoint(-1, -1), *colour = 0, true;
    const QImage rgb =
        view.format() == QImage::Format_RGB32 ? view : view.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width(), height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto* bare = reinterpret_cast<const QRgb*>(bare_.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x] | 0xff000000;
            if (p == (bare[x] | 0xff000000))
                continue;
            const bool isGrey = qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            if (isGrey ? grey_[qRed(p)] : other_.count(p) != 0)
                continue;
            *at = QPoint(x, y);
            *colour = p;
            return true;
        }
    }
    return false;
}

void Monkey::Fail(const QString& what) {
    if (failure_.isEmpty())
        failure_ = what;
}

void Monkey::Expect(bool ok, const QString& what) {
    ++figures_.invariants;
    if (!ok)
        Fail(what);
}

// On every pass of every loop: the droplet list and the stopwatches.
void Monkey::CheckPass() {
    const SharedState& s = form_.State;
    ++figures_.invariants;
    if (s.DropletCount < 0 || s.DropletCount > MostDroplets)
        Fail(QStringLiteral("a pass runs with %1 droplets").arg(s.DropletCount));
    CheckSums();
}

// The summed times only grow until a reset sets everything to zero. Checked
// on every pass and after every action.
void Monkey::CheckSums() {
    const SharedState& s = form_.State;
    ++figures_.invariants;
    if ((s.RiseTime < lastRise_ || s.FallTime < lastFall_) &&
        !(s.RiseTime == 0 && s.FallTime == 0 && s.RiseCount == 0 && s.FallCount == 0))
        Fail(QStringLiteral("stopwatch sums fell from %1 s / %2 s to %3 s / %4 s")
                 .arg(double(lastRise_))
                 .arg(double(lastFall_))
                 .arg(double(s.RiseTime))
                 .arg(double(s.FallTime)));
    lastRise_ = s.RiseTime;
    lastFall_ = s.FallTime;
}

// After every action: what a student sees and what the state keeps.
void Monkey::Check() {
    const SharedState& s = form_.State;
    Expect(s.DropletCount >= 0 && s.DropletCount <= MostDroplets,
           QStringLiteral("%1 droplets").arg(s.DropletCount));
    // A marked droplet is ringed (a droplet that has gone loses its ring
    // with the next presentation, as its erasure reaches the screen).
    Expect(!form_.MarkedDroplet() || screen_->HasMark(),
           QStringLiteral("a marked droplet without its ring"));
    Expect(fall_->isVisible() != rise_->isVisible(),
           QStringLiteral("\"Fallen\" shows: %1, \"Steigen\" shows: %2")
               .arg(fall_->isVisible())
               .arg(rise_->isVisible()));
    Expect(stop_->isVisible() != reset_->isVisible(),
           QStringLiteral("\"Stopp\" shows: %1, \"Reset\" shows: %2")
               .arg(stop_->isVisible())
               .arg(reset_->isVisible()));

    // The readout shows the slider's voltage; only a fall without field
    // moves the slider behind the student's back, once per pass.
    const int volts = VoltageSliderMax - voltage_->value();
    if (!(s.Phase == StopwatchPhase::Falling && withoutField_->isChecked())) {
        Expect(readout_->text() == QString::number(volts),
               QStringLiteral("readout \"%1\" at slider position %2")
                   .arg(readout_->text())
                   .arg(voltage_->value()));
        Expect(std::fabs(s.Voltage) == volts, QStringLiteral("voltage %1 V at slider position %2")
                                                  .arg(double(s.Voltage))
                                                  .arg(voltage_->value()));
    }
    Expect(arrows_->Position() == volts, QStringLiteral("spin arrows at %1, slider at %2")
                                             .arg(arrows_->Position())
                                             .arg(voltage_->value()));

    // The counters show the count, or blanks after a reset (nothing before the first).
    for (const auto& [edit, count, name] :
         {std::tuple{rises_, s.RiseCount, "rise"}, std::tuple{falls_, s.FallCount, "fall"}}) {
        const QString t = edit->text();
        const bool ok =
            count > 0 ? t == QString::number(count) : (t == BlankAfterReset || t.isEmpty());
        Expect(ok, QStringLiteral("%1 counter shows \"%2\" for %3 phases")
                       .arg(QLatin1String(name), t)
                       .arg(count));
    }

    CheckSums();

    // Stopped: both watches stand and the readouts show their sums.
    const bool stopped = reset_->isVisible();
    Expect(riseTime_->isVisible() == stopped && fallTime_->isVisible() == stopped,
           QStringLiteral("time readouts show: %1, stopped: %2")
               .arg(riseTime_->isVisible())
               .arg(stopped));
    if (stopped) {
        Expect(s.Phase == StopwatchPhase::Stopped,
               QStringLiteral("\"Reset\" shows, but the stopwatch is not stopped"));
        const QString sep = form_.DecimalSeparator();
        Expect(riseTime_->text() == FormatStopwatch(s.RiseTime, sep) &&
                   fallTime_->text() == FormatStopwatch(s.FallTime, sep),
               QStringLiteral("stopped readouts \"%1\" / \"%2\" for %3 s / %4 s")
                   .arg(riseTime_->text(), fallTime_->text())
                   .arg(double(s.RiseTime))
                   .arg(double(s.FallTime)));
    }
    // "Sprühen" waits from the first "Fallen" until the next reset.
    Expect(spray_->isEnabled() == (s.FallCount == 0),
           QStringLiteral("\"Sprühen\" enabled: %1 after %2 fall phases")
               .arg(spray_->isEnabled())
               .arg(s.FallCount));

    // Droplets never stand still: with droplets in the lens they move.
    Expect(form_.DropletsMove() || s.DropletCount == 0,
           QStringLiteral("%1 droplets stand still").arg(s.DropletCount));

    CheckLayout();

    // Whatever the zoom, no control is cut off.
    for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->property("designedGeometry").isValid() && control->isVisible())
            Expect(form_.rect().contains(control->geometry()),
                   QStringLiteral("%1 at (%2,%3 %4x%5) lies outside the window (%6x%7) at zoom %8")
                       .arg(control->objectName())
                       .arg(control->x())
                       .arg(control->y())
                       .arg(control->width())
                       .arg(control->height())
                       .arg(form_.width())
                       .arg(form_.height())
                       .arg(form_.ZoomFactor()));
    // The view is drawn at the window's zoom.
    if (colours_.ForZoom() != form_.Magnifier().ViewZoom())
        colours_ = ViewColours(form_.Magnifier().ViewZoom());
    const std::pair<const QImage*, const char*> pictures[] = {
        {&form_.Magnifier().ViewBitmap(), "view"}, {&screen_->Shown(), "picture on the screen"}};
    for (const auto& [picture, name] : pictures) {
        QPoint at;
        QRgb colour = 0;
        Expect(!colours_.FindStray(*picture, &at, &colour),
               QStringLiteral("the %1 has colour #%2 at (%3,%4)")
                   .arg(QLatin1String(name))
                   .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                   .arg(at.x())
                   .arg(at.y()));
    }
}

// Whether the layout fits the window at zoom z.
bool Monkey::Fits(double z) const {
    const Zoom zoom{z, 1};
    return zoom.Logical(DesignedLayoutSize.width()) <= form_.width() &&
           zoom.Logical(DesignedLayoutSize.height()) <= form_.height();
}

// The layout stands at the zoom asked for as far as it fits, centred in
// the window; after a zoom, F11 or a resize (and once more after the
// next action, when the window has taken its new size) nothing but the
// window colour lies beside it.
void Monkey::CheckLayout() {
    const double fit = FitZoom(), shown = form_.ZoomFactor();
    Expect(Fits(fit) && !Fits(fit + 0.005),
           QStringLiteral("zoom %1 is not the largest that fits %2 x %3")
               .arg(fit)
               .arg(form_.width())
               .arg(form_.height()));
    const double expected = request_ == ZoomLimits::FitToWindow ? fit : std::min(request_, fit);
    Expect(shown == expected, QStringLiteral("zoom %1 where %2 is asked for and %3 fits")
                                  .arg(shown)
                                  .arg(request_)
                                  .arg(fit));
    const Zoom zoom{shown, 1};
    const QSize layout(zoom.Logical(DesignedLayoutSize.width()),
                       zoom.Logical(DesignedLayoutSize.height()));
    const QRect centred(
        QPoint((form_.width() - layout.width()) / 2, (form_.height() - layout.height()) / 2),
        layout);
    const QRect at = form_.LayoutRect();
    Expect(at == centred, QStringLiteral("layout at %1,%2 %3x%4 in a window of %5 x %6")
                              .arg(at.x())
                              .arg(at.y())
                              .arg(at.width())
                              .arg(at.height())
                              .arg(form_.width())
                              .arg(form_.height()));
    if (layoutLooks_ == 0)
        return;
    --layoutLooks_;
    ++figures_.layoutChecks;
    const QImage shot = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside(at.topLeft() * shot.devicePixelRatio(), at.size() * shot.devicePixelRatio());
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if ((row[x] | 0xff000000) != WindowColour && !inside.contains(x, y)) {
                Fail(QStringLiteral("#%1 at (%2,%3) beside the layout at %4,%5 %6x%7")
                         .arg(row[x] & 0xffffff, 6, 16, QLatin1Char('0'))
                         .arg(x)
                         .arg(y)
                         .arg(at.x())
                         .arg(at.y())
                         .arg(at.width())
                         .arg(at.height()));
                return;
            }
    }
}
