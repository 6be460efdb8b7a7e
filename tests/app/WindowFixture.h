#pragma once

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "widgets/LensSurface.h"
#include "widgets/Panel.h"
#include "widgets/SpinArrows.h"
#include "widgets/StopwatchDial.h"
#include "window/ControlNames.h"
#include "window/MainWindow.h"
#include "zoom/ZoomLayout.h"

// A freshly created and shown main window, with its controls looked up by
// their designer names.
struct WindowFixture {
    std::unique_ptr<MainWindow> window;

    // At the designed size (the window's own default fills the window).
    void Create(bool show = true) {
        window = std::make_unique<MainWindow>();
        window->SetSteadyPace(false);
        window->RequestZoom(1.0);
        if (show) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
    }

    // Opens the window maximized, asking for `zoom`: from its start, as the
    // program starts it (`atStart`), or made at the designed size and asked
    // once shown. Returns once the window manager has maximized it and it is
    // the active window.
    void OpenMaximized(double zoom, bool atStart) {
        window = atStart ? std::make_unique<MainWindow>(MainWindow::StartShape::Maximized, zoom)
                         : std::make_unique<MainWindow>();
        window->SetSteadyPace(false);
        if (!atStart)
            window->RequestZoom(zoom);
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->isMaximized() &&
                    window->width() == window->screen()->availableGeometry().width());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // A window started maximized takes the zoom it shows before it is shown,
    // so it draws its pictures once; it shows the same pixels as a window
    // zoomed once shown, which draws them afresh.
    void VerifyStartDrawnOnce(double zoom) {
        window = std::make_unique<MainWindow>(MainWindow::StartShape::Maximized, zoom);
        const double before = window->ZoomFactor();
        if (zoom == ZoomLimits::FitToWindow)
            QVERIFY2(before != 1, "the start took no zoom for the maximized window");
        OpenMaximized(zoom, true);
        QCOMPARE(window->ZoomFactor(), before);
        const QImage started = window->grab().toImage();
        OpenMaximized(zoom, false);
        QCOMPARE(window->ZoomFactor(), before);
        const QImage zoomed = window->grab().toImage();
        QCOMPARE(started.size(), zoomed.size());
        const int differing = DifferingPixels(started, zoomed);
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    // How many pixels of two pictures of one size differ.
    static int DifferingPixels(const QImage& a, const QImage& b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        return differing;
    }

    // "Fallen" answers, as after a spray, without droplets or a loop.
    void EnableFall() {
        window->State.FallAllowed = true;
        window->ShowFallButton();
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // A control's place in its parent; for a control of the window itself,
    // measured from the layout's corner, where the designed places start.
    QRect Placed(const char* name) const {
        const QWidget* w = Find(name);
        if (w->parentWidget() != window.get())
            return w->geometry();
        return w->geometry().translated(-window->LayoutRect().topLeft());
    }
    QAbstractButton* Button(const char* name) const { return Find<QAbstractButton>(name); }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QSlider* Slider(const char* name) const { return Find<QSlider>(name); }
    QColor PanelColour(const char* name) const { return Find<Panel>(name)->Colour(); }

    // Which of each stopwatch pair shows, and whether it is enabled: "F"/"f"
    // for "Fallen" enabled/disabled, "S"/"s" for "Steigen", then "P" for
    // "Stopp" or "R" for "Reset".
    QString StopwatchButtons() const {
        QString s;
        if (Button(ControlNames::FallButton)->isVisible())
            s += Button(ControlNames::FallButton)->isEnabled() ? 'F' : 'f';
        if (Button(ControlNames::RiseButton)->isVisible())
            s += Button(ControlNames::RiseButton)->isEnabled() ? 'S' : 's';
        if (Button(ControlNames::StopButton)->isVisible())
            s += 'P';
        if (Button(ControlNames::ResetButton)->isVisible())
            s += 'R';
        return s;
    }

    // Runs a stopwatch handler for a letter: F "Fallen", S "Steigen", P
    // "Stopp", R "Reset". False for any other letter.
    bool PressStopwatch(QChar key) const {
        switch (key.toLatin1()) {
        case 'F':
            window->StartFall();
            return true;
        case 'S':
            window->StartRise();
            return true;
        case 'P':
            window->StopTiming();
            return true;
        case 'R':
            window->ResetStopwatch();
            return true;
        }
        return false;
    }

    // Where a slider's thumb stands, in the slider's coordinates.
    static QRect SliderHandle(QSlider* s) {
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = opt.sliderValue = s->value();
        opt.upsideDown =
            s->orientation() == Qt::Horizontal ? s->invertedAppearance() : !s->invertedAppearance();
        opt.tickPosition = s->tickPosition();
        opt.tickInterval = s->tickInterval();
        opt.subControls = QStyle::SC_SliderHandle;
        return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    }

    // A student's click: mouse press and release in the middle of the button.
    void Click(const char* name) const {
        QAbstractButton* b = Button(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    // Clicks "Sprühen" and lets the toolkit run while the droplets move: until
    // a clear, the end or the last droplet leaving stops them (two minutes at
    // the most). Handlers that Soon() and Every() set run between the loop's
    // calls, where a student's clicks are handled.
    void SprayAndWatch() const {
        Click(ControlNames::SprayButton);
        QVERIFY2(WatchWhile([this] { return window->DropletsMove(); }),
                 "the droplets did not stop within two minutes");
    }
    // Lets the toolkit run while `condition` holds, for `ms` at the most;
    // false when the time ran out.
    static bool WatchWhile(const std::function<bool()>& condition, int ms = 120'000) {
        QElapsedTimer watch;
        watch.start();
        QTimer tick; // wakes the wait now and then to look at the time
        tick.start(500);
        while (condition()) {
            if (watch.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    // Runs `action` once, from the event dispatch of whatever runs next
    // (between two calls of the simulation loop, or the test's own wait).
    static void Soon(std::function<void()> action, int ms = 0) {
        QTimer::singleShot(ms, std::move(action));
    }

    // Runs `step` from every dispatch (between every two calls of the loop)
    // until it returns true; returns the timer so the caller may stop it early.
    static QTimer* Every(QObject* owner, std::function<bool()> step) {
        auto* timer = new QTimer(owner);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
            if (step())
                timer->stop();
        });
        timer->start();
        return timer;
    }
};
