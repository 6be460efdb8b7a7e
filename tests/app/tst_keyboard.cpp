#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

// Timing from the keyboard, the Tab order, the overlay's keys, and the
// names a screen reader announces.
class TestKeyboard : public QObject, WindowFixture {
    Q_OBJECT

    void Bring(const QString& presses) {
        for (QChar c : presses)
            Click(c == 'F' ? "Button8" : c == 'S' ? "Button3" : c == 'P' ? "Button6" : "Button7");
    }
    QString Accessible(QWidget* w, QAccessible::Text t) const {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(t) : QString();
    }

private slots:
    void init() {
        Create();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // "Fallen" enabled, as after a spray.
        window->State.FallEnabled = true;
        window->ShowFallButton();
    }
    void cleanup() { window.reset(); }

    void stopwatchKeys_data() {
        QTest::addColumn<QString>("before"); // clicks that bring the state
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        QTest::newRow("ready F falls") << "" << int(Qt::Key_F) << none << "SP";
        QTest::newRow("ready Shift+F falls") << "" << int(Qt::Key_F) << shift << "SP";
        QTest::newRow("ready Return falls") << "" << int(Qt::Key_Return) << none << "SP";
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
        Slider("TrackBar2")->setFocus();
        QTest::keyClick(Slider("TrackBar2"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(StopwatchButtons(), "after");
        QCOMPARE(Slider("TrackBar2")->value(), 20);
    }

    void keysTypeIntoAnEditBox() {
        QLineEdit* counter = Edit("Edit9");
        counter->setFocus();
        QTest::keyClick(counter, Qt::Key_F);
        QTest::keyClick(counter, Qt::Key_Return);
        QCOMPARE(StopwatchButtons(), QStringLiteral("FP"));
        QVERIFY(counter->text().endsWith('f'));
    }

    void keysRestWhileTheOverlayIsOpen() {
        Click("Button5");
        QTest::keyClick(window.get(), Qt::Key_F);
        QCOMPARE(StopwatchButtons(), QStringLiteral("FP"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!Find("Panel12")->isVisible());
        QCOMPARE(QApplication::focusWidget(), Find("Button5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
        QCOMPARE(StopwatchButtons(), QStringLiteral("SP"));
    }

    void heldKeyActsOnce() {
        Slider("TrackBar2")->setFocus();
        QTest::keyPress(Slider("TrackBar2"), Qt::Key_F);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"), true);
        QApplication::sendEvent(Slider("TrackBar2"), &repeat);
        QCOMPARE(window->State.FallCount, 1);
    }

    void tabOrder() {
        Button("Button2")->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 13; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"Button2", "Button1", "RadioButton3", "RadioButton1",
                                     "TrackBar1", "UpDown1", "Button8", "Button6", "TrackBar2",
                                     "Button5", "Ende", "measurementsButton", "Button2"}));
    }

    // When the focused stopwatch button is replaced by its partner, the focus
    // passes to the partner, and the focus ring shows only after keyboard
    // navigation.
    void focusPassesToThePartner_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("partner");
        QTest::newRow("Fallen -> Steigen") << ""
                                           << "Button8"
                                           << "Button3";
        QTest::newRow("Steigen -> Fallen") << "F"
                                           << "Button3"
                                           << "Button8";
        QTest::newRow("Stopp -> Reset") << "F"
                                        << "Button6"
                                        << "Button7";
        QTest::newRow("Reset -> Stopp") << "P"
                                        << "Button7"
                                        << "Button6";
    }
    void focusPassesToThePartner() {
        QFETCH(QString, before);
        QFETCH(QString, button);
        QFETCH(QString, partner);
        Bring(before);
        QWidget* ring = Find("FocusRing");
        // By keyboard: Tab to the button, then Space.
        Slider("TrackBar2")->setFocus(Qt::TabFocusReason);
        Button(button.toLatin1().constData())->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget()->objectName(), partner);
        QVERIFY(ring->isVisible());
        QVERIFY(ring->geometry().contains(
            Button(partner.toLatin1().constData())->geometry().translated(Find("Panel7")->pos())));
        // By mouse: the partner takes the focus, and no ring shows.
        window->ResetStopwatch();
        Bring(before);
        Click(button.toLatin1().constData());
        QCOMPARE(QApplication::focusWidget()->objectName(), partner);
        QVERIFY(!ring->isVisible());
    }

    // The ring stays around its control when the window moves the layout to
    // its new centre.
    void focusRingMovesWithTheLayout() {
        QWidget* ring = Find("FocusRing");
        QWidget* spray = Button("Button2");
        Slider("TrackBar2")->setFocus(Qt::TabFocusReason);
        spray->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        const QPoint before = window->LayoutRect().topLeft();
        window->resize(window->size() + QSize(200, 100));
        QCOMPARE(window->LayoutRect().topLeft(), before + QPoint(100, 50));
        QVERIFY(ring->isVisible());
        QVERIFY(
            ring->geometry().contains(QRect(spray->mapTo(window.get(), QPoint()), spray->size())));
    }

    void overlayTabCyclesItsStopwatchButtons() {
        Click("Button5");
        QStringList order;
        for (int i = 0; i < 7; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"Button10", "Button11", "Button12", "Button14", "Button13",
                                     "Button9", "Button10"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // now on "Versuchsvariante 1"
        QVERIFY(Find("Image4")->isVisible());
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("voltage slider") << "TrackBar1"
                                        << "Spannung";
        QTest::newRow("speed slider") << "TrackBar2"
                                      << "Simulationsgeschwindigkeit";
        QTest::newRow("voltage readout") << "Edit2"
                                         << "Spannung in Volt";
        QTest::newRow("rise time") << "Edit6"
                                   << "Steigzeit";
        QTest::newRow("fall time") << "Edit8"
                                   << "Fallzeit";
        QTest::newRow("rise phases") << "Edit9"
                                     << "Anzahl Steigphasen";
        QTest::newRow("fall phases") << "Edit10"
                                     << "Anzahl Fallphasen";
        QTest::newRow("view") << "PaintBox1"
                              << "Lupe";
        QTest::newRow("spin arrows") << "UpDown1"
                                     << "Spannung fein einstellen";
        QTest::newRow("button keeps its caption") << "Button2"
                                                  << "Sprühen";
        QTest::newRow("label keeps its text") << "Label4"
                                              << "Steigzeit /";
        QTest::newRow("page") << "Image6"
                              << "Konstanten";
    }
    void accessibleNames() {
        QFETCH(QString, control);
        QTEST(Accessible(Find(control.toLatin1().constData()), QAccessible::Name), "name");
    }

    void accessibleValues() {
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(Find("TrackBar1"));
        QVERIFY(slider && slider->valueInterface());
        QCOMPARE(slider->valueInterface()->currentValue().toInt(), 95);
        auto* gauge = Find<PieGauge>("Gauge2");
        gauge->SetProgress(374);
        QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(gauge);
        QVERIFY(dial && dial->valueInterface());
        QCOMPARE(dial->role(), QAccessible::ProgressBar);
        QCOMPARE(dial->valueInterface()->currentValue().toInt(), 37);
        QCOMPARE(dial->text(QAccessible::Value), QStringLiteral("37 %"));
        QAccessibleInterface* arrows = QAccessible::queryAccessibleInterface(Find("UpDown1"));
        QCOMPARE(arrows->valueInterface()->currentValue().toInt(), 95);
        QVERIFY(!Accessible(Find("Image4"), QAccessible::Description).isEmpty());
    }

    void tooltipsNameTheKeys() {
        QVERIFY(Button("Button8")->toolTip().contains("Taste F"));
        QVERIFY(Button("Button3")->toolTip().contains("Taste S"));
        QVERIFY(Button("Button6")->toolTip().contains("Taste P"));
        QVERIFY(Button("Button7")->toolTip().contains("Taste R"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
