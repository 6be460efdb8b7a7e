// The seeded monkey of Monkey.h on seeds 1 and 2, 2,500 actions each, unless
// QUINDEL_MONKEY_SEEDS and QUINDEL_MONKEY_ACTIONS choose another run.
#include "Monkey.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
// Set when the build has AddressSanitizer and its interface header can be found; without it,
// initTestCase() does nothing and a plain build needs no sanitizer library.
#define QUINDEL_SANITIZER_CALLBACK 1
#endif

class TestMonkey : public QObject {
    Q_OBJECT

    static long long Actions() {
        // An unset variable reads as an empty string, which is no number, so it ends in the
        // default just as text, zero and negative values do. The run therefore always has at least
        // one action.
        bool ok = false;
        const long long n = qEnvironmentVariable("QUINDEL_MONKEY_ACTIONS").toLongLong(&ok);
        return ok && n > 0 ? n : 2500;
    }

private slots:
    void initTestCase() {
#ifdef QUINDEL_SANITIZER_CALLBACK
        // The sanitizer ends the process when it reports an error, so the checks in monkey() are
        // not reached. The callback is a plain function pointer without captures, which is why the
        // dump is a static call that needs no object.
        __sanitizer_set_death_callback([] { Monkey::DumpCurrent(); });
#endif
    }

    void monkey_data() {
        QTest::addColumn<quint64>("seed");
        const QString seeds = qEnvironmentVariable("QUINDEL_MONKEY_SEEDS", QStringLiteral("1,2"));
        // One row per seed, named after it: "1, 2" is split at the comma and trimmed into "seed 1"
        // and "seed 2", and empty parts are dropped.
        for (const QString& s : seeds.split(QLatin1Char(','), Qt::SkipEmptyParts))
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s.trimmed())))
                << s.trimmed().toULongLong();
    }
    void monkey() {
        QFETCH(quint64, seed);
        const long long actions = Actions();
        qInfo("monkey seed %llu, %lld actions", static_cast<unsigned long long>(seed), actions);

        MonkeyWindow window;
        window.SetSteadyPace(false);
        // The window and the monkey below get the same seed, so the seed in the row's name is
        // enough to start both again alike.
        window.SeedRandom(seed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The measurement log open beside the window: every "Stopp" adds a row
        // to the table shown.
        window.OpenLog();
        // Active, so that the zoom and full-screen keys reach the window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        Monkey monkey(window, seed, actions);
        monkey.Run();
        const Figures& f = monkey.Counts();
        qInfo(
            "monkey seed %llu: %lld actions (%lld under the overlay), %lld dispatches, %lld "
            "passes, %lld invariants checked; %lld starts of the motion, %lld by a spray right "
            "after a clear, %lld at the steady pace (%lld calls that waited for it), %lld ended "
            "when the last droplet left; %lld sprays refused above 40 droplets, at most %d "
            "droplets; %lld questions before the end, %lld passes behind them; %lld save dialogs, "
            "%lld saves, %lld passes behind the dialogs; %lld zoom "
            "changes, %lld times full screen, %lld resizes, %lld looks at the whole window; %lld "
            "droplets marked, %lld unmarked",
            static_cast<unsigned long long>(seed), f.actions, f.actionsUnderOverlay, f.dispatches,
            f.passes, f.invariants, f.loops, f.restarts, f.pacedLoops, f.waits,
            f.loopsEndedByThemselves, f.spraysRefused, f.mostDroplets, f.questions,
            f.passesBehindQuestions, f.saveDialogs, f.saves, f.passesBehindSaveDialogs,
            f.zoomChanges, f.fullScreens, f.resizes, f.layoutChecks, f.marks, f.unmarks);
        // The figures are logged first, so a failed run shows them too. QFAIL leaves the function
        // here, so the monkey's own report comes before the end-state checks could hide it.
        if (!monkey.Failure().isEmpty())
            QFAIL(qPrintable(monkey.Report()));

        // A completed run has used its whole budget and has left the window at rest, with no
        // motion and no droplets.
        QCOMPARE(f.actions, actions);
        QVERIFY(!window.DropletsMove());
        QCOMPARE(window.State.DropletCount, 0);
        // The run did what it is for: full sprays, refused ones, a clear and
        // a spray in one dispatch, questions with droplets moving behind them.
        if (actions >= 1000) {
            // A short run may miss the rarer events by chance, so coverage is demanded from 1000
            // actions on; the default of 2500 is above that.
            QCOMPARE(f.mostDroplets, MostDroplets);
            QVERIFY(f.spraysRefused > 0);
            QVERIFY(f.restarts > 0);
            QVERIFY(f.questions > 0 && f.passesBehindQuestions > 0);
            QVERIFY(f.saveDialogs > 0 && f.saves > 0 && f.passesBehindSaveDialogs > 0);
            // Strict on both sides: some starts ran at the steady pace and some did not, so both
            // kinds of loop were exercised.
            QVERIFY(f.pacedLoops > 0 && f.pacedLoops < f.loops);
            QVERIFY(f.zoomChanges > 0);
            QVERIFY(f.fullScreens > 0);
            QVERIFY(f.resizes > 0);
            QVERIFY(f.layoutChecks > 0);
            QVERIFY(window.Log().rowCount() > 0);
            QVERIFY(f.marks > 0 && f.unmarks > 0);
        }
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
