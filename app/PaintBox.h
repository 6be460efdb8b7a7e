#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "DirtySpans.h"

// The paint surface over the lens: shows the magnifier view as last presented.
//
// Presenting copies only the changed pixels into the picture shown here, which
// costs well under a microsecond for a droplet. The screen itself follows at
// most at the display's frame rate: a repaint on X costs a few hundred
// microseconds, more than a thousand droplet steps, so the loop never waits
// for one. The latest presented picture always reaches the screen with the
// next frame, and a repaint the window system asks for shows it too.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    // Copies the pixels marked in `changed` from source (440 x 440) and clears
    // the marks.
    void Present(const QImage& source, DirtySpans& changed);

    // The picture the screen shows (or will show with the next frame).
    const QImage& Shown() const { return shown_; }
    // Repaints so far, for measuring the frame rate.
    long long FramesPainted() const { return framesPainted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Frame();

    QImage shown_;
    DirtySpans pending_; // presented but not yet on screen
    QTimer frameTimer_;
    QElapsedTimer sinceFrame_;
    long long framesPainted_ = 0;
};
