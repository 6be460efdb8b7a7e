#include <QBuffer>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "Motion.h"
#include "log/ChargeHistogram.h"
#include "log/ClassResultsWindow.h"
#include "log/LogExport.h"
#include "log/MeasurementLog.h"
#include "shell/Language.h"
#include "window/ControlNames.h"

// The teacher's class results: the charge of each row of the students'
// saved logs, files of either language and regional convention, files read
// twice or not logs at all, the chart at two zooms, and what is saved.
class TestClassResults : public QObject {
    Q_OBJECT

    // A log as the German program saves it under German regional settings,
    // with these rows.
    static QByteArray GermanLog(const QStringList& rows) {
        QString text = QStringLiteral(
            "Nr.;Uhrzeit;Variante;U Steigen (V);U Fallen (V);Anzahl Steigen;t Steigen (s);"
            "Anzahl Fallen;t Fallen (s);Strecke (Skt.);Simulationsgeschw.;Tröpfchen;Gruppe;"
            "Datum\r\n");
        for (const QString& row : rows)
            text += row + QStringLiteral("\r\n");
        return "\xEF\xBB\xBF" + text.toUtf8();
    }

    // Rows worked by hand with the formulas and constants of the information
    // pages (rho 875.3 kg/m^3, g 9.81 m/s^2, d 6e-3 m, eta 1.8e-5 N s/m^2, a
    // division 1e-5 m): v = s n / t, then q.
    static Measurement Row(int variant, double volts, int rises, const char* riseTime, int falls,
                           const char* fallTime, double divisions, int second) {
        Measurement m;
        m.time = QTime(10, 0, second);
        m.variant = variant;
        m.riseVoltage = volts;
        if (variant == 2)
            m.fallVoltage = volts;
        m.riseCount = rises;
        m.riseSeconds = QString::fromLatin1(riseTime);
        m.fallCount = falls;
        m.fallSeconds = QString::fromLatin1(fallTime);
        m.distance = divisions;
        m.speed = 2;
        return m;
    }
    // Variant 1, 150 V, three rises in 2.88 s and three falls in 1.57 s over
    // two divisions: v_Steig = 2.0833e-5 m/s, v_Fall = 3.8217e-5 m/s.
    static constexpr double Variant1Charge = 4.811805688e-19;
    // Variant 2, 120 V both ways, two rises in 1.95 s and two falls in 0.63 s
    // over two divisions: v_Steig = 2.0513e-5 m/s, v_Fall = 6.3492e-5 m/s.
    static constexpr double Variant2Charge = 3.208204901e-19;
    static std::vector<Measurement> TwoRows() {
        return {Row(1, 150, 3, "2.88", 3, "1.57", 2, 1), Row(2, 120, 2, "1.95", 2, "0.63", 2, 2)};
    }

    // The log of a group with these rows, saved as the program saves it.
    static QByteArray Saved(const std::vector<Measurement>& rows, const QString& group,
                            bool teacher, const CsvDialect& dialect) {
        MeasurementLog log;
        log.SetTeacher(teacher);
        log.SetHeading({group, QDate(2026, 12, 18)});
        for (const Measurement& m : rows)
            log.Add(m);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        WriteCsv(log, dialect, file);
        return file.data();
    }

    // The columns of a chart in which at least `least` pixels have the colour.
    // Returns the centres of the runs of such columns, weighted by the counts.
    static std::vector<double> Columns(const QImage& image, QRgb colour, int least) {
        std::vector<double> centres;
        double sum = 0, weight = 0;
        for (int x = 0; x <= image.width(); ++x) {
            int count = 0;
            for (int y = 0; x < image.width() && y < image.height(); ++y)
                count += image.pixel(x, y) == colour;
            if (count >= least) {
                sum += double(x) * count;
                weight += count;
            } else if (weight > 0) {
                centres.push_back(sum / weight);
                sum = weight = 0;
            }
        }
        return centres;
    }
    // The longest unbroken run of pixels of the colour in column x.
    static int Height(const QImage& image, int x, QRgb colour) {
        int longest = 0, run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = image.pixel(x, y) == colour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

private slots:
    void initTestCase() { InstallTranslation(*QCoreApplication::instance(), "de"); }

    // The charge of a row by the formulas of its variant, within 0.1 % of
    // the hand-worked value; and the rows that cannot be a measurement,
    // each with its reason (and no charge counted).
    void chargeOfARow_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<double>("charge"); // C, by hand; 0: not a measurement
        QTest::addColumn<QString>("problem");
        QTest::newRow("variant 1, three phases over two divisions")
            << "1;10:00:01;1;150;;3;2,88;3;1,57;2;2,0;;Ada;2026-12-18" << Variant1Charge << "";
        // v_Steig = 8.0e-6 m/s, v_Fall = 9.0909e-6 m/s.
        QTest::newRow("variant 1, one phase over one division, 95 V")
            << "2;10:00:02;1;95;;1;1,25;1;1,10;1;2,0;;Ada;2026-12-18" << 1.072505767e-19 << "";
        QTest::newRow("variant 2, two phases")
            << "3;10:00:03;2;120;120;2;1,95;2;0,63;2;2,0;;Ada;2026-12-18" << Variant2Charge << "";
        // v_Steig = 2.0408e-5 m/s, v_Fall = 6.25e-5 m/s.
        QTest::newRow("variant 2, one phase, 240 V, a point as decimal sign")
            << "4;10:00:04;2;240;240;1;0.98;1;0.32;2;2.0;;Ada;2026-12-18" << 1.566730931e-19 << "";
        QTest::newRow("no rise") << "5;10:00:05;1;;;0;0,00;1;1,57;2;2,0;;Ada;2026-12-18" << 0.0
                                 << "Steigen oder Fallen fehlt";
        QTest::newRow("no distance")
            << "6;10:00:06;1;150;;3;2,88;3;1,57;;2,0;;Ada;2026-12-18" << 0.0 << "Strecke fehlt";
        QTest::newRow("variant 2, another voltage in the fall")
            << "7;10:00:07;2;120;200;2;1,95;2;0,63;2;2,0;;Ada;2026-12-18" << 0.0
            << "Spannung beim Fallen anders als beim Steigen";
        QTest::newRow("a rise shorter than a frame")
            << "8;10:00:08;1;150;;1;0,00;1;1,57;2;2,0;;Ada;2026-12-18" << 0.0
            << "Zeit kürzer als ein Bild";
        QTest::newRow("variant 2, the fall slower than the rise")
            << "9;10:00:09;2;120;120;2;0,63;2;1,95;2;2,0;;Ada;2026-12-18" << 0.0
            << "keine Ladung: Fallen nicht schneller als Steigen";
        // 0.353 e: v_Steig = 1.0227e-5 m/s, v_Fall = 3.1690e-5 m/s.
        QTest::newRow("less than half of e")
            << "10;10:00:10;2;240;240;3;4,40;3;1,42;1,5;2,0;;Ada;2026-12-18" << 0.0
            << "Ladung kleiner als e/2";
        // 349 e.
        QTest::newRow("far more than a droplet carries")
            << "11;10:00:11;1;20;;1;0,10;1;0,10;2;2,0;;Ada;2026-12-18" << 0.0
            << "Ladung größer als 30 e";
    }
    void chargeOfARow() {
        QFETCH(QString, row);
        QFETCH(double, charge);
        QFETCH(QString, problem);
        ClassResults results;
        results.AddFile(QStringLiteral("ada.csv"), GermanLog({row}));
        QCOMPARE(int(results.Rows().size()), 1);
        const ClassRow& r = results.Rows().front();
        QCOMPARE(r.problem, problem);
        QCOMPARE(r.group, QStringLiteral("Ada"));
        QCOMPARE(r.file, QStringLiteral("ada.csv"));
        if (charge > 0) {
            QVERIFY2(std::fabs(r.charge / charge - 1) < 1e-3,
                     qPrintable(QString::number(r.charge)));
            QCOMPARE(int(results.Charges().size()), 1);
        } else {
            QVERIFY(results.Charges().empty());
        }
    }

    // The program's own logs, saved in either language, under either
    // regional convention, by a student's program or a teacher's (three more
    // columns), all read with the same charges.
    void filesOfEitherLanguageAndConvention_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dialect"); // field separator, decimal sign
        QTest::addColumn<bool>("teacher");
        QTest::newRow("German, semicolons and decimal commas") << "de"
                                                               << ";," << false;
        QTest::newRow("German, commas and decimal points") << "de"
                                                           << ",." << false;
        QTest::newRow("English, commas and decimal points") << "en"
                                                            << ",." << false;
        QTest::newRow("English, semicolons and decimal commas") << "en"
                                                                << ";," << false;
        QTest::newRow("English, the teacher's log") << "en"
                                                    << ",." << true;
        QTest::newRow("German, the teacher's log") << "de"
                                                   << ";," << true;
    }
    void filesOfEitherLanguageAndConvention() {
        QFETCH(QString, language);
        QFETCH(QString, dialect);
        QFETCH(bool, teacher);
        InstallTranslation(*QCoreApplication::instance(), language);
        std::vector<Measurement> rows = TwoRows();
        rows[0].chargeNumber = 3;
        rows[0].radius = 0.61e-6;
        const QByteArray file =
            Saved(rows, QStringLiteral("Ada; Ben, 10b"), teacher, {dialect[0], dialect.mid(1)});
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de"));
        ClassResults results;
        const QString line = results.AddFile(QStringLiteral("/home/ada/messwerte.csv"), file);
        QCOMPARE(int(results.Rows().size()), 2);
        QVERIFY2(line.contains(QStringLiteral("„messwerte.csv“")), qPrintable(line));
        QCOMPARE(results.Rows()[0].group, QStringLiteral("Ada; Ben, 10b"));
        QCOMPARE(results.Rows()[1].date, QStringLiteral("2026-12-18"));
        QVERIFY(std::fabs(results.Rows()[0].charge / Variant1Charge - 1) < 1e-3);
        QVERIFY(std::fabs(results.Rows()[1].charge / Variant2Charge - 1) < 1e-3);
    }

    // Each file says what became of it, in one line naming it: a file read
    // twice, or a log saved again with one more row (in the other language
    // and convention), adds only the rows not read before; a file that is no
    // log of this program, one with no rows and one that cannot be read are
    // refused, and the rest stay.
    void filesOneByOne() {
        QTemporaryDir dir;
        auto write = [&dir](const QString& name, const QByteArray& contents) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(contents);
            return f.fileName();
        };
        std::vector<Measurement> rows = TwoRows();
        const QString first =
            write(QStringLiteral("ada.csv"), Saved(rows, QStringLiteral("Ada"), false,
                                                   {QLatin1Char(';'), QStringLiteral(",")}));
        rows.push_back(Row(1, 95, 1, "1.25", 1, "1.10", 1, 3));
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("en"));
        const QString again =
            write(QStringLiteral("ada-all.csv"), Saved(rows, QStringLiteral("Ada"), false,
                                                       {QLatin1Char(','), QStringLiteral(".")}));
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de"));
        const QString foreign =
            write(QStringLiteral("noten.csv"), "Name;Note\r\nAda;1\r\nBen;2\r\n");
        const QString picture = write(QStringLiteral("bild.csv"), "\x89PNG\r\n\x1a\n\0\0\0");
        const QString empty = write(QStringLiteral("leer.csv"), GermanLog({}));
        const QString other =
            write(QStringLiteral("ben.csv"), Saved(TwoRows(), QStringLiteral("Ben"), false,
                                                   {QLatin1Char(';'), QStringLiteral(",")}));

        ClassResultsWindow window;
        window.AddFiles({first, first, again, foreign, picture, empty,
                         dir.filePath(QStringLiteral("fehlt.csv"))});
        window.AddFiles({other});

        const QStringList lines = window.Messages();
        const QStringList expected = {
            "„ada.csv“: 2 Zeile(n) gelesen.",
            "„ada.csv“: 0 Zeile(n) gelesen, 2 schon gelesen und nicht doppelt gezählt.",
            "„ada-all.csv“: 1 Zeile(n) gelesen, 2 schon gelesen und nicht doppelt gezählt.",
            "„noten.csv“ ist kein Messwerte-Protokoll dieses Programms und wurde nicht gelesen.",
            "„bild.csv“ ist kein Messwerte-Protokoll dieses Programms und wurde nicht gelesen.",
            "„leer.csv“ enthält keine Messwerte.",
            "„fehlt.csv“ konnte nicht gelesen werden: ",
            "„ben.csv“: 2 Zeile(n) gelesen."};
        QVERIFY2(lines.size() == expected.size(), qPrintable(lines.join(QLatin1Char('\n'))));
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i] == expected[i] || (expected[i].endsWith(QStringLiteral(": ")) &&
                                                 lines[i].startsWith(expected[i])),
                     qPrintable(lines[i]));
        QCOMPARE(int(window.Results().Rows().size()), 5);
        QCOMPARE(int(window.Results().Charges().size()), 5);
        QCOMPARE(window.Table()->model()->rowCount(), 5);
    }

    // The chart, drawn at zoom 1 and 2, for a class with one charge of 1 e,
    // two of 2 e and four of 3 e: the lines at 1e, 2e and 3e stand evenly
    // spaced from the charge axis's 0, each at the foot of its bar; the bars
    // are 1 : 2 : 4 high, the highest as high as the count axis; and at
    // zoom 2 every distance is twice as long.
    void chartFollowsTheZoom() {
        const double e = double(Physics::ElementaryCharge);
        const std::vector<double> charges = {e, 2 * e, 2 * e, 3 * e, 3 * e, 3 * e, 3 * e};
        ChargeHistogram chart;
        chart.SetCharges(charges, Evaluation::PoolCharges(charges, e));
        chart.SetBinWidth(0.2);
        const QRgb yellow = qRgb(255, 255, 0), blue = qRgb(73, 73, 254),
                   white = qRgb(255, 255, 255);
        double spacing[2] = {}, tallest[2] = {};
        for (int zoom : {1, 2}) {
            const QImage image = chart.Render(zoom).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(image.size(), ChargeHistogram::DesignedSize * zoom);
            // Lines and the upright axis run through most of the chart's height.
            const int tall = image.height() / 2;
            const std::vector<double> lines = Columns(image, yellow, tall);
            QCOMPARE(int(lines.size()), 3);
            const std::vector<double> axes = Columns(image, white, tall);
            QVERIFY(!axes.empty() && axes.front() < lines.front());
            const double s = lines[1] - lines[0];
            // Each line stands on whole pixels: its centre may move by up
            // to a pixel, as its neighbour's may.
            QVERIFY2(std::fabs(lines[2] - lines[1] - s) <= 1.5,
                     qPrintable(QStringLiteral("zoom %1: lines at %2 %3 %4")
                                    .arg(zoom)
                                    .arg(lines[0])
                                    .arg(lines[1])
                                    .arg(lines[2])));
            QVERIFY2(std::fabs(lines[0] - axes.front() - s) <= 1.5,
                     qPrintable(QStringLiteral("%1 %2").arg(axes.front()).arg(lines[0])));
            int heights[3];
            for (int n = 0; n < 3; ++n)
                heights[n] = Height(image, int(lines[n] + 5 * zoom), blue);
            // A bar's top is rounded to a whole pixel: a few pixels' play.
            const int play = 2 + heights[2] / 50;
            QVERIFY2(
                heights[0] > 10 * zoom && std::abs(heights[1] - 2 * heights[0]) <= play &&
                    std::abs(heights[2] - 4 * heights[0]) <= play,
                qPrintable(
                    QStringLiteral("%1 %2 %3").arg(heights[0]).arg(heights[1]).arg(heights[2])));
            // The highest bar is as high as the count axis (which runs on
            // into the charge axis's tick at 0, 5 pixels long).
            const int axis = Height(image, int(std::lround(axes.front())), white) - 5 * zoom;
            QVERIFY2(std::abs(heights[2] - axis) <= 3 * zoom,
                     qPrintable(QStringLiteral("%1 %2").arg(heights[2]).arg(axis)));
            spacing[zoom - 1] = s;
            tallest[zoom - 1] = heights[2];
        }
        QVERIFY(std::fabs(spacing[1] - 2 * spacing[0]) <= 2);
        QVERIFY(std::fabs(tallest[1] - 2 * tallest[0]) <= 3);
    }

    // The chart as PNG and PDF and the pooled table as CSV, each written
    // whole; the first save dialog starts in the user's documents; a folder
    // that does not exist fails, named in one sentence.
    void saves() {
        QStandardPaths::setTestModeEnabled(true);
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        QTemporaryDir dir;
        ClassResultsWindow window;
        window.AddFile(QStringLiteral("ada.csv"),
                       Saved(TwoRows(), QStringLiteral("Ada"), false, SystemCsvDialect()));

        window.SaveChartAsPdf();
        auto* dialog =
            window.findChild<QFileDialog*>(QString::fromLatin1(ControlNames::SaveDialog));
        QVERIFY(dialog);
        QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(documents).absolutePath());
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("klasse"));
        QMetaObject::invokeMethod(dialog, "accept");
        QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("klasse.pdf"))));

        QVERIFY(window.SaveChartPngTo(dir.filePath(QStringLiteral("chart.png"))));
        QCOMPARE(QImage(dir.filePath(QStringLiteral("chart.png"))).size(),
                 ChargeHistogram::DesignedSize * 2);
        QVERIFY(window.SaveChartPdfTo(dir.filePath(QStringLiteral("chart.pdf"))));
        QFile pdf(dir.filePath(QStringLiteral("chart.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        QVERIFY(window.SaveTableCsvTo(dir.filePath(QStringLiteral("table.csv"))));
        QFile csv(dir.filePath(QStringLiteral("table.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const CsvDialect dialect = SystemCsvDialect();
        const QStringList lines =
            QString::fromUtf8(csv.readAll()).remove(QChar(0xfeff)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines[0].split(dialect.fieldSeparator).value(ClassResultsModel::Charge),
                 QStringLiteral("q (10⁻¹⁹ C)"));
        QCOMPARE(lines[1].split(dialect.fieldSeparator).value(ClassResultsModel::Charge),
                 QString::number(Variant1Charge / ChargeUnit, 'f', 3)
                     .replace(QLatin1Char('.'), dialect.decimalSeparator));
        QVERIFY(lines.filter(QStringLiteral("e aus der Klasse")).size() == 1);
        QVERIFY(window.Status().contains(QStringLiteral("table.csv")));

        const QString nowhere = dir.filePath(QStringLiteral("fehlt/chart.png"));
        QVERIFY(!window.SaveChartPngTo(nowhere));
        QVERIFY(window.Status().contains(QDir::toNativeSeparators(nowhere)));
        QTRY_VERIFY(
            window.findChild<QMessageBox*>(QString::fromLatin1(ControlNames::SaveErrorMessage)));

        QStandardPaths::setTestModeEnabled(false);
    }

    // The bin width is the chart's; the window follows the main window's zoom.
    void binWidthAndZoom() {
        ClassResultsWindow window;
        window.BinWidth()->setValue(0.5);
        QCOMPARE(window.Chart()->BinWidth(), 0.5);
        window.SetZoom(2);
        QCOMPARE(window.Chart()->sizeHint(), ChargeHistogram::DesignedSize * 2);
    }
};

QTEST_MAIN(TestClassResults)
#include "tst_classresults.moc"
