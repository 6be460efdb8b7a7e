#include "WindowFixture.h"

#include <QAbstractEventDispatcher>
#include <QLocale>

#include "Apparatus.h"
#include "shell/Platform.h"

// The window: its start-up state, the droplet commands in the real window,
// the scale-line buttons, and ending the program.
class TestMainWindow : public QObject, WindowFixture {
    Q_OBJECT

    bool ViewShowsBareLens(bool lines) const {
        MagnifierView bare(Apparatus::MakePicture());
        if (lines)
            bare.DrawScaleLines(true);
        return Find<LensSurface>(ControlNames::LensSurface)->Shown() == bare.ViewBitmap();
    }

private slots:
    void init() { Create(); }
    void cleanup() { window.reset(); }

    void startUpState() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Quindel-Versuch:    Steigen <--> Fallen"));
        QCOMPARE(Edit(ControlNames::VoltageReadout)->text(), QStringLiteral("95"));
        QCOMPARE(Find<SpinArrows>(ControlNames::VoltageArrows)->Position(), 95);
        QCOMPARE(window->State.Voltage, Real(95));
        QCOMPARE(window->State.SpeedFactor, Real(2));
        QCOMPARE(window->State.SavedSliderPosition, 405);
        QCOMPARE(PanelColour(ControlNames::TopPlate), QColor(254, 73, 73));
        QCOMPARE(PanelColour(ControlNames::BottomPlate), QColor(73, 73, 254));
        QVERIFY(Button(ControlNames::FallButton)->isVisible());
        QVERIFY(!Button(ControlNames::FallButton)->isEnabled());
        QVERIFY(!Button(ControlNames::RiseButton)->isVisible());
        QVERIFY(!Button(ControlNames::ResetButton)->isVisible());
        QVERIFY(Button(ControlNames::StopButton)->isVisible());
        QVERIFY(!Find(ControlNames::PolaritySymbol)->isVisible());
        QVERIFY(!Find(ControlNames::InfoOverlay)->isVisible());
        QVERIFY(Button(ControlNames::WithoutFieldRadio)->isChecked());
        QVERIFY(Button(ControlNames::LinesOffRadio)->isChecked());
        for (const char* e : {ControlNames::RiseTimeReadout, ControlNames::FallTimeReadout,
                              ControlNames::RiseCounter, ControlNames::FallCounter})
            QVERIFY(Edit(e)->text().isEmpty());
        QVERIFY(ViewShowsBareLens(false));
    }

    void controlsSitAtTheirDesignedPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow(ControlNames::ApparatusPicture)
            << ControlNames::ApparatusPicture << QRect(8, 8, 740, 641);
        QTest::newRow(ControlNames::LensSurface)
            << ControlNames::LensSurface << QRect(55, 107, 440, 440);
        QTest::newRow(ControlNames::VoltageReadout)
            << ControlNames::VoltageReadout << QRect(646, 299, 49, 22);
        QTest::newRow(ControlNames::TopPlate) << ControlNames::TopPlate << QRect(29, 30, 484, 19);
        QTest::newRow(ControlNames::VoltageSlider)
            << ControlNames::VoltageSlider << QRect(1, 8, 41, 393);
        QTest::newRow(ControlNames::VoltageArrows)
            << ControlNames::VoltageArrows << QRect(38, 438, 17, 65);
        QTest::newRow(ControlNames::FallButton)
            << ControlNames::FallButton << QRect(27, 120, 99, 25);
        QTest::newRow(ControlNames::FallDial) << ControlNames::FallDial << QRect(36, 206, 81, 81);
        QTest::newRow(ControlNames::SpeedSlider)
            << ControlNames::SpeedSlider << QRect(12, 28, 129, 37);
        QTest::newRow(ControlNames::InfoOverlay)
            << ControlNames::InfoOverlay << QRect(8, 8, 998, 641);
    }
    void controlsSitAtTheirDesignedPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(Placed(name.toLatin1().constData()), geometry);
    }

    // The radio pairs are independent groups.
    // What waits for the first frame runs once it was painted, or at the
    // latest a second later in a window that is never painted; asked for
    // later, at once.
    void afterFirstFrame() {
        Create(false);
        int ran = 0;
        window->AfterFirstFrame([&ran] { ++ran; });
        QTest::qWait(50);
        QCOMPARE(ran, 0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE_WITH_TIMEOUT(ran, 1, 500);
        window->AfterFirstFrame([&ran] { ++ran; });
        QCOMPARE(ran, 2);

        Create(false);
        window->AfterFirstFrame([&ran] { ++ran; });
        QTRY_COMPARE_WITH_TIMEOUT(ran, 3, 3000);
    }

    void radioGroupsAreIndependent() {
        Click(ControlNames::WithFieldRadio);
        Click(ControlNames::LinesOnRadio);
        QVERIFY(Button(ControlNames::WithFieldRadio)->isChecked());
        QVERIFY(!Button(ControlNames::WithoutFieldRadio)->isChecked());
        QVERIFY(Button(ControlNames::LinesOnRadio)->isChecked());
        QVERIFY(!Button(ControlNames::LinesOffRadio)->isChecked());
    }

    void activationRunsOnce() {
        window->State.Voltage = 7;
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->State.Voltage, Real(7));
        QCOMPARE(Edit(ControlNames::VoltageReadout)->text(), QStringLiteral("95"));
    }

    void scaleLinesOnAndOff() {
        Click(ControlNames::LinesOnRadio);
        QVERIFY(ViewShowsBareLens(true));
        // Pressing "mit Linien" again does nothing: a droplet drawn over a line stays whole.
        window->DrawDroplet(220, 220, 4, 1e-5);
        window->PresentView();
        Click(ControlNames::LinesOnRadio);
        QCOMPARE(window->Magnifier().ViewBitmap().pixel(220, 220), qRgb(205, 205, 205));
        Click(ControlNames::LinesOffRadio);
        window->EraseDroplet(220, 220, 4);
        window->PresentView();
        QVERIFY(ViewShowsBareLens(false));
    }

    // Droplets sprayed in the real window move, and "Löschen" leaves the bare lens.
    void sprayMovesDropletsAndClearLeavesTheBareLens() {
        window->SeedRandom(3);
        Click(ControlNames::LinesOnRadio);
        int sawDroplets = 0;
        bool moved = false;
        Real firstY = 0;
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            if (++sawDroplets == 1)
                firstY = window->State.Droplets[1].Y;
            moved = moved || window->State.Droplets[1].Y != firstY;
            if (sawDroplets < 200)
                return false;
            Click(ControlNames::ClearButton);
            return true;
        });
        SprayAndWatch();
        QVERIFY(moved);
        QCOMPARE(window->State.DropletCount, 0);
        QVERIFY(!window->DropletsMove());
        QVERIFY2(!Button(ControlNames::FallButton)->isEnabled(),
                 "the end of the motion disables \"Fallen\"");
        QVERIFY(ViewShowsBareLens(true));
    }

    void spraysIntoARunningLoopAddFiveUpToFortyFive() {
        QList<int> counts;
        Every(window.get(), [&] {
            counts << window->State.DropletCount;
            if (counts.size() < 12) {
                Click(ControlNames::SprayButton);
                return false;
            }
            Click(ControlNames::ClearButton);
            return true;
        });
        SprayAndWatch();
        QVERIFY(counts.contains(45));
        QVERIFY(*std::max_element(counts.begin(), counts.end()) <= 45);
        QVERIFY(!window->DropletsMove());
    }

    // The pace waits a frame at a time: the system's timers are fine while the
    // droplets move, also after a clear and a spray in one dispatch, and
    // coarse again once they stop (Windows raises its tick to 1 ms; elsewhere
    // nothing needs raising).
    void fineTimersWhileAndOnlyWhileDropletsMove() {
        QCOMPARE(FineTimerScope::OpenScopes(), 0);
        QList<int> scopes;
        QList<bool> moving, raised;
        // Each step runs between two calls of the loop and arms the next.
        std::function<void()> step = [&] {
            if (window->State.DropletCount == 0) {
                Soon(step);
                return;
            }
            scopes << FineTimerScope::OpenScopes();
            moving << window->DropletsMove();
            raised << FineTimerScope::Raised();
            if (scopes.size() == 1) {
                // The clear ends the motion, the spray starts it again.
                Soon(step);
                Click(ControlNames::ClearButton);
                Click(ControlNames::SprayButton);
                return;
            }
            Click(ControlNames::ClearButton);
        };
        Soon(step);
        SprayAndWatch();
        QCOMPARE(scopes, QList<int>({1, 1}));
        QCOMPARE(moving, QList<bool>({true, true}));
#ifdef Q_OS_WIN
        QCOMPARE(raised, QList<bool>({true, true}));
#else
        QCOMPARE(raised, QList<bool>({false, false}));
#endif
        QCOMPARE(FineTimerScope::OpenScopes(), 0);
        QVERIFY(!FineTimerScope::Raised());
    }

    // At the steady pace the loop is called once per frame and the lens is
    // painted as the wait for the next call begins: the event wait is entered
    // about as often as a frame is shown, not once more for every frame or in
    // between.
    void atTheSteadyPaceTheLoopWaitsOncePerFrame() {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizers' instrumentation slows every call: the waits would measure it");
#endif
        window->SetSteadyPace(true);
        const auto* box = Find<LensSurface>(ControlNames::LensSurface);
        const long long framesDue = 1'000'000'000 / box->FrameIntervalNs();
        // On a machine too busy to give the window its frames the loop and
        // the lens's own frame timer drift apart and each wakes the thread:
        // the waits then count the machine's load, not the loop's design. A
        // second that got fewer than nine tenths of its frames is not judged,
        // and a load that comes and goes has three seconds to leave one: a
        // loop that waits twice per frame fails every judged second.
        QString verdict;
        for (int attempt = 0; attempt < 3; ++attempt) {
            int waits = 0;
            long long frames = -1;
            // A wait counts when the event loop really slept: behind the pace
            // (a busy machine) the loop's calls follow each other without a
            // sleep.
            QElapsedTimer blocked;
            const QMetaObject::Connection toSleep =
                connect(QAbstractEventDispatcher::instance(),
                        &QAbstractEventDispatcher::aboutToBlock, [&] { blocked.start(); });
            const QMetaObject::Connection awake = connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] {
                    waits += frames >= 0 && blocked.isValid() && blocked.nsecsElapsed() > 1'000'000;
                    blocked.invalidate();
                });
            // A second of the loop at the pace, after the spray has settled.
            Soon(
                [&] {
                    waits = 0;
                    frames = box->FramesPainted();
                    Soon(
                        [&] {
                            frames = box->FramesPainted() - frames;
                            Click(ControlNames::ClearButton);
                        },
                        1000);
                },
                200);
            SprayAndWatch();
            disconnect(toSleep);
            disconnect(awake);
            QVERIFY(frames > 0);
            QVERIFY(frames <= LensSurface::MaxFramesPerSecond + 2);
            const QString counted = QStringLiteral("%1 waits for %2 frames").arg(waits).arg(frames);
            if (frames < framesDue * 9 / 10) {
                qInfo("%s of %lld due: too busy to judge", qPrintable(counted), framesDue);
                continue;
            }
            if (waits <= frames * 5 / 4 + 3)
                return;
            verdict = counted;
        }
        if (verdict.isEmpty())
            QSKIP("the machine was too busy to give the window its frames in each second");
        QFAIL(qPrintable(verdict));
    }

    void endeWhileDropletsMoveClosesTheWindow() {
        int passesSeen = 0;
        Every(window.get(), [&] {
            if (++passesSeen < 20)
                return false;
            Click(ControlNames::EndButton);
            return true;
        });
        SprayAndWatch();
        QVERIFY(!window->isVisible());
        QVERIFY(!window->DropletsMove());
    }

    void closingTheWindowStopsTheDroplets() {
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            window->close();
            return true;
        });
        SprayAndWatch();
        QVERIFY(!window->isVisible());
        QVERIFY(!window->DropletsMove());
        QVERIFY2(window->State.DropletCount > 0, "the droplets stay; only their motion ended");
    }

    void endeWhileNothingMoves() {
        Click(ControlNames::EndButton);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->DropletsMove());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
