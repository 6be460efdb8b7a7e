#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "LabSheet.h"
#include "Language.h"
#include "MeasurementLog.h"
#include "Motion.h"

// The lab sheet: its worked example agrees with the simulation's droplet, and
// the PDF renders as A4 pages with the rows and the formulas.
class TestLabSheet : public QObject {
    Q_OBJECT

    // The speed a droplet settles at under the simulation's step (m/s, up positive).
    static double SettledSpeed(const WorkedExample& e, double voltage) {
        TDroplet d;
        d.Radius = e.radius;
        d.Charge = double(e.charges * Physics::ElementaryCharge);
        for (int i = 0; i < 200; ++i)
            StepDroplet(d, voltage, 1e-6L);
        return double(d.VY);
    }

private slots:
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
        // The student's steps lead back to the droplet.
        QVERIFY(qFuzzyCompare(e.radiusBack, e.radius));
        QVERIFY(qFuzzyCompare(e.chargeBack / double(Physics::ElementaryCharge), 3.0));
    }

    // Rendered with poppler: A4 pages, page 1 not blank, and its text, in
    // the language of the window, holds the blanks, the rows as the readouts
    // show them and both variants' formulas when both were used.
    void pdfRendersA4Pages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("riseTime");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("de") << "de"
                            << "12,50s"
                            << QStringList{"Name:",      "Klasse:",    "Datum:", "n = q/e",
                                           "Variante 1", "Variante 2", "Stokes", "negativ"};
        QTest::newRow("en") << "en"
                            << "12.50s"
                            << QStringList{"Name:",     "Class:",    "Date:",  "n = q/e",
                                           "Variant 1", "Variant 2", "Stokes", "negatively"};
    }
    void pdfRendersA4Pages() {
        QFETCH(QString, language);
        QFETCH(QString, riseTime);
        QFETCH(QStringList, words);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftoppm.isEmpty() || pdftotext.isEmpty())
            QSKIP("poppler's pdftoppm and pdftotext are not installed");
        InstallTranslation(*QCoreApplication::instance(), language);
        MeasurementLog log;
        for (int variant : {1, 2, 1}) {
            Measurement m;
            m.time = QTime(10, 15);
            m.variant = variant;
            m.riseVoltage = 150;
            m.riseCount = 2;
            m.riseTimeShown = riseTime;
            m.riseSeconds = QStringLiteral("12.50");
            m.fallCount = 2;
            m.fallTimeShown = QStringLiteral("7,25s");
            m.fallSeconds = QStringLiteral("7.25");
            log.Add(m);
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(WriteLabSheet(log, pdf));
        if (qEnvironmentVariableIsSet("QUINDEL_SHEET_DUMP"))
            QFile::copy(pdf, qEnvironmentVariable("QUINDEL_SHEET_DUMP"));
        QProcess render;
        render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                pdf, dir.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        const QStringList pages =
            QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        QVERIFY(!pages.isEmpty() && pages.size() <= 3);
        for (const QString& name : pages) {
            const QImage page(dir.filePath(name));
            QVERIFY(qAbs(double(page.height()) / page.width() - 297.0 / 210.0) < 0.01);
        }
        const QImage first(dir.filePath(pages.first()));
        int dark = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                dark += qGray(first.pixel(x, y)) < 128;
        QVERIFY(dark > 1000);

        QProcess text;
        text.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString sheet = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& word : words + QStringList{riseTime})
            QVERIFY2(sheet.contains(word), qPrintable(word));
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de"));
    }
};

QTEST_MAIN(TestLabSheet)
#include "tst_labsheet.moc"
