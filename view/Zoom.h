#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

// How the window's fixed layout is enlarged or reduced.
//
// Every control, picture and line of the window is designed in pixels at
// zoom 1. At zoom z a designed window coordinate c becomes the logical
// (device-independent) coordinate round(c × z); a rectangle maps its edges,
// so that neighbouring controls stay neighbours and a panel laid exactly over
// part of a picture stays exactly over it. The screen shows a logical pixel
// as devicePixelRatio device pixels (2 on a desktop scaled to 200 %), and
// pictures are drawn at device pixels so that they stay sharp at any zoom.
struct Zoom {
    double factor = 1.0;           // z: logical pixels per designed pixel
    double devicePixelRatio = 1.0; // device pixels per logical pixel

    // Rounds half up (coordinates are never negative in the layout, and
    // rounding half up keeps the mapping monotonic).
    static int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

    // Device pixels per designed pixel.
    double Scale() const { return factor * devicePixelRatio; }

    // A designed window coordinate in logical pixels.
    int Logical(int designed) const { return Round(designed * factor); }
    QPoint Logical(QPoint designed) const {
        return QPoint(Logical(designed.x()), Logical(designed.y()));
    }
    // A designed rectangle: its left/top edge and its right/bottom edge (one
    // past the last pixel) mapped, so that it spans whole logical pixels.
    QRect Logical(const QRect& designed) const {
        const int left = Logical(designed.left());
        const int top = Logical(designed.top());
        return QRect(left, top, Logical(designed.left() + designed.width()) - left,
                     Logical(designed.top() + designed.height()) - top);
    }

    // A designed window coordinate on the window's device pixel grid.
    int Device(int designed) const { return Round(Logical(designed) * devicePixelRatio); }
    QPoint Device(QPoint designed) const {
        return QPoint(Device(designed.x()), Device(designed.y()));
    }
    // The device pixels a designed rectangle covers, edges mapped as above.
    QRect Device(const QRect& designed) const {
        const int left = Device(designed.left());
        const int top = Device(designed.top());
        return QRect(left, top, Device(designed.left() + designed.width()) - left,
                     Device(designed.top() + designed.height()) - top);
    }

    bool operator==(const Zoom& other) const {
        return factor == other.factor && devicePixelRatio == other.devicePixelRatio;
    }
    bool operator!=(const Zoom& other) const { return !(*this == other); }
};
