#include "widgets/LensSurface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "MagnifierView.h"

namespace {

constexpr QRgb LensColor = MagnifierView::LensColor;

// The logical rectangle that covers the picture's pixels x0..x1-1, y0..y1-1
// at `ratio` device pixels per logical pixel, rounded outwards.
QRect LogicalCover(int x0, int y0, int x1, int y1, qreal ratio) {
    const int left = static_cast<int>(std::floor(x0 / ratio));
    const int top = static_cast<int>(std::floor(y0 / ratio));
    const int right = static_cast<int>(std::ceil(x1 / ratio));
    const int bottom = static_cast<int>(std::ceil(y1 / ratio));
    return QRect(left, top, right - left, bottom - top);
}

// The picture's pixels under the logical rectangle r, rounded outwards.
QRect DeviceCover(const QRect& r, qreal ratio) {
    const int left = static_cast<int>(std::floor(r.left() * ratio));
    const int top = static_cast<int>(std::floor(r.top() * ratio));
    const int right = static_cast<int>(std::ceil((r.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

LensSurface::LensSurface(QWidget* parent) : QWidget(parent) {
    // The picture comes with the first Reset or Present, at the window's
    // zoom; until then the surface shows the lens's colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { Frame(Paint::Later); });
    sinceFrame_.start();
}

void LensSurface::Reset(const QImage& picture) {
    shown_ = picture;
    pending_.Resize(shown_.width(), shown_.height());
    frameTimer_.stop();
    sinceFrame_.restart();
    update();
}

void LensSurface::Present(const QImage& source, DirtySpans& changed) {
    if (source.constBits() != shown_.constBits() || source.size() != shown_.size() ||
        source.devicePixelRatio() != shown_.devicePixelRatio()) {
        Reset(source);
        changed.Clear();
        return;
    }
    if (changed.Empty())
        return;
    pending_.Merge(changed);
    changed.Clear();
    ScheduleFrame();
}

std::int64_t LensSurface::FrameIntervalNs() const {
    const qreal hz = screen() ? screen()->refreshRate() : 60.0;
    return static_cast<std::int64_t>(1e9 / std::clamp<qreal>(hz, 24.0, MaxFramesPerSecond));
}

void LensSurface::ScheduleFrame() {
    if (frameTimer_.isActive())
        return;
    // Half an interval late: a loop waiting for its next call paints the frame first.
    const std::int64_t dueNs = FrameIntervalNs() * 3 / 2 - sinceFrame_.nsecsElapsed();
    frameTimer_.start(static_cast<int>(std::max<std::int64_t>(0, dueNs + 999'999) / 1'000'000));
}

void LensSurface::FrameBeforeWait() {
    if (pending_.Empty() || sinceFrame_.nsecsElapsed() < FrameIntervalNs() / 2)
        return;
    frameTimer_.stop();
    Frame(Paint::Now);
}

void LensSurface::Frame(Paint when) {
    // Bands of 8 device rows keep the repainted region close to what changed.
    constexpr int Band = 8;
    const qreal ratio = shown_.devicePixelRatio();
    QRegion region;
    for (int top = pending_.Top(); top <= pending_.Bottom(); top += Band) {
        int left = pending_.Width(), right = 0;
        const int bottom = std::min(top + Band, pending_.Bottom() + 1);
        for (int y = top; y < bottom; ++y) {
            left = std::min(left, pending_.Left(y));
            right = std::max(right, pending_.Right(y));
        }
        if (left < right)
            region += LogicalCover(left, top, right, bottom, ratio);
    }
    pending_.Clear();
    sinceFrame_.restart();
    if (when == Paint::Now)
        repaint(region);
    else
        update(region);
}

void LensSurface::paintEvent(QPaintEvent* event) {
    ++framesPainted_;
    QPainter p(this);
    if (shown_.isNull()) {
        p.fillRect(event->rect(), QColor::fromRgb(LensColor));
        return;
    }
    const qreal ratio = shown_.devicePixelRatio();
    // The picture's extent in logical pixels, which at a fractional ratio
    // ends inside a logical pixel.
    const qreal pictureWidth = shown_.width() / ratio, pictureHeight = shown_.height() / ratio;
    const QRect reached(0, 0, static_cast<int>(std::ceil(pictureWidth)),
                        static_cast<int>(std::ceil(pictureHeight)));
    // Where the widget reaches beyond the picture (before the window hands it
    // the picture for a new zoom), it shows the bare lens.
    if (!reached.contains(rect()))
        for (const QRect& r : event->region() - reached)
            p.fillRect(r, QColor::fromRgb(LensColor));
    // In a last logical column or row that the picture reaches only in part,
    // the widget may still own a device pixel the picture does not have (its
    // edge lies inside that pixel): the picture's edge pixels go on there, so
    // the edge shows what lies beside it and not a line of another colour.
    const QRectF rightFringe(pictureWidth, 0, reached.width() - pictureWidth, pictureHeight);
    const QRectF bottomFringe(0, pictureHeight, reached.width(), reached.height() - pictureHeight);
    if (!rightFringe.isEmpty() && event->region().intersects(rightFringe.toAlignedRect()))
        p.drawImage(rightFringe, shown_, QRectF(shown_.width() - 1, 0, 1, shown_.height()));
    if (!bottomFringe.isEmpty() && event->region().intersects(bottomFringe.toAlignedRect()))
        p.drawImage(bottomFringe, shown_, QRectF(0, shown_.height() - 1, shown_.width(), 1));
    for (const QRect& r : event->region()) {
        // The picture's device pixels under the logical rectangle r: drawn at
        // their own size, one picture pixel on one device pixel.
        const QRect source = DeviceCover(r, ratio).intersected(shown_.rect());
        if (source.isEmpty())
            continue;
        if (ratio == 1)
            p.drawImage(source.topLeft(), shown_, source);
        else
            p.drawImage(QRectF(source.left() / ratio, source.top() / ratio, source.width() / ratio,
                               source.height() / ratio),
                        shown_, source);
    }
    if (HasMark()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(MarkColour, MarkPen() / ratio));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(markCentre_ / ratio, markRadius_ / ratio, markRadius_ / ratio);
    }
}

// Magenta: no part of the apparatus, the droplets or the plates has it, so the
// ring stands out on a projector too.
const QColor LensSurface::MarkColour(230, 0, 230);

qreal LensSurface::MarkPen() const {
    // Two designed pixels wide at the zoom.
    return 2 * shown_.width() / qreal(DirtySpans::Size);
}

void LensSurface::AddMarkToPending() {
    const qreal reach = markRadius_ + MarkPen() + 2;
    pending_.AddRect(
        int(std::floor(markCentre_.x() - reach)), int(std::floor(markCentre_.y() - reach)),
        int(std::ceil(markCentre_.x() + reach)) + 1, int(std::ceil(markCentre_.y() + reach)) + 1);
}

void LensSurface::SetMark(QPointF centre, qreal radius) {
    if (HasMark() && centre == markCentre_ && radius == markRadius_)
        return;
    if (HasMark())
        AddMarkToPending();
    markCentre_ = centre;
    markRadius_ = radius;
    AddMarkToPending();
    ScheduleFrame();
}

void LensSurface::ClearMark() {
    if (!HasMark())
        return;
    AddMarkToPending();
    markRadius_ = 0;
    ScheduleFrame();
}

void LensSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit Clicked(event->position() * shown_.devicePixelRatio());
    QWidget::mousePressEvent(event);
}
