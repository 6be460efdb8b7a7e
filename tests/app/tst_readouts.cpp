/*
 * Checks how times and voltages become text and how the stopwatch dials turn progress into a
 * percentage and a picture. The formatting tests call the free functions directly with a given
 * separator, and the dial tests use a StopwatchDial of their own, so neither needs the main
 * window. The locale test alone creates the window, because it follows a change of LC_ALL through
 * to the readouts and the log. It alters the environment of the whole process, so cleanup() puts
 * back the value saved when the test object was built.
 */
#include "WindowFixture.h"

#include "window/Readout.h"

// The time readouts' format, the locale's decimal separator, and the dials.
class TestReadouts : public QObject, WindowFixture {
    Q_OBJECT

    // Counts the repaints of a widget.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // Returning false lets the event go on to the widget, so counting does not stop it
            // from painting.
            paints += e->type() == QEvent::Paint;
            return false;
        }
    };

    // The environment the test was started with, which localeSeparator changes.
    const QByteArray startLocale_ = qgetenv("LC_ALL");
    // qgetenv() returns an empty array both for an unset and for an empty variable. The flag tells
    // them apart, so that cleanup() can unset what was not set before.
    const bool startLocaleSet_ = qEnvironmentVariableIsSet("LC_ALL");

private slots:
    void cleanup() {
        window.reset();
        if (startLocaleSet_)
            qputenv("LC_ALL", startLocale_);
        else
            qunsetenv("LC_ALL");
    }

    void format_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3.456 de") << 3.456 << ","
                                  << "3,46s";
        QTest::newRow("2.1 de") << 2.1 << ","
                                << "2,10s";
        QTest::newRow("zero") << 0.0 << ","
                              << "0,00s";
        QTest::newRow("12.5 de") << 12.5 << ","
                                 << "12,50s";
        QTest::newRow("12.5 en") << 12.5 << "."
                                 << "12.50s";
        QTest::newRow("below a second en") << 0.25 << "."
                                           << "0.25s";
        QTest::newRow("half a hundredth rounds up") << 0.005 << ","
                                                    << "0,01s";
        // Together with the row above this fixes the border: 0.005 shows as 0,01 and 0.004999 as
        // 0,00.
        QTest::newRow("just below half") << 0.004999 << ","
                                         << "0,00s";
        QTest::newRow("no thousands separator") << 1234.5 << ","
                                                << "1234,50s";
        // The value is first cut to six significant digits, 12345.7, and then written with two
        // decimals, which gives 12345,70 and not 12345,68.
        QTest::newRow("six significant digits") << 12345.678 << ","
                                                << "12345,70s";
        // Rounding to six digits carries 999999.5 up to 1000000, so the text gains a digit.
        QTest::newRow("carry past six digits") << 999999.5 << ","
                                               << "1000000,00s";
        QTest::newRow("never minus zero") << -0.001 << ","
                                          << "0,00s";
    }
    // The stopwatch sums are long double or double, after the platform
    // (Real.h): both read the same.
    void format() {
        QFETCH(double, seconds);
        QFETCH(QString, separator);
        // The cast picks the long double overload and the next line the double one. Widening a
        // double is exact, so both get the same number.
        QTEST(FormatStopwatch(static_cast<long double>(seconds), separator), "shown");
        QTEST(FormatStopwatch(seconds, separator), "shown");
    }

    void ties_data() {
        QTest::addColumn<bool>("inDouble");
        QTest::newRow("long double") << false;
        QTest::newRow("double") << true;
    }
    void ties() {
        QFETCH(bool, inDouble);
        const auto shown = [inDouble](long double seconds, const char* separator) {
            return inDouble ? FormatStopwatch(static_cast<double>(seconds), separator)
                            : FormatStopwatch(seconds, separator);
        };
        // A sum of simulated time steps in the type.
        long double t = 0;
        // The same thousand steps of 1e-5 are summed in both types. They add up to about 0.01,
        // with a rounding error that depends on the type and must not show.
        double d = 0;
        for (int i = 0; i < 1000; ++i) {
            t += 1e-5L;
            d += 1e-5;
        }
        QCOMPARE(inDouble ? FormatStopwatch(d, ",") : FormatStopwatch(t, ","),
                 QStringLiteral("0,01s"));
        // Decimal ties round up, whichever side of them the binary value lies.
        QCOMPARE(shown(3.455L, ","), QStringLiteral("3,46s"));
        // As a double, 2.675 lies slightly below the tie (2.67499...), so rounding the binary
        // value directly would give 2,67.
        QCOMPARE(shown(2.675L, ","), QStringLiteral("2,68s"));
        // The carry runs through both decimals into the whole seconds and adds a digit.
        QCOMPARE(shown(9.995L, ","), QStringLiteral("10,00s"));
        QCOMPARE(shown(2.665L, "."), QStringLiteral("2.67s"));
    }

    void voltage() {
        QCOMPARE(FormatVoltage(95, ","), QStringLiteral("95"));
        QCOMPARE(FormatVoltage(0, ","), QStringLiteral("0"));
        QCOMPARE(FormatVoltage(-95, ","), QStringLiteral("-95"));
        // Whole voltages come without decimals; the separator appears only when there is a
        // fraction to show.
        QCOMPARE(FormatVoltage(2.5L, ","), QStringLiteral("2,5"));
    }

    // The separator is read at start-up and again when the system reports a
    // change of its regional settings; the readouts and every number of the
    // log follow it, the rows measured before the change too.
    void localeSeparator() {
        qputenv("LC_ALL", "de_DE.UTF-8");
        Create(false);
        EnableFall();
        Button(ControlNames::FallButton)->click();
        Button(ControlNames::StopButton)->click();
        const MeasurementLog& log = window->Log();
        // Reads the last row anew at each call. No row is added between the two groups of checks,
        // so after the locale change it reads the same measurement with the new separator.
        const auto cell = [&log](MeasurementLog::Column column) {
            return log.data(log.index(log.rowCount() - 1, column)).toString();
        };
        QCOMPARE(window->DecimalSeparator(), QStringLiteral(","));
        QCOMPARE(cell(MeasurementLog::FallTime), QStringLiteral("0,00"));
        QCOMPARE(cell(MeasurementLog::Speed), QStringLiteral("2,0"));

        qputenv("LC_ALL", "en_US.UTF-8");
        QEvent change(QEvent::LocaleChange);
        // sendEvent() delivers the event before it returns, so the new separator can be checked at
        // once.
        QCoreApplication::sendEvent(window.get(), &change);
        QCOMPARE(window->DecimalSeparator(), QStringLiteral("."));
        QCOMPARE(cell(MeasurementLog::RiseTime), QStringLiteral("0.00"));
        QCOMPARE(cell(MeasurementLog::FallTime), QStringLiteral("0.00"));
        QCOMPARE(cell(MeasurementLog::Speed), QStringLiteral("2.0"));
        // "Reset" followed by "Stopp" shows the readouts once more, now written with the new
        // separator.
        Button(ControlNames::ResetButton)->click();
        Button(ControlNames::StopButton)->click();
        QCOMPARE(Edit(ControlNames::RiseTimeReadout)->text(), QStringLiteral("0.00s"));
    }

    void gaugePercent_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("percent");
        QTest::newRow("below one percent") << 9 << 0;
        QTest::newRow("one percent") << 10 << 1;
        // Ten units of progress make one percent and the rest is dropped: 999 gives 99, so 100 is
        // reached only at 1000.
        QTest::newRow("truncated") << 999 << 99;
        QTest::newRow("full") << 1000 << 100;
        QTest::newRow("clamped above") << 2500 << 100;
        QTest::newRow("clamped below") << -40 << 0;
    }
    void gaugePercent() {
        QFETCH(int, progress);
        StopwatchDial gauge(QColor(65, 65, 65), nullptr);
        gauge.SetProgress(progress);
        QTEST(gauge.Percent(), "percent");
        QVERIFY(gauge.Progress() >= 0 && gauge.Progress() <= 1000);
    }

    void gaugeSectorEnds_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("1") << 1 << QPoint(43, 0);
        // The disc has its centre at (40, 40) and a radius of 40, with the angle running clockwise
        // from the top. 12 % is 43.2 degrees: x = 40 + 40 * sin = 67.4 and y = 40 - 40 * cos =
        // 10.8, rounded to (67, 11).
        QTest::newRow("12") << 12 << QPoint(67, 11);
        QTest::newRow("25") << 25 << QPoint(80, 40);
        QTest::newRow("50") << 50 << QPoint(40, 80);
        QTest::newRow("75") << 75 << QPoint(0, 40);
        QTest::newRow("99") << 99 << QPoint(37, 0);
    }
    void gaugeSectorEnds() {
        QFETCH(int, percent);
        QTEST(StopwatchDial::SectorEnd(percent), "end");
    }

    // The sector grows clockwise from the top over the grey disc.
    void gaugeDrawing_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>(
            "lit"); // quadrants: top right, bottom right, bottom left, top left
        // Progress 5 is still 0 %, so no sector is drawn. The partial rows lie one percent past
        // the quarter, half and three quarters, so the edge has just passed the quadrant's end.
        QTest::newRow("empty") << 5 << "----";
        QTest::newRow("a quarter") << 260 << "x---";
        QTest::newRow("a half") << 510 << "xx--";
        QTest::newRow("three quarters") << 760 << "xxx-";
        QTest::newRow("full") << 1000 << "xxxx";
    }
    void gaugeDrawing() {
        QFETCH(int, progress);
        QFETCH(QString, lit);
        StopwatchDial gauge(QColor(65, 65, 65), nullptr);
        gauge.resize(81, 81);
        gauge.SetProgress(progress);
        const QImage img = gauge.grab().toImage();
        // The probes lie on the diagonals, 18 pixels from the centre in x and y. That is well
        // inside the disc and far from the sector's edge, which stands near an axis in these rows.
        const QPoint probes[4] = {{58, 22}, {58, 58}, {22, 58}, {22, 22}};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(QColor(img.pixel(probes[i])),
                     lit[i] == 'x' ? QColor(232, 232, 232) : QColor(128, 128, 128));
        QCOMPARE(QColor(img.pixel(1, 1)), QColor(65, 65, 65)); // outside the disc: the panel
    }

    void gaugeRepaintsOnlyWhenThePercentChanges() {
        StopwatchDial gauge(QColor(65, 65, 65), nullptr);
        gauge.resize(81, 81);
        gauge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gauge));
        PaintCounter counter;
        // Installed after the window is exposed, so the first paint is not counted.
        gauge.installEventFilter(&counter);
        for (int p = 100; p < 110; ++p) // all 10 %
            gauge.SetProgress(p);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 1);
        // Qt merges repaint requests that are pending together, so the loop above could give one
        // paint in any case. This value comes after that paint is done and is still 10 %, so a
        // second paint here would be a needless one.
        gauge.SetProgress(105);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 1);
        // 110 is 11 %, the first new percentage since the loop, and so brings the second paint.
        gauge.SetProgress(110);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 2);
    }
};

QTEST_MAIN(TestReadouts)
#include "tst_readouts.moc"
