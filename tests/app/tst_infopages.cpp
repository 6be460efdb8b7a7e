// The five information pages in every language, rendered off-screen. Set
// QUINDEL_PAGE_DUMP to a directory to keep the rendered pages as PNG files for
// a look by eye.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextDocument>
#include <QtTest>
#include <cmath>

#include "Motion.h"
#include "info/InfoPages.h"
#include "shell/Language.h"

namespace {

bool IsDark(QRgb c) {
    return qGray(c) < 110;
}

bool IsWhite(QRgb c) {
    return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250;
}

// Length of the longest run of dark pixels in row y between x0 and x1.
int LongestDarkRun(const QImage& img, int y, int x0, int x1) {
    int best = 0, run = 0;
    for (int x = x0; x < x1; ++x) {
        run = IsDark(img.pixel(x, y)) ? run + 1 : 0;
        best = qMax(best, run);
    }
    return best;
}

// The mean difference of two pictures of the same size, in grey levels.
qreal MeanDifference(const QImage& a, const QImage& b) {
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return qreal(sum) / (a.width() * a.height());
}

// A constant as the pages write it in a language: 875,3 or 875.3, and small
// ones as 1,8·10⁻⁵ (the exponent raised, so "1,8·10−5" in plain text).
QString AsThePagesWrite(double value, const QLocale& locale) {
    if (value >= 0.01)
        return locale.toString(value, 'g', 6);
    const int exponent = int(std::floor(std::log10(value) + 1e-9));
    const double mantissa = value / std::pow(10.0, exponent);
    return locale.toString(mantissa, 'g', 6) + QStringLiteral("·10−") + QString::number(-exponent);
}

} // namespace

class TestInfoPages : public QObject {
    Q_OBJECT
private slots:
    void fitsDesignedSize_data();
    void fitsDesignedSize();
    void showsTextOnWhite_data();
    void showsTextOnWhite();
    void resultBoxAtLowerRight_data();
    void resultBoxAtLowerRight();
    void widgetPaintsItsPage_data();
    void widgetPaintsItsPage();
    void constantsPageGivesTheSimulationsConstants_data();
    void constantsPageGivesTheSimulationsConstants();
};

namespace {

// Rows for every page in every language at device pixel ratios 1 and 2; the
// German rows carry the page's name, the others the language in front.
void PageRows() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    const struct {
        const char* name;
        InfoPage::Kind kind;
        QSize size;
    } pages[] = {
        {"Informationen", InfoPage::Information, {746, 483}},
        {"Variante1", InfoPage::Variant1, {746, 480}},
        {"Variante2", InfoPage::Variant2, {746, 500}},
        {"Konstanten", InfoPage::Constants, {746, 250}},
        {"Anleitung", InfoPage::Instructions, {746, 530}},
    };
    for (const QString& language : AvailableLanguages())
        for (const auto& page : pages)
            for (qreal dpr : {1.0, 2.0}) {
                const QByteArray prefix =
                    language == QLatin1String("de") ? QByteArray() : language.toLatin1() + '-';
                QTest::addRow("%s%s@%gx", prefix.constData(), page.name, dpr)
                    << language << int(page.kind) << page.size << dpr;
            }
}

// The pages are laid out in the language of the installed translation.
void Speak(const QString& language) {
    QCOMPARE(InstallTranslation(*QCoreApplication::instance(), language), language);
}

} // namespace

void TestInfoPages::fitsDesignedSize_data() {
    PageRows();
}

void TestInfoPages::fitsDesignedSize() {
    QFETCH(QString, language);
    Speak(language);
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    const auto k = InfoPage::Kind(kind);
    QCOMPARE(InfoPage::DesignedSize(k), size);
    const QImage img = InfoPage::Render(k, dpr);
    const QByteArray dump = qgetenv("QUINDEL_PAGE_DUMP");
    if (!dump.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dump));
        img.save(
            QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(dump), QTest::currentDataTag()));
    }
    QCOMPARE(img.size(), size * dpr);
    QCOMPARE(img.devicePixelRatio(), dpr);
    const QSizeF content = InfoPage::ContentSize(k);
    QVERIFY2(
        content.width() <= size.width() && content.height() <= size.height(),
        qPrintable(
            QStringLiteral("content needs %1 x %2").arg(content.width()).arg(content.height())));
}

void TestInfoPages::showsTextOnWhite_data() {
    PageRows();
}

// A page that failed to load its text shows up here: the page must carry a
// fair amount of ink on a white ground, and a white margin must run all round.
void TestInfoPages::showsTextOnWhite() {
    QFETCH(QString, language);
    Speak(language);
    QFETCH(int, kind);
    QFETCH(qreal, dpr);
    const QImage img = InfoPage::Render(InfoPage::Kind(kind), dpr);
    qreal dark = 0, white = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            dark += IsDark(c);
            white += IsWhite(c);
        }
    const qreal total = qreal(img.width()) * img.height();
    QVERIFY2(dark / total > 0.02, qPrintable(QString::number(dark / total)));
    QVERIFY2(dark / total < 0.25, qPrintable(QString::number(dark / total)));
    QVERIFY2(white / total > 0.6, qPrintable(QString::number(white / total)));

    const int edge = qRound(4 * dpr);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool inMargin =
                x < edge || y < edge || x >= img.width() - edge || y >= img.height() - edge;
            if (inMargin && !IsWhite(img.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("ink in the margin at %1,%2").arg(x).arg(y)));
        }
}

void TestInfoPages::resultBoxAtLowerRight_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("dpr");
    for (const QString& language : AvailableLanguages())
        for (int variant : {1, 2})
            for (qreal dpr : {1.0, 2.0})
                QTest::addRow("%sVariante%d@%gx",
                              language == QLatin1String("de") ? "" : qPrintable(language + '-'),
                              variant, dpr)
                    << language << int(variant == 1 ? InfoPage::Variant1 : InfoPage::Variant2)
                    << dpr;
}

// The charge formula stands in a frame in the lower right corner: two long
// horizontal rules in the lower right quarter, joined by vertical rules, with
// the formula's ink between them.
void TestInfoPages::resultBoxAtLowerRight() {
    QFETCH(QString, language);
    Speak(language);
    QFETCH(int, kind);
    QFETCH(qreal, dpr);
    const QImage img = InfoPage::Render(InfoPage::Kind(kind), dpr);
    const int w = img.width(), h = img.height();
    const int minRule = qRound(200 * dpr);

    int bottom = -1;
    for (int y = h - 1; y >= h / 2 && bottom < 0; --y)
        if (LongestDarkRun(img, y, w / 2, w) >= minRule)
            bottom = y;
    QVERIFY2(bottom >= h - 40 * dpr, "no frame near the bottom of the page");
    int top = -1;
    for (int y = bottom - qRound(30 * dpr); y >= h / 2 && top < 0; --y)
        if (LongestDarkRun(img, y, w / 2, w) >= minRule)
            top = y;
    QVERIFY2(top > 0, "no upper edge of the frame");
    QVERIFY(bottom - top < h / 3);

    // The right edge: a column in the last 40 pixels dark from top to bottom.
    int right = -1;
    for (int x = w - 1; x >= w - 40 * dpr && right < 0; --x) {
        bool full = true;
        for (int y = top; y <= bottom && full; ++y)
            full = IsDark(img.pixel(x, y));
        if (full)
            right = x;
    }
    QVERIFY2(right > 0, "no right edge of the frame");

    int left = -1;
    for (int x = right - minRule; x >= w / 3 && left < 0; --x) {
        bool full = true;
        for (int y = top; y <= bottom && full; ++y)
            full = IsDark(img.pixel(x, y));
        if (full)
            left = x;
    }
    QVERIFY2(left > 0, "no left edge of the frame");

    // The formula inside: a fair share of ink, clear of the frame.
    const int inset = qRound(6 * dpr);
    int ink = 0, area = 0;
    for (int y = top + inset; y < bottom - inset; ++y)
        for (int x = left + inset; x < right - inset; ++x) {
            ink += IsDark(img.pixel(x, y));
            ++area;
        }
    QVERIFY2(ink > area / 60, qPrintable(QStringLiteral("%1 of %2").arg(ink).arg(area)));
}

void TestInfoPages::widgetPaintsItsPage_data() {
    QTest::addColumn<qreal>("zoom");
    for (qreal zoom : {0.5, 0.56, 0.75, 0.88, 1.0, 1.37, 1.6, 2.5})
        QTest::addRow("zoom %g", zoom) << zoom;
}

// The page widget shows the page rendered for its size, one rendered pixel
// on each device pixel, whatever its zoom: the whole designed page, scaled.
void TestInfoPages::widgetPaintsItsPage() {
    QFETCH(qreal, zoom);
    Speak(QStringLiteral("de"));
    for (InfoPage::Kind kind : {InfoPage::Information, InfoPage::Variant1, InfoPage::Variant2,
                                InfoPage::Constants, InfoPage::Instructions}) {
        QWidget parent;
        InfoPage page(kind, &parent);
        const QSize designed = InfoPage::DesignedSize(kind);
        QCOMPARE(page.size(), designed);
        page.resize(qRound(designed.width() * zoom), qRound(designed.height() * zoom));
        const QImage shown = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected =
            InfoPage::Render(kind, page.devicePixelRatioF() * page.width() / designed.width());
        expected.setDevicePixelRatio(shown.devicePixelRatio()); // compare the pixels
        QCOMPARE(shown.width(), expected.width());
        const int rows = qMin(shown.height(), expected.height());
        QVERIFY(qAbs(shown.height() - expected.height()) <= 1);
        QCOMPARE(shown.copy(0, 0, shown.width(), rows),
                 expected.convertToFormat(QImage::Format_RGB32).copy(0, 0, shown.width(), rows));

        // Compared at a quarter of the designed size, where the hinting of
        // the zoomed fonts counts for little: a whole page differs by up to 6
        // grey levels (8 with the font rendering of Windows, under Wine), a
        // page drawn at the designed size and cut off by 15 and more.
        const QSize coarse = designed / 4;
        const qreal difference =
            MeanDifference(shown.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                           InfoPage::Render(kind, 1).scaled(coarse, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
        QVERIFY2(difference < 11, qPrintable(QStringLiteral("page %1 differs by %2 grey levels")
                                                 .arg(int(kind))
                                                 .arg(difference)));
    }
}

// The constants the students compute with are those the droplets move by:
// a changed constant in the simulation fails here until the page follows.
void TestInfoPages::constantsPageGivesTheSimulationsConstants_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : AvailableLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestInfoPages::constantsPageGivesTheSimulationsConstants() {
    QFETCH(QString, language);
    const QString translated = QStringLiteral(":/pages/%1/konstanten.html").arg(language);
    QFile file(QFile::exists(translated) ? translated : QStringLiteral(":/pages/konstanten.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = page.toPlainText().simplified();
    const QLocale locale(language);
    const struct {
        double value;
        const char* unit;
    } constants[] = {{double(Physics::OilDensity), "kg/m3"},
                     {double(Physics::Gravity), "m/s2"},
                     {double(Physics::PlateDistance), "m"},
                     {double(Physics::AirViscosity), "N·s/m2"},
                     {ScaleDivision, "m"}};
    for (const auto& constant : constants) {
        const QString written = AsThePagesWrite(constant.value, locale) + QLatin1Char(' ') +
                                QString::fromUtf8(constant.unit);
        QVERIFY2(text.contains(written), qPrintable(written + QStringLiteral(" in: ") + text));
    }
}

QTEST_MAIN(TestInfoPages)
#include "tst_infopages.moc"
