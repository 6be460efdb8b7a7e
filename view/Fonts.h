#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <future>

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

// Reads the desktop's list of fonts on a worker thread, right after the
// application object is made: the first text the window lays out, and the
// window's show, wait for that list otherwise, and the start has other work
// to do meanwhile. Keep the future until the window is made. With one
// thread, it does nothing: the list is read when first needed.
inline std::future<void> ListFontsAside() {
#ifdef QUINDEL_ONE_THREAD
    return {};
#else
    return std::async(std::launch::async, [] { static_cast<void>(QFontDatabase::families()); });
#endif
}
