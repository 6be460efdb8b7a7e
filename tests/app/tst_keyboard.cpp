/*
 * Sends synthetic key presses and clicks to a real window and checks the stopwatch, the focus and
 * the accessibility data that result. Bring() clicks the stopwatch into a starting state, a test
 * then sends its keys, and StopwatchButtons() sums up the outcome as two letters, one for each
 * button place. Every test function and every data row gets its own window from init(), so no
 * state passes from one to the next. The window has to be active before focus is checked, because
 * QApplication::focusWidget() is null without an active window.
 */
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

// Timing from the keyboard, the Tab order, the overlay's keys, and the
// names a screen reader announces.
class TestKeyboard : public QObject, WindowFixture {
    Q_OBJECT

    void Bring(const QString& presses) {
        // The letters are clicked in order, so "FSP" starts a fall, turns it into a rise and then
        // stops. An empty string leaves the new window as it is. A letter other than F, S or P
        // clicks the reset button, so a mistyped letter is not reported here.
        for (QChar c : presses)
            Click(c == 'F'   ? ControlNames::FallButton
                  : c == 'S' ? ControlNames::RiseButton
                  : c == 'P' ? ControlNames::StopButton
                             : ControlNames::ResetButton);
    }
    QString Accessible(QWidget* w, QAccessible::Text t) const {
        // The interface belongs to Qt's accessibility cache and must not be deleted. Without one
        // the result is an empty string, so the caller's check fails instead of the test crashing.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(t) : QString();
    }

private slots:
    void init() {
        Create();
        window->activateWindow();
        // A failed check here makes Qt Test skip the test function, so no key is sent to an
        // inactive window.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        EnableFall();
    }
    // Qt Test calls this after a failed test too, so the window is gone before the next init().
    void cleanup() { window.reset(); }

    void stopwatchKeys_data() {
        QTest::addColumn<QString>("before"); // clicks that bring the state
        // Keys and modifiers travel as plain int, because Qt Test insists that the type streamed
        // into a row is that of its column. Hence the int(...) casts in the rows.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The first letter is the fall or rise place, the second the stop or reset place. "FP" is
        // the ready or rising state, "SP" the falling one and "fR" the stopped one, where the
        // lower-case f marks a fall button that does not react.
        QTest::addColumn<QString>("after");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        QTest::newRow("ready F falls") << "" << int(Qt::Key_F) << none << "SP";
        QTest::newRow("ready Shift+F falls") << "" << int(Qt::Key_F) << shift << "SP";
        QTest::newRow("ready Return falls") << "" << int(Qt::Key_Return) << none << "SP";
        // Enter on the number pad arrives with KeypadModifier set, so this row fails if the window
        // accepts only keys without modifiers.
        QTest::newRow("ready Enter falls")
            << "" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "SP";
        QTest::newRow("ready S does nothing") << "" << int(Qt::Key_S) << none << "FP";
        QTest::newRow("ready R does nothing") << "" << int(Qt::Key_R) << none << "FP";
        QTest::newRow("ready P stops") << "" << int(Qt::Key_P) << none << "fR";
        QTest::newRow("falling S rises") << "F" << int(Qt::Key_S) << none << "FP";
        QTest::newRow("falling Return rises") << "F" << int(Qt::Key_Return) << none << "FP";
        QTest::newRow("falling F does nothing") << "F" << int(Qt::Key_F) << none << "SP";
        QTest::newRow("rising F falls") << "FS" << int(Qt::Key_F) << none << "SP";
        QTest::newRow("rising Shift+P stops") << "FS" << int(Qt::Key_P) << shift << "fR";
        QTest::newRow("stopped F does nothing") << "FSP" << int(Qt::Key_F) << none << "fR";
        QTest::newRow("stopped Return does nothing")
            << "FSP" << int(Qt::Key_Return) << none << "fR";
        QTest::newRow("stopped R resets") << "FSP" << int(Qt::Key_R) << none << "FP";
        QTest::newRow("Ctrl+F is not a stopwatch key")
            << "" << int(Qt::Key_F) << int(Qt::ControlModifier) << "FP";
    }
    void stopwatchKeys() {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Bring(before);
        // Wherever the focus is, except in an edit box.
        Slider(ControlNames::SpeedSlider)->setFocus();
        // The key goes to the slider, not to the window, so it must get past a control that
        // handles keys itself.
        QTest::keyClick(Slider(ControlNames::SpeedSlider), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTEST(StopwatchButtons(), "after");
        // The slider still has to read 20: a stopwatch key must not move the control that had the
        // focus.
        QCOMPARE(Slider(ControlNames::SpeedSlider)->value(), 20);
    }

    void keysTypeIntoAnEditBox() {
        QLineEdit* counter = Edit(ControlNames::RiseCounter);
        counter->setFocus();
        QTest::keyClick(counter, Qt::Key_F);
        QTest::keyClick(counter, Qt::Key_Return);
        QCOMPARE(StopwatchButtons(), QStringLiteral("FP"));
        // The letter has to land in the text. Together with the unchanged "FP" this shows that the
        // edit box consumed the key and the stopwatch did not see it.
        QVERIFY(counter->text().endsWith('f'));
    }

    void keysRestWhileTheOverlayIsOpen() {
        Click(ControlNames::InfoButton);
        // Sent to the window itself, so the key is ignored because the overlay is open and not
        // because some control in it took the key.
        QTest::keyClick(window.get(), Qt::Key_F);
        QCOMPARE(StopwatchButtons(), QStringLiteral("FP"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!Find(ControlNames::InfoOverlay)->isVisible());
        // Closing the overlay has to hand the focus back to the button that opened it. The F sent
        // from there then works, which shows that the keys were only suspended.
        QCOMPARE(QApplication::focusWidget(), Find(ControlNames::InfoButton));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
        QCOMPARE(StopwatchButtons(), QStringLiteral("SP"));
    }

    void heldKeyActsOnce() {
        Slider(ControlNames::SpeedSlider)->setFocus();
        QTest::keyPress(Slider(ControlNames::SpeedSlider), Qt::Key_F);
        // The last argument marks the event as an auto-repeat, which is how a held key arrives:
        // more presses with no release between them. sendEvent() delivers it before returning, so
        // an event on the stack is enough.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"), true);
        QApplication::sendEvent(Slider(ControlNames::SpeedSlider), &repeat);
        QCOMPARE(window->State.FallCount, 1);
    }

    void tabOrder() {
        Button(ControlNames::SprayButton)->setFocus(Qt::TabFocusReason);
        QStringList order;
        // Twelve stops and one more step, to show that Tab wraps round to the spray button. The
        // rise and reset buttons are absent because the ready state shows fall and stop in their
        // places.
        for (int i = 0; i < 13; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{ControlNames::SprayButton, ControlNames::ClearButton,
                                     ControlNames::WithoutFieldRadio, ControlNames::LinesOffRadio,
                                     ControlNames::VoltageSlider, ControlNames::VoltageArrows,
                                     ControlNames::FallButton, ControlNames::StopButton,
                                     ControlNames::SpeedSlider, ControlNames::InfoButton,
                                     ControlNames::EndButton, ControlNames::LogButton,
                                     ControlNames::SprayButton}));
    }

    // When the focused stopwatch button is replaced by its partner, the focus
    // passes to the partner, and the focus ring shows only after keyboard
    // navigation.
    void focusPassesToThePartner_data() {
        // The clicks in "before" have to lead to a state in which "button" is shown. For the reset
        // button a single "P" is enough, since stopping works straight from the ready state.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("partner");
        QTest::newRow("Fallen -> Steigen")
            << "" << ControlNames::FallButton << ControlNames::RiseButton;
        QTest::newRow("Steigen -> Fallen")
            << "F" << ControlNames::RiseButton << ControlNames::FallButton;
        QTest::newRow("Stopp -> Reset")
            << "F" << ControlNames::StopButton << ControlNames::ResetButton;
        QTest::newRow("Reset -> Stopp")
            << "P" << ControlNames::ResetButton << ControlNames::StopButton;
    }
    void focusPassesToThePartner() {
        QFETCH(QString, before);
        QFETCH(QString, button);
        QFETCH(QString, partner);
        Bring(before);
        QWidget* ring = Find(ControlNames::FocusRing);
        // By keyboard: Tab to the button, then Space.
        Slider(ControlNames::SpeedSlider)->setFocus(Qt::TabFocusReason);
        // The focus was parked on the slider first because setFocus() on a widget that already has
        // it sends no focus event, and the Tab reason would be lost.
        Button(button.toLatin1().constData())->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget()->objectName(), partner);
        QVERIFY(ring->isVisible());
        // The button's geometry is relative to its panel, so the panel's position is added before
        // it is compared with the ring's.
        QVERIFY(
            ring->geometry().contains(Button(partner.toLatin1().constData())
                                          ->geometry()
                                          .translated(Find(ControlNames::StopwatchPanel)->pos())));
        // By mouse: the partner takes the focus, and no ring shows.
        window->ResetStopwatch();
        // The keyboard half changed the state. After the reset the same letters lead to the same
        // starting point again.
        Bring(before);
        Click(button.toLatin1().constData());
        QCOMPARE(QApplication::focusWidget()->objectName(), partner);
        QVERIFY(!ring->isVisible());
    }

    // The ring stays around its control when the window moves the layout to
    // its new centre.
    void focusRingMovesWithTheLayout() {
        QWidget* ring = Find(ControlNames::FocusRing);
        QWidget* spray = Button(ControlNames::SprayButton);
        Slider(ControlNames::SpeedSlider)->setFocus(Qt::TabFocusReason);
        spray->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        const QPoint before = window->LayoutRect().topLeft();
        window->resize(window->size() + QSize(200, 100));
        // A centred layout moves by half the growth on each axis: 200 by 100 more pixels shift its
        // corner by 100 and 50.
        QCOMPARE(window->LayoutRect().topLeft(), before + QPoint(100, 50));
        QVERIFY(ring->isVisible());
        // mapTo() gives the button's place in window coordinates however deeply it is nested.
        QVERIFY(
            ring->geometry().contains(QRect(spray->mapTo(window.get(), QPoint()), spray->size())));
    }

    void overlayTabCyclesItsStopwatchButtons() {
        Click(ControlNames::InfoButton);
        QStringList order;
        // Nothing sets the focus here, so opening the overlay must itself put it on the first
        // button. Six stops and seven Tab presses leave the focus one past the start, on the
        // second button, which the Space below relies on.
        for (int i = 0; i < 7; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{ControlNames::InformationButton, ControlNames::Variant1Button,
                                     ControlNames::Variant2Button, ControlNames::InstructionsButton,
                                     ControlNames::ConstantsButton, ControlNames::CloseInfoButton,
                                     ControlNames::InformationButton}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // now on "Versuchsvariante 1"
        QVERIFY(Find(ControlNames::Variant1Page)->isVisible());
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The expected names are German, so these rows hold only while the window comes up in that
        // language.
        QTest::newRow("voltage slider") << ControlNames::VoltageSlider << "Spannung";
        QTest::newRow("speed slider") << ControlNames::SpeedSlider << "Simulationsgeschwindigkeit";
        QTest::newRow("voltage readout") << ControlNames::VoltageReadout << "Spannung in Volt";
        QTest::newRow("rise time") << ControlNames::RiseTimeReadout << "Steigzeit";
        QTest::newRow("fall time") << ControlNames::FallTimeReadout << "Fallzeit";
        QTest::newRow("rise phases") << ControlNames::RiseCounter << "Anzahl Steigphasen";
        QTest::newRow("fall phases") << ControlNames::FallCounter << "Anzahl Fallphasen";
        QTest::newRow("view") << ControlNames::LensSurface << "Lupe";
        QTest::newRow("spin arrows") << ControlNames::VoltageArrows << "Spannung fein einstellen";
        QTest::newRow("button keeps its caption") << ControlNames::SprayButton << "Sprühen";
        QTest::newRow("label keeps its text") << ControlNames::RiseLabel << "Steigzeit /";
        QTest::newRow("page") << ControlNames::ConstantsPage << "Konstanten";
    }
    void accessibleNames() {
        QFETCH(QString, control);
        QTEST(Accessible(Find(control.toLatin1().constData()), QAccessible::Name), "name");
    }

    void accessibleValues() {
        QAccessibleInterface* slider =
            QAccessible::queryAccessibleInterface(Find(ControlNames::VoltageSlider));
        // Not every accessible object has a value interface, so this check stops the test before a
        // null pointer is used.
        QVERIFY(slider && slider->valueInterface());
        QCOMPARE(slider->valueInterface()->currentValue().toInt(), 95);
        auto* gauge = Find<StopwatchDial>(ControlNames::FallDial);
        // Progress counts in thousandths while the reader hears whole per cent: 374 is 37.4 %,
        // announced as 37.
        gauge->SetProgress(374);
        QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(gauge);
        QVERIFY(dial && dial->valueInterface());
        QCOMPARE(dial->role(), QAccessible::ProgressBar);
        QCOMPARE(dial->valueInterface()->currentValue().toInt(), 37);
        QCOMPARE(dial->text(QAccessible::Value), QStringLiteral("37 %"));
        QAccessibleInterface* arrows =
            QAccessible::queryAccessibleInterface(Find(ControlNames::VoltageArrows));
        // The arrows report the same 95 as the slider, as both stand for one voltage.
        QCOMPARE(arrows->valueInterface()->currentValue().toInt(), 95);
        QVERIFY(!Accessible(Find(ControlNames::Variant1Page), QAccessible::Description).isEmpty());
    }

    void tooltipsNameTheKeys() {
        // Only the key's name is looked for, so the rest of the tooltip may change. The letters
        // must stay those that stopwatchKeys() sends.
        QVERIFY(Button(ControlNames::FallButton)->toolTip().contains("Taste F"));
        QVERIFY(Button(ControlNames::RiseButton)->toolTip().contains("Taste S"));
        QVERIFY(Button(ControlNames::StopButton)->toolTip().contains("Taste P"));
        QVERIFY(Button(ControlNames::ResetButton)->toolTip().contains("Taste R"));
    }
};

// The test class is declared in this source file, so its moc output has to be included below for
// the slots to be found and the program to link.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
