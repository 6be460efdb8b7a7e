/*
 * Shows a page of fixed size from a cached image. The kind decides the size, Render makes a white
 * image of it at the screen's pixel density, and paintEvent draws that.
 */
#include "InfoPages.h"

#include <QPainter>

InfoPage::InfoPage(const char* name, Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(QString::fromLatin1(name));
    setFixedSize(DesignedSize(kind));
}

QSize InfoPage::DesignedSize(Kind kind) {
    switch (kind) {
    case Informationen:
        return QSize(746, 483);
    case Variante1:
        return QSize(746, 480);
    case Variante2:
        return QSize(746, 500);
    case Konstanten:
        return QSize(746, 250);
    case Anleitung:
        return QSize(746, 530);
    }
    return QSize(746, 480);
}

QImage InfoPage::Render(Kind kind, qreal devicePixelRatio) {
    const QSize size = DesignedSize(kind);
    // Sized in device pixels: 746 by 480 at a ratio of 1.5 becomes 1119 by 720.
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    return image;
}

void InfoPage::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // Rendered afresh only at the first paint or when the pixel ratio changes, as on moving to
    // another screen.
    if (cache_.isNull() || cache_.devicePixelRatio() != dpr)
        cache_ = Render(kind_, dpr);
    QPainter p(this);
    p.drawImage(0, 0, cache_);
}
