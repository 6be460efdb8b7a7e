#include "Apparatus.h"

#include <QPainter>

namespace Apparatus {

QImage MakePicture() {
    QImage img(PictureWidth, PictureHeight, QImage::Format_RGB32);
    img.fill(QColor(85, 85, 85));
    QPainter p(&img);
    p.setPen(QColor(254, 254, 254));
    p.drawRect(0, 0, PictureWidth - 1, PictureHeight - 1);
    p.fillRect(QRect(QPoint(21, 41), QPoint(504, 599)), QColor(193, 193, 193));
    p.fillRect(QRect(QPoint(21, 22), QPoint(504, 40)), QColor(254, 73, 73));
    p.fillRect(QRect(QPoint(21, 600), QPoint(504, 617)), QColor(73, 73, 254));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(266.5, 318.5), 236, 236);
    p.end();
    // The lens interior: 440 wide and 436 high about its centre.
    for (int y = 99; y < 539; ++y)
        for (int x = 47; x < 487; ++x) {
            const double u = (x - 266.5) / 220.0, v = (y - 318.5) / 218.0;
            if (u * u + v * v <= 1.0)
                img.setPixel(x, y, qRgb(240, 240, 240));
        }
    return img;
}

QImage MakePolaritySymbol() {
    QImage img(32, 90, QImage::Format_RGB32);
    img.fill(QColor(191, 191, 191));
    return img;
}

} // namespace Apparatus
