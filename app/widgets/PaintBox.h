#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "DirtySpans.h"

// The paint surface over the lens: shows the magnifier view as last presented.
//
// The picture shown is the view at device resolution (its devicePixelRatio
// set), drawn so that each of its pixels lands on one device pixel of the
// screen. Presenting copies only the changed pixels into it, which costs well
// under a microsecond for a droplet. The screen itself follows at most
// MaxFramesPerSecond times a second, or the display's frame rate if that is
// lower: a repaint on X costs a few hundred microseconds, more than a thousand
// droplet steps, so the loop never waits for one. The latest presented
// picture always reaches the screen with the next frame, and a repaint the
// window system asks for shows it too.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    // Frames a second the lens needs at the most. At the designed speed a
    // droplet crosses a scale division of 50 pixels in about two seconds, so
    // it moves under a pixel from one frame to the next, and about two at the
    // highest speed; more frames would show nothing new and cost a third more.
    static constexpr int MaxFramesPerSecond = 40;

    // Shows a copy of `picture` from now on, at its size and devicePixelRatio
    // (when the zoom changes), and repaints all of it.
    void Reset(const QImage& picture);
    // Copies the pixels marked in `changed` from source and clears the marks.
    // A source of another size or devicePixelRatio than the shown picture is
    // shown whole, as by Reset.
    void Present(const QImage& source, DirtySpans& changed);

    // The picture the screen shows (or will show with the next frame).
    const QImage& Shown() const { return shown_; }
    // Repaints so far, for measuring the frame rate.
    long long FramesPainted() const { return framesPainted_; }

    // A thin coloured ring drawn over the picture, not into it, about a point
    // of the picture (device pixels) with a radius in device pixels; it moves
    // to the screen with the next frame, as presented pixels do.
    void SetMark(QPointF centre, qreal radius);
    void ClearMark();
    bool HasMark() const { return markRadius_ > 0; }
    QPointF MarkCentre() const { return markCentre_; }
    // The ring's colour.
    static const QColor MarkColour;

signals:
    // A left click on the surface, at this place of the picture (device pixels).
    void Clicked(QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Frame();
    // Shows what is pending with the next frame, at most at the display's rate.
    void ScheduleFrame();
    // Marks the ring's pixels as pending.
    void AddMarkToPending();
    qreal MarkPen() const;

    QImage shown_;
    DirtySpans pending_; // presented but not yet on screen, in the picture's pixels
    QTimer frameTimer_;
    QElapsedTimer sinceFrame_;
    long long framesPainted_ = 0;
    QPointF markCentre_;
    qreal markRadius_ = 0; // none
};
