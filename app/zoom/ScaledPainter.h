#pragma once

#include <QImage>
#include <QPainter>
#include <algorithm>

// A painter on an image that draws one unit of its coordinates onto `scale`
// of the image's pixels, at any scale. QPainter takes an image's device pixel
// ratio as its scale only from 1 up (below 1 it draws at 1, so a picture drawn
// for a smaller image comes out too large and cut off); a smaller scale goes
// into the painter's transform instead. The image keeps the device pixel
// ratio max(scale, 1).
class ScaledPainter : public QPainter {
public:
    ScaledPainter(QImage* image, qreal scale) : QPainter(WithRatio(image, scale)) {
        if (scale < 1)
            QPainter::scale(scale, scale);
    }

private:
    static QImage* WithRatio(QImage* image, qreal scale) {
        image->setDevicePixelRatio(std::max<qreal>(scale, 1));
        return image;
    }
};
