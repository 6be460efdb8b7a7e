#include <QFile>
#include <QTest>
#include <cmath>

#include "GeneratedClass.h"
#include "log/ChargeHistogram.h"
#include "log/ClassResultsWindow.h"
#include "shell/Language.h"

// A class of 30 groups, each timing a droplet of its own seeded spray by the
// simulation's rules (GeneratedClass.h), hands in its logs in both languages
// and both regional conventions. Every row's charge is its droplet's true
// n e, and the class's pooled e comes within 2 % of the simulation's.
//
// With QUINDEL_CLASS_SCREENSHOT naming a file, the window with this class is
// saved there as a picture (docs/class-results.png: with LANG=de_DE.UTF-8,
// for the German decimal sign).
class TestClassGenerated : public QObject {
    Q_OBJECT

    static constexpr int ClassSize = 30;

private slots:
    void pooledChargeOfAClass() {
        const std::vector<GeneratedClass::Group> groups = GeneratedClass::MeasureClass(ClassSize);
        QCOMPARE(int(groups.size()), ClassSize);
        ClassResultsWindow window;
        const CsvDialect dialects[] = {{QLatin1Char(';'), QStringLiteral(",")},
                                       {QLatin1Char(','), QStringLiteral(".")}};
        std::vector<QByteArray> files;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // Two groups of every four save in English, two of every two with
            // a decimal point.
            InstallTranslation(*QCoreApplication::instance(),
                               i % 4 < 2 ? QStringLiteral("de") : QStringLiteral("en"));
            files.push_back(GeneratedClass::SavedLog(groups[i], dialects[i % 2]));
            const QString line =
                window.AddFile(QStringLiteral("gruppe%1.csv").arg(groups[i].seed), files.back());
            QVERIFY2(window.Results().Rows().size() == i + 1, qPrintable(line));
        }
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de"));

        const double e = double(Physics::ElementaryCharge);
        const std::vector<ClassRow>& rows = window.Results().Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QVERIFY2(rows[i].problem.isEmpty(), qPrintable(rows[i].problem));
            QCOMPARE(std::lround(rows[i].charge / e), long(*groups[i].row.chargeNumber));
        }
        const Evaluation::PooledCharge pooled = window.Results().Pooled();
        qInfo("e from %d droplets (sum of n %ld): (%.4f +- %.4f)e-19 C, simulation %.4fe-19 C, "
              "%+.2f %%",
              pooled.used, pooled.multiples, pooled.charge / 1e-19, pooled.uncertainty / 1e-19,
              e / 1e-19, 100 * (pooled.charge / e - 1));
        QCOMPARE(pooled.used, ClassSize);
        QVERIFY(std::fabs(pooled.charge / e - 1) < 0.02);
        QVERIFY(pooled.uncertainty > 0 && pooled.uncertainty < 0.02 * e);

        const QString screenshot = qEnvironmentVariable("QUINDEL_CLASS_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            // The teacher's window opens the same files in one language.
            ClassResultsWindow teacher;
            for (std::size_t i = 0; i < groups.size(); ++i)
                teacher.AddFile(QStringLiteral("gruppe%1.csv").arg(groups[i].seed), files[i]);
            teacher.resize(1000, 900);
            teacher.show();
            QVERIFY(QTest::qWaitForWindowExposed(&teacher));
            QVERIFY(teacher.grab().save(screenshot));
        }
    }
};

QTEST_MAIN(TestClassGenerated)
#include "tst_classgenerated.moc"
