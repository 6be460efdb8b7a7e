#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "Motion.h"
#include "OutsideTool.h"
#include "log/LabSheet.h"
#include "log/MeasurementLog.h"
#include "shell/Language.h"

namespace {

// A device that takes `room` bytes and then fails every write, as a file on
// a full disk does.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (room_ <= 0)
            return -1;
        const qint64 n = std::min(size, room_);
        written.append(data, n);
        room_ -= n;
        return n;
    }

private:
    qint64 room_;
};

// A word of a PDF page as poppler finds it, its box in points.
struct Word {
    QString text;
    QRectF box;
};

QString Poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty())
        return QString();
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

QList<Word> Words(const QString& pdf, int page) {
    const QString xhtml = Poppler("pdftotext", {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const Word& a, const Word& b) { return a.box.top() < b.box.top(); });
    return words;
}

// The first row of the table below `top`: the first line of the page whose
// leftmost word is a row number.
std::optional<Word> FirstRowNumber(const QList<Word>& words, double top) {
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    for (const Word& w : words) {
        if (w.box.top() <= top || !number.match(w.text).hasMatch())
            continue;
        const bool leftmost = std::none_of(words.begin(), words.end(), [&](const Word& o) {
            return qAbs(o.box.top() - w.box.top()) < 1 && o.box.left() < w.box.left();
        });
        if (leftmost)
            return w;
    }
    return std::nullopt;
}

// A printed figure: its value, and half a unit of its last digit.
struct Figure {
    double value = 0, halfUnit = 0;
};
// "2,086·10−5" or "0,9586", with a decimal comma or point.
Figure ParseFigure(const QString& text) {
    static const QRegularExpression figure(
        QStringLiteral("^(\\d+)(?:[.,](\\d+))?(?:·10([−-]?\\d+))?$"));
    const auto m = figure.match(text);
    if (!m.hasMatch())
        return {qQNaN(), 0};
    QString mantissa = m.captured(1);
    const QString decimals = m.captured(2);
    if (!decimals.isEmpty())
        mantissa += QStringLiteral(".") + decimals;
    QString exponent = m.captured(3);
    exponent.replace(QStringLiteral("−"), QStringLiteral("-"));
    const double scale = std::pow(10.0, exponent.isEmpty() ? 0 : exponent.toInt());
    return {mantissa.toDouble() * scale, 0.5 * std::pow(10.0, -int(decimals.size())) * scale};
}

// The sheet's measurements: variants in this order, times as the readouts show them.
void FillLog(MeasurementLog& log, const QList<int>& variants) {
    for (int variant : variants) {
        Measurement m;
        m.time = QTime(10, 15);
        m.variant = variant;
        m.riseVoltage = 150;
        if (variant == 2)
            m.fallVoltage = 150;
        m.riseCount = 2;
        m.riseSeconds = QStringLiteral("12.50");
        m.fallCount = 2;
        m.fallSeconds = QStringLiteral("7.25");
        m.distance = 2;
        m.droplet = 4;
        log.Add(m);
    }
}

} // namespace

// The lab sheet: its worked example agrees with the simulation's droplet and
// with its own printed figures; the PDF renders as A4 pages across, with the
// rows, a header that breaks no word and repeats on every page, columns wide
// enough to write in, and the formulas; a failed write is never a saved sheet.
class TestLabSheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // The speed a droplet settles at under the simulation's step (m/s, up positive).
    static double SettledSpeed(const WorkedExample& e, double voltage) {
        TDroplet d;
        d.Radius = e.radius;
        d.Charge = double(e.charges * Physics::ElementaryCharge);
        for (int i = 0; i < 200; ++i)
            StepDroplet(d, voltage, Real(1e-6L));
        return double(d.VY);
    }

    // Writes the sheet of `log` in `language` and returns the PDF's path.
    QString Sheet(const MeasurementLog& log, const QString& name) {
        const QString pdf = dir_.filePath(name + QStringLiteral(".pdf"));
        if (!WriteLabSheet(log, pdf))
            return QString();
        if (qEnvironmentVariableIsSet("QUINDEL_SHEET_DUMP")) {
            const QString dump =
                qEnvironmentVariable("QUINDEL_SHEET_DUMP") + name + QStringLiteral(".pdf");
            QFile::remove(dump);
            QFile::copy(pdf, dump);
        }
        return pdf;
    }

private slots:
    void cleanup() { InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de")); }

    void workedExampleMatchesTheSimulation_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("variant 1: falls without field") << 1;
        QTest::newRow("variant 2: falls in the reversed field") << 2;
    }
    void workedExampleMatchesTheSimulation() {
        QFETCH(int, variant);
        const WorkedExample e = MakeWorkedExample(variant);
        const double fallVoltage = variant == 1 ? 0 : -e.voltage;
        QVERIFY(qFuzzyCompare(SettledSpeed(e, e.voltage), e.vRise));
        QVERIFY(qFuzzyCompare(-SettledSpeed(e, fallVoltage), e.vFall));
        QVERIFY(qFuzzyCompare(e.tRise * e.vRise, 2e-5));
        // The student's steps, from rounded figures, lead back to the droplet
        // within the four digits the sheet prints.
        QVERIFY(qAbs(e.radiusBack / e.radius - 1) < 1e-3);
        QCOMPARE(e.chargeNumberBack, 3.0);
    }

    // Rendered with poppler: A4 pages across, page 1 not blank, and its text,
    // in the language of the window, holds the heading or its blanks, the rows
    // without a unit in their cells and both methods' formulas when both were
    // used.
    void pdfRendersA4Pages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("de, with group and date")
            << "de"
            << "Anna & Ben" << QDate(2026, 3, 9)
            << QStringList{"Name: Anna & Ben", "Klasse: __", "Datum: 09.03.2026",
                           "n = q/e",          "Variante 1", "Variante 2",
                           "Stokes",           "negativ",    "12,50 2 7,25 2 4"};
        QTest::newRow("en, blanks")
            << "en"
            << "" << QDate()
            << QStringList{"Name: ____", "Class: ____", "Date: ____", "n = q/e",         "Method 1",
                           "Method 2",   "Stokes",      "negatively", "12.50 2 7.25 2 4"};
    }
    void pdfRendersA4Pages() {
        QFETCH(QString, language);
        QFETCH(QString, group);
        QFETCH(QDate, date);
        QFETCH(QStringList, words);
        QUINDEL_NEEDS_TOOL(HavePoppler(), "poppler's pdftoppm and pdftotext");
        InstallTranslation(*QCoreApplication::instance(), language);
        MeasurementLog log;
        FillLog(log, {1, 2, 1});
        log.SetHeading({group, date});
        const QString pdf = Sheet(log, language);
        QVERIFY(!pdf.isEmpty());
        Poppler("pdftoppm", {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                             pdf, dir_.filePath(language + QStringLiteral("-page"))});
        const QStringList pages =
            QDir(dir_.path())
                .entryList({language + QStringLiteral("-page*.png")}, QDir::Files, QDir::Name);
        QVERIFY(!pages.isEmpty() && pages.size() <= 2);
        for (const QString& name : pages) {
            const QImage page(dir_.filePath(name));
            QVERIFY(qAbs(double(page.width()) / page.height() - 297.0 / 210.0) < 0.01);
        }
        const QImage first(dir_.filePath(pages.first()));
        int dark = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                dark += qGray(first.pixel(x, y)) < 128;
        QVERIFY(dark > 1000);

        const QString sheet =
            Poppler("pdftotext", {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified();
        for (const QString& word : words)
            QVERIFY2(sheet.contains(word), qPrintable(word + QStringLiteral(" in ") + sheet));
    }

    // The sheet's text is set in the regular face and its headings in the
    // bold one: a font database that hands out one face for the other (as
    // Windows' does with some installed fonts) would set it all bold.
    void bodyRegularHeadingsBold_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("en") << "en";
    }
    void bodyRegularHeadingsBold() {
        QFETCH(QString, language);
        InstallTranslation(*QCoreApplication::instance(), language);
        MeasurementLog log;
        FillLog(log, {1, 2});
        const QString pdf = Sheet(log, language);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The embedded faces, by their PostScript names without the subset's
        // prefix ("ABCDEF+").
        QStringList faces;
        static const QRegularExpression fontName(
            QStringLiteral("/FontName\\s*/(?:[A-Z]{6}\\+)?([A-Za-z0-9-]+)"));
        for (const QRegularExpressionMatch& m :
             fontName.globalMatch(QString::fromLatin1(file.readAll())))
            faces << m.captured(1);
        const auto bold = [](const QString& face) { return face.contains(QStringLiteral("Bold")); };
        QVERIFY2(std::any_of(faces.cbegin(), faces.cend(), bold), qPrintable(faces.join(' ')));
        QVERIFY2(!std::all_of(faces.cbegin(), faces.cend(), bold), qPrintable(faces.join(' ')));
    }

    // A student redoing the worked example from the sheet gets the printed
    // figures: every speed, the radius, the charge and n, computed from the
    // figures printed before them, round to the printed ones. Both values of
    // e are printed as they are, with their relative difference.
    void exampleArithmeticFromThePrintedFigures_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int>>("variants");
        QTest::addColumn<int>("method");
        QTest::newRow("de, method 1") << "de" << QList<int>{2, 1} << 1;
        QTest::newRow("de, method 2") << "de" << QList<int>{2} << 2;
        QTest::newRow("en, method 1") << "en" << QList<int>{1} << 1;
        QTest::newRow("en, method 2") << "en" << QList<int>{2, 2} << 2;
    }
    void exampleArithmeticFromThePrintedFigures() {
        QFETCH(QString, language);
        QFETCH(QList<int>, variants);
        QFETCH(int, method);
        QUINDEL_NEEDS_TOOL(HavePoppler(), "poppler's pdftotext");
        InstallTranslation(*QCoreApplication::instance(), language);
        MeasurementLog log;
        FillLog(log, variants);
        const QString pdf = Sheet(log, QStringLiteral("example-") + QTest::currentDataTag());
        QVERIFY(!pdf.isEmpty());
        const QString sheet =
            Poppler("pdftotext", {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified();

        const QString num = QStringLiteral("(\\d+(?:[.,]\\d+)?(?:·10[−-]?\\d+)?)");
        const auto figures = [&](const QString& before, const QString& after) {
            QList<Figure> found;
            const QRegularExpression pattern(QRegularExpression::escape(before) + num +
                                             QRegularExpression::escape(after));
            for (auto it = pattern.globalMatch(sheet); it.hasNext();)
                found << ParseFigure(it.next().captured(1));
            return found;
        };
        const auto figure = [&](const QString& before, const QString& after) {
            const QList<Figure> found = figures(before, after);
            return found.isEmpty() ? Figure{qQNaN(), 0} : found.first();
        };
        const auto tr = [](const char* context, const char* text) {
            return QCoreApplication::translate(context, text);
        };
        const auto name = [&](int column) { return log.Header(column).section(" (", 0, 0); };
        const QString vRise = QStringLiteral("v") + tr("InfoPage", "Steig");
        const QString vFall = QStringLiteral("v") + tr("InfoPage", "Fall");
        const QString tRise = name(MeasurementLog::RiseTime);
        const QString tFall = name(MeasurementLog::FallTime);

        const double density =
            figure(QStringLiteral("ρ") + tr("InfoPage", "Öl") + " = ", " kg/m³").value;
        const double g = figure(" g = ", " m/s²").value;
        const double d = figure(" d = ", " m").value;
        const double eta = figure("η = ", " N·s/m²").value;
        const QList<Figure> charges = {
            figure(" e = ", " C " + tr("LabSheet", "(in der Simulation)")),
            figure(" e = ", " C " + tr("LabSheet", "(exakt, SI seit 2019)"))};
        QCOMPARE(charges[0].value, double(Physics::ElementaryCharge));
        QCOMPARE(charges[1].value, double(Physics::ElementaryChargeSI));
        // The first figure after the SI value: their relative difference.
        const QString si = tr("LabSheet", "(exakt, SI seit 2019)");
        const Figure difference = ParseFigure(
            QRegularExpression(num).match(sheet, sheet.indexOf(si) + si.size()).captured(1));
        QVERIFY(qAbs(difference.value - qAbs(charges[0].value - charges[1].value) /
                                            charges[1].value) <= difference.halfUnit);

        const double u = figure(QStringLiteral("U") + tr("InfoPage", "K") + " = ", " V").value;
        const double s = figure(" s = ", " m").value;
        const double tr_ = figure(tRise + " = ", " s").value;
        const double tf = figure(tFall + " = ", " s").value;
        const Figure vr = figure(vRise + " = s / " + tRise + " = ", " m/s");
        const Figure vf = figure(vFall + " = s / " + tFall + " = ", " m/s");
        const Figure r = figure(" r = ", " m ");
        const Figure q = figure(" q = ", " C");
        const Figure n = figure(" n = q / e = ", " ");
        for (double value :
             {density, g, d, eta, u, s, tr_, tf, vr.value, vf.value, r.value, q.value, n.value})
            QVERIFY2(std::isfinite(value), qPrintable(sheet));
        QCOMPARE(density, double(Physics::OilDensity));
        QCOMPARE(g, double(Physics::Gravity));
        QCOMPARE(d, double(Physics::PlateDistance));
        QCOMPARE(eta, double(Physics::AirViscosity));

        const double pi = std::acos(-1.0);
        const auto within = [](double computed, const Figure& printed) {
            // Half a unit of the last digit, and a hair for the binary.
            return qAbs(computed - printed.value) <= printed.halfUnit * (1 + 1e-9);
        };
        QVERIFY2(within(s / tr_, vr), qPrintable(QString::number(s / tr_)));
        QVERIFY2(within(s / tf, vf), qPrintable(QString::number(s / tf)));
        const double radius = method == 1
                                  ? std::sqrt(9 * eta * vf.value / (2 * density * g))
                                  : std::sqrt(9 * eta * (vf.value - vr.value) / (4 * density * g));
        QVERIFY2(within(radius, r), qPrintable(QString::number(radius)));
        const double charge =
            (method == 1 ? 6 : 3) * pi * eta * r.value * d * (vf.value + vr.value) / u;
        QVERIFY2(within(charge, q), qPrintable(QString::number(charge)));
        QVERIFY(within(q.value / charges[0].value, n));
        // And it is the droplet the example began with.
        QCOMPARE(n.value, figure(" q = ", " e").value);
    }

    // Read back with poppler, the table's header on page 1 and, repeated,
    // on page 2 holds exactly the words of the log's headers and of the
    // student's columns: no word broken inside, and the units apart.
    void headerKeepsWordsWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("en") << "en";
    }
    void headerKeepsWordsWhole() {
        QFETCH(QString, language);
        QUINDEL_NEEDS_TOOL(HavePoppler(), "poppler's pdftotext");
        InstallTranslation(*QCoreApplication::instance(), language);
        MeasurementLog log;
        FillLog(log, QList<int>(30, 1) << 2);
        const QString pdf = Sheet(log, QStringLiteral("rows-") + language);
        QVERIFY(!pdf.isEmpty());

        QStringList expected;
        for (int c : {MeasurementLog::Number, MeasurementLog::Variant, MeasurementLog::RiseVoltage,
                      MeasurementLog::FallVoltage, MeasurementLog::RiseCount,
                      MeasurementLog::RiseTime, MeasurementLog::FallCount, MeasurementLog::FallTime,
                      MeasurementLog::Distance, MeasurementLog::Droplet})
            expected << log.Header(c).remove('(').remove(')').split(' ', Qt::SkipEmptyParts);
        expected << "v" << QCoreApplication::translate("InfoPage", "Steig")
                 << QCoreApplication::translate("InfoPage", "Fall") << "m/s"
                 << "r"
                 << "m"
                 << "q"
                 << "C"
                 << "n"
                 << "="
                 << "q/e";
        std::sort(expected.begin(), expected.end());
        expected.removeDuplicates();

        for (int page : {1, 2}) {
            const QList<Word> words = Words(pdf, page);
            double top = 0;
            if (page == 1) {
                const QString heading = QCoreApplication::translate("LabSheet", "Messwerte");
                const auto it = std::find_if(words.begin(), words.end(),
                                             [&](const Word& w) { return w.text == heading; });
                QVERIFY(it != words.end());
                top = it->box.bottom();
            }
            const std::optional<Word> row = FirstRowNumber(words, top);
            QVERIFY2(row, qPrintable(QStringLiteral("no row on page %1").arg(page)));
            QStringList header;
            for (const Word& w : words)
                if (w.box.top() > top && w.box.bottom() < row->box.top())
                    header << w.text;
            std::sort(header.begin(), header.end());
            header.removeDuplicates();
            QCOMPARE(header, expected);
        }
    }

    // On paper, each of the five columns the student fills in is at least
    // 30 mm wide between its borders.
    void writingColumnsAreWide() {
        QUINDEL_NEEDS_TOOL(HavePoppler(), "poppler's pdftoppm");
        MeasurementLog log;
        FillLog(log, {1, 2});
        const QString pdf = Sheet(log, QStringLiteral("columns"));
        QVERIFY(!pdf.isEmpty());
        const std::optional<Word> row = FirstRowNumber(Words(pdf, 1), 0);
        QVERIFY(row);
        constexpr int Dpi = 150;
        Poppler("pdftoppm",
                {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                 QStringLiteral("-png"), pdf, dir_.filePath(QStringLiteral("columns"))});
        const QStringList pages = QDir(dir_.path()).entryList({QStringLiteral("columns*.png")});
        QCOMPARE(pages.size(), 1);
        const QImage page(dir_.filePath(pages.first()));
        // The borders the row's middle crosses, from the right: the student's
        // cells are empty, so the first six dark runs are their borders.
        const int y = int(row->box.center().y() * Dpi / 72);
        QList<int> borders;
        bool inside = false;
        for (int x = page.width() - 1; x >= 0 && borders.size() < 6; --x) {
            const bool dark = qGray(page.pixel(x, y)) < 224;
            if (dark && !inside)
                borders << x;
            inside = dark;
        }
        QCOMPARE(borders.size(), 6);
        for (int i = 1; i < borders.size(); ++i) {
            const double mm = (borders[i - 1] - borders[i]) * 25.4 / Dpi;
            QVERIFY2(mm >= 30, qPrintable(QStringLiteral("%1 mm between x = %2 and %3 at y = %4")
                                              .arg(mm)
                                              .arg(borders[i])
                                              .arg(borders[i - 1])
                                              .arg(y)));
        }
    }

    // A sheet counts as written only when every byte reached the device; a
    // file that cannot be made is no sheet either.
    void failedWriteIsNotASavedSheet_data() {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("written");
        QTest::newRow("full from the start") << qint64(0) << false;
        QTest::newRow("fills up after 1000 bytes") << qint64(1000) << false;
        QTest::newRow("room enough") << std::numeric_limits<qint64>::max() << true;
    }
    void failedWriteIsNotASavedSheet() {
        QFETCH(qint64, room);
        QFETCH(bool, written);
        MeasurementLog log;
        FillLog(log, {1});
        FillingDevice device(room);
        QCOMPARE(WriteLabSheet(log, device), written);
        if (written) {
            QVERIFY(device.written.startsWith("%PDF-"));
            QVERIFY(device.written.trimmed().endsWith("%%EOF"));
        }
    }
    void unwritableFolderIsNotASavedSheet() {
        MeasurementLog log;
        FillLog(log, {1});
        const QString path = dir_.filePath(QStringLiteral("missing/sheet.pdf"));
        QVERIFY(!WriteLabSheet(log, path));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestLabSheet)
#include "tst_labsheet.moc"
