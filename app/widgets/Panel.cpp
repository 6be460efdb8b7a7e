#include "widgets/Panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "zoom/WindowStyle.h"

Panel::Panel(const QColor& colour, bool bevel, QWidget* parent)
    : QWidget(parent), colour_(colour), bevel_(bevel) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::SetColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void Panel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), colour_);
    if (!bevel_)
        return;
    // The bevel is one designed pixel wide, so it grows with the zoom.
    const int edge = std::max(1, static_cast<int>(std::lround(WindowStyle::ZoomOf(this))));
    const int w = width(), h = height();
    const QColor light = colour_.lighter(175), dark = colour_.darker(200);
    p.fillRect(0, 0, w - edge, edge, light); // top
    p.fillRect(0, 0, edge, h - edge, light); // left
    for (int i = 0; i < edge; ++i) {         // bottom and right, mitred at the corners
        p.fillRect(i, h - 1 - i, w - i, 1, dark);
        p.fillRect(w - 1 - i, i, 1, h - i, dark);
    }
}

PictureBox::PictureBox(const QImage& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {}

void PictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // The picture is drawn at device pixels: each of its pixels is one of
    // the screen's.
    QPainter p(this);
    const qreal ratio = picture_.devicePixelRatio();
    const QRect r = event->rect();
    p.drawImage(QRectF(r), picture_,
                QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}
