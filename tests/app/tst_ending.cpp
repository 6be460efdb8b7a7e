#include "WindowFixture.h"

#include <QMessageBox>
#include <QWindow>

// Ending the program: "Ende" and a close by the window manager end the event
// loop with exit status 0 while nothing moves, while droplets move, right
// after a clear and a spray in one dispatch, and while the information
// overlay is open; no pass of the loop runs once the close has come. With
// rows in the log that were never copied or saved the question comes first,
// also while the droplets move, and they keep moving behind it until the
// student answers.
//
// The window runs at the steady pace, as in the program. A close by the window
// manager reaches the window as the platform delivers it (QWindow::close()
// takes the path of a window manager's close request); the keyboard close
// (Alt+F4, handled by the window manager) is in tst_ending_x11.
class TestEnding : public QObject, WindowFixture {
    Q_OBJECT

    // The window, counting the loop's passes, and those until it closed.
    class CountingWindow : public MainWindow {
    public:
        CountingWindow() { CountsPasses = true; }
        void PassBegins() override { ++passes; }
        long long passes = 0, passesAtClose = -1;

    protected:
        void closeEvent(QCloseEvent* event) override {
            MainWindow::closeEvent(event);
            if (event->isAccepted())
                passesAtClose = passes;
        }
    };

    // The question before the end, while it is open.
    static QMessageBox* Question() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(ConfirmQuestionName) && w->isVisible())
                return static_cast<QMessageBox*>(w);
        return nullptr;
    }

private slots:
    void cleanup() { window.reset(); }

    void ending_data() {
        QTest::addColumn<bool>("byWindowManager"); // else "Ende"
        QTest::addColumn<int>("sprays");           // 0: nothing moves; 2: clear and spray again
        QTest::addColumn<bool>("overlay");         // open at the close
        QTest::addColumn<bool>("rows");            // the log holds rows never saved
        // The open overlay covers "Ende": with it, only the window manager closes.
        QTest::newRow("Ende, nothing moves") << false << 0 << false << false;
        QTest::newRow("Ende, droplets move") << false << 1 << false << false;
        QTest::newRow("Ende, after clear and spray") << false << 2 << false << false;
        QTest::newRow("window manager, nothing moves") << true << 0 << false << false;
        QTest::newRow("window manager, droplets move") << true << 1 << false << false;
        QTest::newRow("window manager, after clear and spray") << true << 2 << false << false;
        QTest::newRow("window manager, overlay, nothing moves") << true << 0 << true << false;
        QTest::newRow("window manager, overlay, droplets move") << true << 1 << true << false;
        QTest::newRow("Ende, rows, nothing moves") << false << 0 << false << true;
        QTest::newRow("Ende, rows, droplets move") << false << 1 << false << true;
        QTest::newRow("window manager, rows, droplets move") << true << 1 << false << true;
    }
    void ending() {
        QFETCH(bool, byWindowManager);
        QFETCH(int, sprays);
        QFETCH(bool, overlay);
        QFETCH(bool, rows);
        auto* counting = new CountingWindow;
        window.reset(counting);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (rows) {
            // A timed measurement: a row in the log; the reset lets "Sprühen" answer again.
            window->StartFall();
            window->StopTiming();
            window->ResetStopwatch();
        }

        int dispatches = 0, spraysDone = 0, questionsSeen = 0;
        bool movingAtClose = false, overlayAtClose = false, closed = false;
        long long passesAtQuestion = -1, passesAtAnswer = -1;
        // One step per dispatch, between two calls of the loop while droplets move.
        Every(window.get(), [&] {
            ++dispatches;
            if (closed) {
                QMessageBox* question = Question();
                if (!question)
                    return false;
                // The droplets move behind the open question for a while.
                if (passesAtQuestion < 0) {
                    ++questionsSeen;
                    passesAtQuestion = counting->passes;
                    return false;
                }
                if (sprays > 0 && counting->passes < passesAtQuestion + 1000)
                    return false;
                passesAtAnswer = counting->passes;
                for (QAbstractButton* b : question->buttons())
                    if (question->buttonRole(b) == QMessageBox::AcceptRole)
                        b->click(); // "Trotzdem beenden"
                return true;
            }
            if (spraysDone < sprays) {
                // Droplets move for a few dispatches before the next spray.
                if (spraysDone > 0 && dispatches % 20 != 0)
                    return false;
                if (spraysDone > 0)
                    Click(ControlNames::ClearButton); // the spray starts them again
                Click(ControlNames::SprayButton);
                ++spraysDone;
                return false;
            }
            if (overlay && !Find(ControlNames::InfoOverlay)->isVisible()) {
                Click(ControlNames::InfoButton);
                Click(ControlNames::Variant1Button);
                return false;
            }
            if (dispatches < 40)
                return false;
            movingAtClose = window->DropletsMove();
            overlayAtClose = Find(ControlNames::InfoOverlay)->isVisible();
            closed = true;
            if (byWindowManager)
                window->windowHandle()->close();
            else
                Click(ControlNames::EndButton);
            return !rows;
        });
        // Droplets that moved on would keep the event loop from ending: after
        // a while the watchdog clears them and reports.
        bool watchdogFired = false;
        QTimer::singleShot(30000, window.get(), [&] {
            watchdogFired = true;
            window->ClearDroplets();
            QCoreApplication::exit(99);
        });

        const int status = QApplication::exec();
        QVERIFY(!watchdogFired);
        QCOMPARE(status, 0);
        QCOMPARE(movingAtClose, sprays > 0);
        QCOMPARE(overlayAtClose, overlay);
        QCOMPARE(questionsSeen, rows ? 1 : 0);
        if (rows && sprays > 0)
            QVERIFY2(passesAtAnswer >= passesAtQuestion + 1000,
                     "the droplets stood behind the question");
        QVERIFY(!window->isVisible());
        QVERIFY(!window->DropletsMove());
        // The motion ended with the close: no pass after it.
        QVERIFY(counting->passesAtClose >= 0);
        QCOMPARE(counting->passes, counting->passesAtClose);
        if (sprays > 0)
            QVERIFY2(window->State.DropletCount > 0, "the droplets stay; only their motion ended");
    }
};

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
