/*
 * Presses the stopwatch buttons in the real window and compares what they leave behind: button
 * states, counters, readouts, slider, plates and dials. Most tests spell the presses as a string
 * of letters that Press() plays one by one, and init() brings the window to the state in which
 * "Fallen" can be pressed. Where only the display matters, the times are written straight into the
 * window's state before "Stopp". Two tests need droplets in motion; they act from a callback that
 * counts its own calls, keep what they see in locals and end the run with "Löschen".
 */
#include "WindowFixture.h"

#include "window/Readout.h"

// The stopwatch workflow: the buttons' states, counters, plate colours and
// polarity symbol, the saved slider position, the readouts and the dials.
class TestStopwatch : public QObject, WindowFixture {
    Q_OBJECT

    QString Watch() const {
        // Phases other than rising and falling, such as the stopped watch, are read as "none".
        switch (window->State.Phase) {
        case StopwatchPhase::Rising:
            return "rise";
        case StopwatchPhase::Falling:
            return "fall";
        default:
            return "none";
        }
    }
    void Press(QChar c) {
        // The order must match the letters of "FSPR" below, because a letter's position there is
        // the index here: F is "Fallen", S "Steigen", P "Stopp" and R "Reset". Other letters have
        // no entry and must not be passed.
        const char* names[] = {ControlNames::FallButton, ControlNames::RiseButton,
                               ControlNames::StopButton, ControlNames::ResetButton};
        const int i = static_cast<int>(QString("FSPR").indexOf(c));
        // A programmatic click runs the handler: the student can only click
        // what shows and is enabled, which the state check below ensures.
        QVERIFY2(Button(names[i])->isVisible() && Button(names[i])->isEnabled(),
                 qPrintable(StopwatchButtons()));
        Click(names[i]);
    }

private slots:
    void init() {
        Create();
        // A newly created window has "Fallen" disabled, as the test of "Stopp" right after
        // start-up shows. This step leads to the state of the "ready" row, from which the press
        // strings start.
        EnableFall();
    }
    void cleanup() { window.reset(); }

    void transitions_data() {
        QTest::addColumn<QString>("presses");
        // Two letters, one for each place: first "Fallen" or "Steigen" (F or S), then "Stopp" or
        // "Reset" (P or R). A small letter means that the button shows but is disabled.
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("watch");
        QTest::addColumn<QString>("rises"); // counter texts
        QTest::addColumn<QString>("falls");
        QTest::newRow("ready") << ""
                               << "FP"
                               << "none"
                               << ""
                               << "";
        QTest::newRow("falling") << "F"
                                 << "SP"
                                 << "fall"
                                 << ""
                                 << "1";
        // The buttons look the same as in the ready state; only the running watch and the counters
        // tell the two apart.
        QTest::newRow("rising") << "FS"
                                << "FP"
                                << "rise"
                                << "1"
                                << "1";
        QTest::newRow("falling again") << "FSF"
                                       << "SP"
                                       << "fall"
                                       << "1"
                                       << "2";
        // "Stopp" keeps the button that was showing but disables it, here "Steigen", and the
        // counters keep their values until "Reset".
        QTest::newRow("stopped while falling") << "FP"
                                               << "sR"
                                               << "none"
                                               << ""
                                               << "1";
        QTest::newRow("stopped while rising") << "FSP"
                                              << "fR"
                                              << "none"
                                              << "1"
                                              << "1";
        QTest::newRow("stopped when ready") << "P"
                                            << "fR"
                                            << "none"
                                            << ""
                                            << "";
        // "Reset" fills the counters with eleven blanks, while they are empty at the start. The
        // comparison is exact, so the two must not be mixed up.
        QTest::newRow("reset after stop") << "FSPR"
                                          << "FP"
                                          << "none" << QString(11, ' ') << QString(11, ' ');
    }
    void transitions() {
        QFETCH(QString, presses);
        for (QChar c : presses)
            Press(c);
        QTEST(StopwatchButtons(), "buttons");
        QTEST(Watch(), "watch");
        QTEST(Edit(ControlNames::RiseCounter)->text(), "rises");
        QTEST(Edit(ControlNames::FallCounter)->text(), "falls");
        // Spraying is locked from the first "Fallen" until "Reset". "Stopp" alone does not unlock
        // it: "FP" leaves it disabled and "FSPR" enabled, while "P" without a fall never locked
        // it.
        QCOMPARE(Button(ControlNames::SprayButton)->isEnabled(),
                 !presses.contains('F') || presses.endsWith('R'));
    }

    void stopRightAfterStartUpShowsZeroTwiceAndResetEnablesFallen() {
        // init() has already enabled "Fallen", so this test builds the window again without that
        // step.
        window.reset();
        Create();
        QCOMPARE(StopwatchButtons(), QStringLiteral("fP"));
        Click(ControlNames::StopButton);
        QVERIFY(Edit(ControlNames::RiseTimeReadout)->isVisible() &&
                Edit(ControlNames::FallTimeReadout)->isVisible());
        const QString zero =
            QStringLiteral("0") + window->DecimalSeparator() + QStringLiteral("00s");
        QCOMPARE(Edit(ControlNames::RiseTimeReadout)->text(), zero);
        QCOMPARE(Edit(ControlNames::FallTimeReadout)->text(), zero);
        Click(ControlNames::ResetButton);
        QCOMPARE(StopwatchButtons(), QStringLiteral("FP"));
        QVERIFY(!Edit(ControlNames::RiseTimeReadout)->isVisible() &&
                !Edit(ControlNames::FallTimeReadout)->isVisible());
    }

    void stopShowsTheSummedTimes() {
        Press('F');
        Press('S');
        // The sums are set by hand, so the test needs no droplets. It has to happen before
        // "Stopp", which writes the texts of the readouts.
        window->State.RiseTime = Real(3.456L);
        window->State.FallTime = Real(2.1L);
        Press('P');
        QCOMPARE(Edit(ControlNames::RiseTimeReadout)->text(),
                 FormatStopwatch(Real(3.456L), window->DecimalSeparator()));
        // The check above uses the same formatter as the window. This one compares with fixed
        // digits, so an error in the formatter shows too: 3.456 gives 346 once the separator is
        // removed.
        QCOMPARE(Edit(ControlNames::RiseTimeReadout)->text().remove(window->DecimalSeparator()),
                 QStringLiteral("346s"));
        QCOMPARE(Edit(ControlNames::FallTimeReadout)->text().remove(window->DecimalSeparator()),
                 QStringLiteral("210s"));
    }

    // A readout shows its whole time, however long: the box keeps its place
    // while the text fits and otherwise widens about the dial's centre (then
    // takes a smaller font), so the first digit never scrolls out of view.
    void readoutsShowTheWholeTime_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("designedBox");
        // Five characters still fit the designed box; from six on, as in "12,50s", it has to
        // widen.
        QTest::newRow("0,00s") << 0.0 << true;
        QTest::newRow("9,99s") << 9.99 << true;
        QTest::newRow("12,50s") << 12.5 << false;
        QTest::newRow("123,45s") << 123.45 << false;
        QTest::newRow("1234,56s") << 1234.56 << false;
        QTest::newRow("99999,99s") << 99999.99 << false;
    }
    void readoutsShowTheWholeTime() {
        QFETCH(double, seconds);
        QFETCH(bool, designedBox);
        window->State.RiseTime = seconds;
        window->State.FallTime = seconds;
        Press('P');
        for (const char* name : {ControlNames::RiseTimeReadout, ControlNames::FallTimeReadout}) {
            QLineEdit* readout = Edit(name);
            const QString text =
                FormatStopwatch(static_cast<Real>(seconds), window->DecimalSeparator());
            QCOMPARE(readout->text(), text);
            const QRect box = readout->geometry();
            if (designedBox)
                QCOMPARE(box.width(), 41);
            const QRect dial =
                Find(name == QByteArray(ControlNames::RiseTimeReadout) ? ControlNames::RiseDial
                                                                       : ControlNames::FallDial)
                    ->geometry();
            // Comparing the sums of the edges avoids halving and its rounding. The designed box
            // runs from 56 to 96, a sum of 152, and a widened box must keep the dial's sum as
            // well.
            QCOMPARE(box.left() + box.right(), dial.left() + dial.right()); // centred
            QVERIFY(box.width() <= dial.width());
            // The ink of the text spans as wide as the whole text would.
            const QImage shot = readout->grab().toImage();
            // The start values make a box without text fail: the width found would then be
            // negative. The loop leaves out two columns at either side, so that dark pixels at the
            // edge are not taken for text.
            int first = shot.width(), last = -1;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 2; x < shot.width() - 2; ++x)
                    if (qGray(shot.pixel(x, y)) < 128) {
                        first = qMin(first, x);
                        last = qMax(last, x);
                    }
            // Measured in the readout's current font, so the check also holds after a change to a
            // smaller one. Two pixels are allowed for pale edges of the glyphs, which stay above
            // the threshold of 128.
            const int ink = QFontMetrics(readout->font()).boundingRect(text).width();
            QVERIFY2(last - first + 1 >= ink - 2, qPrintable(QStringLiteral("%1: ink %2 of %3 px")
                                                                 .arg(text)
                                                                 .arg(last - first + 1)
                                                                 .arg(ink)));
        }
        // "Reset" brings the designed box back.
        Press('R');
        QCOMPARE(Edit(ControlNames::RiseTimeReadout)->geometry(), QRect(56, 59, 41, 22));
        QCOMPARE(Edit(ControlNames::FallTimeReadout)->geometry(), QRect(56, 236, 41, 22));
    }

    // A button that cannot be clicked looks it: its caption is not the black
    // of an enabled one.
    void disabledButtonsLookDisabled_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("presses"); // stopwatch presses that disable it
        // The letters are those of Press(). "Steigen" needs the F first, since it takes the place
        // of "Fallen" during a fall and "Stopp" then disables it.
        QTest::newRow("Sprühen during a fall") << ControlNames::SprayButton << "F";
        QTest::newRow("Steigen after Stopp") << ControlNames::RiseButton << "FP";
        QTest::newRow("Fallen after Stopp") << ControlNames::FallButton << "P";
    }
    void disabledButtonsLookDisabled() {
        QFETCH(QString, button);
        QFETCH(QString, presses);
        QAbstractButton* b = Button(button.toLatin1().constData());
        // Counts nearly black pixels. With the limit at 40, a caption in grey adds nothing, which
        // separates the two looks more clearly than comparing whole pictures.
        const auto blackPixels = [b] {
            const QImage shot = b->grab().toImage();
            int n = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    n += qGray(shot.pixel(x, y)) < 40;
            return n;
        };
        // In the "Steigen" row the button is not the one on show yet, but grab() renders a hidden
        // widget too, so the count before the presses works for it as well.
        QVERIFY(b->isEnabled());
        QVERIFY(blackPixels() > 20); // the caption
        for (QChar c : presses)
            Press(c);
        QVERIFY(!b->isEnabled());
        QCOMPARE(blackPixels(), 0);
        QVERIFY(b->palette().color(QPalette::Disabled, QPalette::ButtonText) !=
                b->palette().color(QPalette::Active, QPalette::ButtonText));
    }

    // The first "Fallen" after a reset stores the slider position; later ones
    // do not; every "Steigen" restores it.
    void slider() {
        QSlider* s = Slider(ControlNames::VoltageSlider);
        // The voltage is 500 minus the slider value, so 300 stands for 200 V. This is the position
        // that the following "Fallen" has to store.
        s->setValue(300);
        Press('F');
        s->setValue(200);
        // "Steigen" moves the slider itself: the window shows it with its
        // voltage and does not run the slider's change handler once more.
        QSignalSpy handlerCalls(s, &QSlider::valueChanged);
        // The spy is created after the move to 200, so that change is not counted. setValue()
        // would normally emit valueChanged, so a count of zero means that "Steigen" restored the
        // slider without the signal getting out.
        Press('S');
        QCOMPARE(s->value(), 300);
        QCOMPARE(handlerCalls.count(), 0);
        QCOMPARE(Edit(ControlNames::VoltageReadout)->text(), QStringLiteral("200"));
        // The arrows hold the voltage and not the slider value: 500 - 300 = 200.
        QCOMPARE(Find<SpinArrows>(ControlNames::VoltageArrows)->Position(), 200);
        // The slider is at 100 when the second "Fallen" comes. If that press stored its position
        // too, the next "Steigen" would restore 100 and not 300.
        s->setValue(100);
        Press('F');
        s->setValue(50);
        Press('S');
        QCOMPARE(s->value(), 300);
        Press('P');
        Press('R');
        // After "Reset" the next "Fallen" stores again, so 450 replaces the old 300.
        s->setValue(450);
        Press('F');
        s->setValue(10);
        Press('S');
        QCOMPARE(s->value(), 450);
    }

    void plates_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("withField");
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("bottom");
        QTest::addColumn<bool>("symbol");
        // Red above and blue below are the colours of the normal field. A fall in the reversed
        // field swaps them and shows the symbol; a fall without field turns both plates black.
        const QColor red(254, 73, 73), blue(73, 73, 254), black(Qt::black);
        QTest::newRow("fall without field") << "F" << false << black << black << false;
        QTest::newRow("fall with reversed field") << "F" << true << blue << red << true;
        QTest::newRow("rise restores the field") << "FS" << true << red << blue << false;
        QTest::newRow("stop keeps the reversal") << "FP" << true << blue << red << true;
        QTest::newRow("reset keeps the black plates") << "FPR" << false << black << black << false;
    }
    void plates() {
        QFETCH(QString, presses);
        QFETCH(bool, withField);
        // The mode is chosen before the presses because "Fallen" sets the plates by the mode that
        // holds at that moment.
        Click(withField ? ControlNames::WithFieldRadio : ControlNames::WithoutFieldRadio);
        for (QChar c : presses)
            Press(c);
        QTEST(PanelColour(ControlNames::TopPlate), "top");
        QTEST(PanelColour(ControlNames::BottomPlate), "bottom");
        QTEST(Find(ControlNames::PolaritySymbol)->isVisible(), "symbol");
    }

    // Switching the fall mode during a fall changes the voltage from the next
    // pass, while the plates keep the colours of the last "Fallen".
    void switchingFallModeDuringAFall() {
        QList<Real> voltages;
        int step = 0;
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            // The voltage is noted before the step acts, so an action in step n can be seen from
            // entry n + 1 on. The steps with odd numbers do nothing and leave a whole pass for the
            // change to take effect.
            voltages << window->State.Voltage;
            switch (step++) {
            case 0:
                Click(ControlNames::FallButton); // without field
                break;
            case 2:
                Click(ControlNames::WithFieldRadio); // slider still at the bottom: 0 V
                break;
            case 4:
                Slider(ControlNames::VoltageSlider)->setValue(405);
                break;
            case 6:
                Click(ControlNames::ClearButton);
                return true;
            }
            return false;
        });
        SprayAndWatch();
        // Comes before the entries are used: if the run ended early, the indexes below would be
        // out of range.
        QCOMPARE(voltages.size(), 7);
        QCOMPARE(voltages[2], Real(0));
        QCOMPARE(voltages[4], Real(0));
        // Slider value 405 stands for 500 - 405 = 95 V, negative because the field is reversed
        // during the fall.
        QCOMPARE(voltages[6], Real(-95));
        QCOMPARE(PanelColour(ControlNames::TopPlate), QColor(Qt::black));
        QVERIFY(!Find(ControlNames::PolaritySymbol)->isVisible());
    }

    // The fall time keeps adding up over both fall phases, the rise time stands
    // still while falling, and "Löschen" resets the measurement.
    void fallTimeSumsBothFallPhases() {
        Real firstFall = 0, rise = 0, secondFall = 0, riseAtStop = 0;
        QString shownFall, rises, falls;
        int step = 0;
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            ++step;
            if (step == 1)
                Click(ControlNames::FallButton);
            // The phases change at calls 1, 50, 100 and 150. Times are read just before the click
            // that ends a phase, so they contain that phase and nothing of the next.
            if (step == 50) {
                firstFall = window->State.FallTime;
                Click(ControlNames::RiseButton);
            }
            if (step == 100) {
                rise = window->State.RiseTime;
                Click(ControlNames::FallButton);
            }
            if (step < 150)
                return false;
            secondFall = window->State.FallTime;
            // Compared with the value read at call 100, when the second fall began: equal values
            // show that the rise time stood still during that fall.
            riseAtStop = window->State.RiseTime;
            Click(ControlNames::StopButton);
            // The texts are copied before "Löschen", which sets the times to zero and blanks the
            // counters. The last two checks of this test look at that cleared state.
            shownFall = Edit(ControlNames::FallTimeReadout)->text();
            rises = Edit(ControlNames::RiseCounter)->text();
            falls = Edit(ControlNames::FallCounter)->text();
            Click(ControlNames::ClearButton);
            return true;
        });
        SprayAndWatch();
        QVERIFY(firstFall > 0);
        QVERIFY(secondFall > firstFall);
        QCOMPARE(riseAtStop, rise);
        QCOMPARE(shownFall, FormatStopwatch(secondFall, window->DecimalSeparator()));
        QCOMPARE(rises, QStringLiteral("1"));
        QCOMPARE(falls, QStringLiteral("2"));
        QCOMPARE(window->State.FallTime, Real(0));
        QCOMPARE(Edit(ControlNames::FallCounter)->text(), QString(11, ' '));
    }

    void resetEmptiesTheDials() {
        auto* g1 = Find<StopwatchDial>(ControlNames::RiseDial);
        auto* g2 = Find<StopwatchDial>(ControlNames::FallDial);
        g1->SetProgress(500);
        g2->SetProgress(730);
        // "Stopp" comes first because "Reset" appears only in its place after it. The dials were
        // filled by hand, so the zeros below come from these two presses.
        Press('P');
        Press('R');
        QCOMPARE(g1->Percent(), 0);
        QCOMPARE(g2->Percent(), 0);
    }
};

QTEST_MAIN(TestStopwatch)
#include "tst_stopwatch.moc"
