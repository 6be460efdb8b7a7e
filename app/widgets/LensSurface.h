#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "DirtySpans.h"

// The paint surface over the lens: shows the magnifier view.
//
// The picture shown is the view at device resolution (its devicePixelRatio
// set), drawn so that each of its pixels lands on one device pixel of the
// screen. The surface shares the view's pixels rather than copying them (the
// view draws into them in place and never detaches them): presenting only
// notes which pixels changed, for the next frame. The screen itself follows at most
// MaxFramesPerSecond times a second, or the display's frame rate if that is
// lower: a repaint on X costs a few hundred microseconds, more than a thousand
// droplet steps, so the loop never waits for one.
//
// A frame is painted when the simulation loop hands control back until its
// next call (FrameBeforeWait), which at the steady pace happens once per frame
// interval: the frame then shares the loop's wake-up and shows the positions
// the loop holds until that call. A timer shows what is pending half an
// interval later than that when the loop waits for no call (nothing moves, or
// the machine cannot keep up). The latest presented picture always reaches
// the screen, and a repaint the window system asks for shows it too.
class LensSurface : public QWidget {
    Q_OBJECT
public:
    explicit LensSurface(QWidget* parent);

    // Frames a second the lens needs at the most. At the designed speed a
    // droplet crosses a scale division of 50 pixels in about two seconds, so
    // it moves under a pixel from one frame to the next, and about two at the
    // highest speed; more frames would show nothing new and cost a third more.
    static constexpr int MaxFramesPerSecond = 40;

    // Shows `picture` from now on, sharing its pixels, at its size and
    // devicePixelRatio (when the zoom changes), and repaints all of it.
    void Reset(const QImage& picture);
    // The pixels marked in `changed` reach the screen with the next frame;
    // clears the marks. Another source than the shown picture (other pixels,
    // size or devicePixelRatio) is shown whole, as by Reset.
    void Present(const QImage& source, DirtySpans& changed);

    // The time between two frames: the display's, at MaxFramesPerSecond at most.
    std::int64_t FrameIntervalNs() const;
    // The loop waits for its next call: paints what is pending now, unless a
    // frame was painted less than half an interval ago.
    void FrameBeforeWait();

    // The picture the screen shows (its presented pixels with the next frame).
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
    // Shows what is pending: at once (repaint) or with the next update.
    enum class Paint { Now, Later };
    void Frame(Paint when);
    // Sets the timer for what is pending, unless it is set.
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
