#pragma once

#include <QFont>
#include <QStringList>

// The sans-serif face of the window, its pictures and pages, at a pixel size.
// The controls were designed for the common Windows sans-serif; Liberation
// Sans has its metrics, and the others stand in where it is missing.
inline QFont SansFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
