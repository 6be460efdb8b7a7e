/*
 * Two plain widgets that paint just the exposed area: a coloured panel with an optional raised
 * edge, and a picture drawn unscaled from the top left corner.
 */
#include "Panel.h"

#include <QPaintEvent>
#include <QPainter>

Panel::Panel(const QColor& colour, bool bevel, QWidget* parent)
    : QWidget(parent), colour_(colour), bevel_(bevel) {
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed rectangle
    // itself.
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
    const int r = width() - 1, b = height() - 1;
    p.setPen(colour_.lighter(175));
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    // Drawn after the light lines, so the shared corners at top right and bottom left end up dark.
    p.setPen(colour_.darker(200));
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
}

PictureBox::PictureBox(const QImage& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {}

void PictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), picture_, event->rect());
}
