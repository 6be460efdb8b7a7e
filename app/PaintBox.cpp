/*
 * Keeps a copy of the presented picture and repaints the screen from it at a limited rate. Present
 * copies the changed spans, collects them in pending_ and starts the single-shot timer; Frame
 * turns the collected spans into a region for update(), and paintEvent draws that region from the
 * copy.
 */
#include "PaintBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <cstring>

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent), shown_(DirtySpans::Size, DirtySpans::Size, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("PaintBox1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    shown_.fill(QColor(240, 240, 240));
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &PaintBox::Frame);
    sinceFrame_.start();
}

void PaintBox::Present(const QImage& source, DirtySpans& changed) {
    if (changed.Empty())
        return;
    for (int y = changed.Top(); y <= changed.Bottom(); ++y) {
        const int x0 = changed.Left(y), x1 = changed.Right(y);
        if (x0 >= x1)
            continue;
        // Spans are half-open, x0 up to but not including x1; the copy takes four bytes per pixel,
        // so source must be a 32-bit image too.
        std::memcpy(reinterpret_cast<QRgb*>(shown_.scanLine(y)) + x0,
                    reinterpret_cast<const QRgb*>(source.constScanLine(y)) + x0,
                    static_cast<size_t>(x1 - x0) * sizeof(QRgb));
    }
    pending_.Merge(changed);
    changed.Clear();
    // The frame already due will take these spans along, as they are merged into pending_.
    if (frameTimer_.isActive())
        return;
    const qreal hz = screen() ? screen()->refreshRate() : 60.0;
    const qint64 intervalMs = qint64(1000.0 / std::clamp<qreal>(hz, 24.0, 240.0) + 0.5);
    // At 60 Hz the interval rounds to 17 ms: 5 ms after the last frame the timer waits 12 ms,
    // after a longer pause 0.
    frameTimer_.start(int(std::max<qint64>(0, intervalMs - sinceFrame_.elapsed())));
}

void PaintBox::Frame() {
    // Bands of 8 rows keep the repainted region close to what changed.
    constexpr int Band = 8;
    QRegion region;
    for (int top = pending_.Top(); top <= pending_.Bottom(); top += Band) {
        int left = DirtySpans::Size, right = 0;
        // The last band may be shorter: changed rows 3 to 12 give bands 3 to 10 and 11 to 12.
        const int bottom = std::min(top + Band, pending_.Bottom() + 1);
        for (int y = top; y < bottom; ++y) {
            left = std::min(left, pending_.Left(y));
            right = std::max(right, pending_.Right(y));
        }
        if (left < right)
            region += QRect(left, top, right - left, bottom - top);
    }
    pending_.Clear();
    sinceFrame_.restart();
    update(region);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    ++framesPainted_;
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r, shown_, r);
}
