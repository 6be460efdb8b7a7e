#pragma once

#include <QFont>
#include <QStringList>

// The faces of the window, its pictures, pages and lab sheet, first choice
// first. The controls were designed for the common Windows sans-serif (Arial);
// Liberation Sans and Liberation Serif have the metrics of Arial and Times New
// Roman. Windows takes its own faces first: where the Liberation fonts are
// installed there too, their regular and bold faces share one unique name,
// and Windows' font database hands out one for the other.
inline QStringList SansFamilies() {
#ifdef Q_OS_WIN
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
#else
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
            QStringLiteral("DejaVu Sans")};
#endif
}

inline QStringList SerifFamilies() {
#ifdef Q_OS_WIN
    return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
#else
    return {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
            QStringLiteral("DejaVu Serif")};
#endif
}

// The sans-serif face at a pixel size.
inline QFont SansFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies(SansFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
