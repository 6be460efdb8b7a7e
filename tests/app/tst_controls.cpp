/*
 * Drives the voltage and speed sliders of a real window with synthetic mouse, key and wheel
 * events, then compares slider, readout, spin arrows and `window->State`. The voltage slider
 * counts downwards from the top: volts are 500 minus its value, while readout, arrows and State
 * hold volts. Each test function, and each data row, gets a fresh window, and many expected
 * numbers rest on its starting value of 405, that is 95 V. Tests that need another start set it
 * themselves.
 */
#include "WindowFixture.h"

#include <QWheelEvent>

// The voltage slider, its spin arrows and readout, and the speed slider,
// driven as a student drives them.
class TestControls : public QObject, WindowFixture {
    Q_OBJECT

    QSlider* voltage() const { return Slider(ControlNames::VoltageSlider); }
    QString readout() const { return Edit(ControlNames::VoltageReadout)->text(); }

    // Pressing on the thumb's centre makes the slider take hold of it; a press on the groove would
    // not start a drag. `to` is in the slider's own coordinates and may lie outside it.
    void Drag(QSlider* s, QPoint to) const {
        const QPoint from = SliderHandle(s).center();
        QTest::mousePress(s, Qt::LeftButton, {}, from);
        // A move has no button that caused it, hence NoButton, but the left button must be among
        // those held for this to be a drag.
        QMouseEvent move(QEvent::MouseMove, to, s->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(s, &move);
        QTest::mouseRelease(s, Qt::LeftButton, {}, to);
    }

    // Aims 10 pixels from the top edge for up and 10 from the bottom edge for down.
    void ClickArrow(bool up) const {
        auto* arrows = Find<SpinArrows>(ControlNames::VoltageArrows);
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, up ? 10 : arrows->height() - 10));
    }

private slots:
    void init() { Create(); }
    void cleanup() { window.reset(); }

    void draggingToTheEnds() {
        // 50 pixels beyond the end, so the value has to stop at the limit and not follow the
        // mouse.
        Drag(voltage(), QPoint(20, -50));
        QCOMPARE(voltage()->value(), 0);
        QCOMPARE(readout(), QStringLiteral("500"));
        QCOMPARE(Find<SpinArrows>(ControlNames::VoltageArrows)->Position(), 500);
        QCOMPARE(window->State.Voltage, Real(500));
        Drag(voltage(), QPoint(20, voltage()->height() + 50));
        QCOMPARE(readout(), QStringLiteral("0"));
        QCOMPARE(window->State.Voltage, Real(0));
    }

    // Positions are counted from 405: an arrow key moves by 1, a page key by 10. Up gives 404, so
    // the readout must show 500 - 404 = 96.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("Up moves the thumb up") << int(Qt::Key_Up) << 404;
        QTest::newRow("Down moves it down") << int(Qt::Key_Down) << 406;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 395;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 415;
        QTest::newRow("Home: the top, 500 V") << int(Qt::Key_Home) << 0;
        QTest::newRow("End: the bottom, 0 V") << int(Qt::Key_End) << 500;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, position);
        voltage()->setFocus();
        QTest::keyClick(voltage(), Qt::Key(key));
        QCOMPARE(voltage()->value(), position);
        QCOMPARE(readout(), QString::number(500 - position));
        // The thumb stands where the key pointed: higher voltage, higher thumb.
        QCOMPARE(SliderHandle(voltage()).center().y() < SliderHandle(voltage()).height() + 8,
                 position == 0);
    }

    void wheelUpMovesTheThumbUp() {
        const QPoint at = SliderHandle(voltage()).center();
        // An angle delta of 120 is one notch of a common wheel. How far a notch scrolls depends on
        // the system's settings, so only the direction is checked below.
        QWheelEvent wheel(at, voltage()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(voltage(), &wheel);
        QVERIFY(voltage()->value() < 405);
        QVERIFY(window->State.Voltage > 95);
    }

    void arrows_data() {
        QTest::addColumn<int>("position"); // slider
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shows");
        QTest::newRow("up at 95 V") << 405 << true << "96";
        QTest::newRow("down at 95 V") << 405 << false << "94";
        QTest::newRow("up at 500 V does nothing") << 0 << true << "500";
        QTest::newRow("down at 0 V does nothing") << 500 << false << "0";
    }
    void arrows() {
        QFETCH(int, position);
        QFETCH(bool, up);
        QFETCH(QString, shows);
        voltage()->setValue(position);
        QCOMPARE(readout(), QString::number(500 - position));
        // Must come after setValue(), whose handler may write the voltage too. -1 lies outside 0
        // to 500, so no handler can leave it by chance.
        window->State.Voltage = -1; // shows whether a handler ran
        ClickArrow(up);
        QCOMPARE(readout(), shows);
        QCOMPARE(voltage()->value(), 500 - shows.toInt());
        QCOMPARE(Find<SpinArrows>(ControlNames::VoltageArrows)->Position(), shows.toInt());
        // From 405 upwards, "95" becomes "96": moved, and State must hold 96. At position 0 the
        // readout is "500" before and after, so State must still hold -1.
        const bool moved = QString::number(500 - position) != shows;
        QCOMPARE(window->State.Voltage, moved ? shows.toInt() : Real(-1));
    }

    // 95 V goes to 96, 97 and back to 96, which is slider position 404.
    void arrowKeysOnTheSpinArrows() {
        auto* arrows = Find<SpinArrows>(ControlNames::VoltageArrows);
        arrows->setFocus();
        QTest::keyClick(arrows, Qt::Key_Up);
        QTest::keyClick(arrows, Qt::Key_Up);
        QCOMPARE(readout(), QStringLiteral("97"));
        QTest::keyClick(arrows, Qt::Key_Down);
        QCOMPARE(voltage()->value(), 404);
    }

    // Setting a position the slider already has runs no handler, and the
    // write-back to the spin arrows never clicks them: no feedback loop.
    void noFeedbackLoop() {
        // A marker that no handler would write: it survives only as long as the readout is not
        // refreshed.
        Edit(ControlNames::VoltageReadout)->setText(QStringLiteral("x"));
        voltage()->setValue(405);
        QCOMPARE(readout(), QStringLiteral("x"));
        // Here the value does change, from 405 to 500, so the handler runs and replaces the
        // marker.
        voltage()->setValue(700); // clamped to the bottom end
        QCOMPARE(voltage()->value(), 500);
        QCOMPARE(readout(), QStringLiteral("0"));
        Find<SpinArrows>(ControlNames::VoltageArrows)->SetPosition(250); // by program: no handler
        QCOMPARE(voltage()->value(), 500);
    }

    // The single steps show a start at 2.0 and a step of 0.1.
    void speedFactorFollowsTheSlider_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("speed");
        QTest::newRow("Home: slowest") << int(Qt::Key_Home) << 0.1;
        QTest::newRow("End: fastest") << int(Qt::Key_End) << 6.0;
        QTest::newRow("Right: one step faster") << int(Qt::Key_Right) << 2.1;
        QTest::newRow("Left: one step slower") << int(Qt::Key_Left) << 1.9;
    }
    void speedFactorFollowsTheSlider() {
        QFETCH(int, key);
        QFETCH(double, speed);
        QSlider* speedSlider = Slider(ControlNames::SpeedSlider);
        speedSlider->setFocus();
        QTest::keyClick(speedSlider, Qt::Key(key));
        QCOMPARE(double(window->State.SpeedFactor), speed);
    }

    // The speed slider's thumb is 16 pixels long; the voltage slider keeps the
    // style's own.
    void speedThumbLength() {
        QCOMPARE(SliderHandle(Slider(ControlNames::SpeedSlider)).width(), 16);
        // A bare slider with the same style gives the style's own thumb length. It lies
        // horizontally, so its thumb's width is compared with the height of the upright voltage
        // slider's thumb.
        QSlider plain(Qt::Horizontal);
        plain.setStyle(Slider(ControlNames::SpeedSlider)->style());
        plain.setGeometry(0, 0, 129, 37);
        QCOMPARE(SliderHandle(voltage()).height(), SliderHandle(&plain).width());
    }

    // While a fall without field runs, every pass forces the slider to the
    // bottom; a student's move lasts one pass at most.
    void fallWithoutFieldHoldsTheSliderAtTheBottom() {
        // Counts the callbacks made since droplets exist. Each action has its own callback, so the
        // loop can run between them and react.
        int step = 0;
        // Kept for checking after the run: QCOMPARE leaves its function with a plain return, which
        // a lambda returning bool cannot contain.
        QString readoutDuringFall;
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            switch (step++) {
            case 0:
                Click(ControlNames::FallButton); // with "ohne E-Feld" checked
                return false;
            case 1:
                // Position 300 would be 200 V; if the loop forces the slider back, the next
                // callback reads "0" again.
                voltage()->setValue(300);
                return false;
            case 2:
                readoutDuringFall = readout();
                Click(ControlNames::ClearButton);
                return true;
            }
            return true;
        });
        SprayAndWatch();
        QCOMPARE(readoutDuringFall, QStringLiteral("0"));
        QCOMPARE(voltage()->value(), 500);
        // The saved position is still the one from before the fall, neither the forced 500 nor the
        // attempted 300.
        QCOMPARE(window->State.SavedSliderPosition, 405);
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
