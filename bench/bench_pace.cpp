// The steady pace of the real window, measured the way a student would: the
// window sprays N droplets at speed factor S with the scale lines on, and its
// own "Fallen" stopwatch runs for a few seconds of wall time. The stopwatch
// counts simulated seconds; at the pace they are S * 0.05 per wall second.
// Needs nothing but Qt, so it runs wherever the program runs (Windows under
// Wine too, see bench/windows.sh).
//
//   bench_pace [--droplets=N] [--speed=S] [--seconds=T]   (defaults 5, 2.0, 8)
//
// Prints "pace N=5 speed=2.0: 1.0003" (simulated / due; 1 is exact) and exits 0.
#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "Pace.h"
#include "window/ControlNames.h"
#include "window/MainWindow.h"

namespace {

double Option(const QStringList& args, const QString& name, double fallback) {
    for (const QString& a : args)
        if (a.startsWith(name + QLatin1Char('=')))
            return a.mid(name.size() + 1).toDouble();
    return fallback;
}

template <typename T>
T* Control(const MainWindow& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const int droplets = static_cast<int>(Option(args, QStringLiteral("--droplets"), 5));
    const double speed = Option(args, QStringLiteral("--speed"), 2.0);
    const double seconds = Option(args, QStringLiteral("--seconds"), 8);

    MainWindow window;
    window.show();
    auto* spray = Control<QAbstractButton>(window, ControlNames::SprayButton);
    auto* clear = Control<QAbstractButton>(window, ControlNames::ClearButton);
    auto* fall = Control<QAbstractButton>(window, ControlNames::FallButton);
    Control<QRadioButton>(window, ControlNames::LinesOnRadio)->click();
    Control<QSlider>(window, ControlNames::SpeedSlider)
        ->setValue(static_cast<int>(speed * 10 + 0.5));

    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    Real simulated = 0;
    double wall = 0;
    int moving = 0;
    // The first spray sets the droplets moving; the timers below fire between
    // the loop's calls.
    QTimer::singleShot(0, spray, &QAbstractButton::click);
    for (int n = 5; n < droplets; n += 5)
        QTimer::singleShot(100 + n, spray, &QAbstractButton::click);
    QTimer::singleShot(1000, &window, [&] {
        fall->click();
        start = Clock::now();
    });
    QTimer::singleShot(1000 + static_cast<int>(seconds * 1000), &window, [&] {
        simulated = window.State.FallTime;
        moving = window.State.DropletCount;
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        clear->click(); // stops the droplets
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    app.exec();

    const double due = wall * speed * static_cast<double>(PaceSimulatedSecondsPerSecond);
    std::printf("pace N=%d speed=%.1f: %.4f (%.3f simulated s in %.2f wall s)\n", moving, speed,
                due > 0 ? static_cast<double>(simulated) / due : 0.0,
                static_cast<double>(simulated), wall);
    return 0;
}
