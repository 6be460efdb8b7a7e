#include "WindowFixture.h"

#include <QWindow>

// Ending the program: "Ende" and a close by the window manager end the event
// loop with exit status 0 while no loop runs, while a loop runs, while a
// nested loop runs and while the information overlay is open, and no
// simulation loop starts another pass once the close has come.
//
// The window runs at the steady pace, as in the program. A close by the window
// manager reaches the window as the platform delivers it (QWindow::close()
// takes the path of a window manager's close request); the keyboard close
// (Alt+F4, handled by the window manager) is in tst_ending_x11.
class TestEnding : public QObject, WindowFixture {
    Q_OBJECT

    // The window, counting the loop's passes.
    class CountingWindow : public MainWindow {
    public:
        CountingWindow() { CountsPasses = true; }
        void PassBegins() override { ++passes; }
        long long passes = 0;
    };

    // Runs `step` once per dispatch of whatever runs, a loop that a step
    // starts included (a single-shot timer restarted before each step fires
    // inside that loop), until it returns false.
    class Script : public QObject {
    public:
        explicit Script(std::function<bool()> step) : step_(std::move(step)) {
            timer_.setSingleShot(true);
            timer_.setInterval(0);
            connect(&timer_, &QTimer::timeout, this, [this] {
                timer_.start();
                if (!step_())
                    timer_.stop();
            });
            timer_.start();
        }

    private:
        QTimer timer_;
        std::function<bool()> step_;
    };

private slots:
    void cleanup() { window.reset(); }

    void ending_data() {
        QTest::addColumn<bool>("byWindowManager"); // else "Ende"
        QTest::addColumn<int>("loops");            // running at the close
        QTest::addColumn<bool>("overlay");         // open at the close
        // The open overlay covers "Ende": with it, only the window manager closes.
        QTest::newRow("Ende, no loop") << false << 0 << false;
        QTest::newRow("Ende, loop") << false << 1 << false;
        QTest::newRow("Ende, nested loop") << false << 2 << false;
        QTest::newRow("window manager, no loop") << true << 0 << false;
        QTest::newRow("window manager, loop") << true << 1 << false;
        QTest::newRow("window manager, nested loop") << true << 2 << false;
        QTest::newRow("window manager, overlay, no loop") << true << 0 << true;
        QTest::newRow("window manager, overlay, loop") << true << 1 << true;
        QTest::newRow("window manager, overlay, nested loop") << true << 2 << true;
    }
    void ending() {
        QFETCH(bool, byWindowManager);
        QFETCH(int, loops);
        QFETCH(bool, overlay);
        auto* counting = new CountingWindow;
        window.reset(counting);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        int dispatches = 0, loopsAtClose = -1;
        long long passesAtClose = -1;
        bool overlayAtClose = false;
        // Each step runs in a dispatch; a spray's step returns only when its loop has ended.
        Script script([&] {
            ++dispatches;
            const int running = window->RunningLoops();
            if (running < loops) {
                // Droplets move for a few dispatches before the next loop starts.
                if (running > 0 && dispatches % 20 != 0)
                    return true;
                if (running > 0)
                    Click(
                        ControlNames::ClearButton); // the spray below starts a loop inside this one
                Click(ControlNames::SprayButton);
                return true;
            }
            if (overlay && !Find(ControlNames::InfoOverlay)->isVisible()) {
                Click(ControlNames::InfoButton);
                Click(ControlNames::Variant1Button);
                return true;
            }
            if (dispatches < 40)
                return true;
            loopsAtClose = running;
            overlayAtClose = Find(ControlNames::InfoOverlay)->isVisible();
            passesAtClose = counting->passes;
            if (byWindowManager)
                window->windowHandle()->close();
            else
                Click(ControlNames::EndButton);
            return false;
        });
        // A loop that went on would keep the event loop from ending: after a
        // while the watchdog clears the droplets and reports.
        bool watchdogFired = false;
        QTimer::singleShot(30000, window.get(), [&] {
            watchdogFired = true;
            window->ClearDroplets();
            QCoreApplication::exit(99);
        });

        const int status = QApplication::exec();
        QVERIFY(!watchdogFired);
        QCOMPARE(status, 0);
        QCOMPARE(loopsAtClose, loops);
        QCOMPARE(overlayAtClose, overlay);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->RunningLoops(), 0);
        // Every running loop finished the pass it was in and started none after.
        QCOMPARE(counting->passes, passesAtClose);
        if (loops > 0)
            QVERIFY2(window->State.DropletCount > 0, "the droplets stay; only the loops ended");
    }
};

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
