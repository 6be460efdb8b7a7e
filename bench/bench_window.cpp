// The simulation loop in the real window, on a real X server: how close the
// unpaced loop comes to the kernel alone, what the steady pace costs in
// processor time, how exactly it keeps the pace, and how often the magnifier
// reaches the screen; and what the window's zoom changes in all of that.
// Every figure is a ratio measured in the same run (against the kernel, or
// against zoom 1), so it does not depend on how fast this machine is today.
//
//   bench_window [loop] [cpu] [pace] [frames] [zoom] [--seconds=S] [--zoom=Z]
//   bench_window profile5|profile45|paced5|paced45 [--seconds=S] [--zoom=Z] [--markers]
//                [--mark]
//
// Without a figure named it takes loop, cpu, pace and frames. "zoom" needs a
// screen on which the window can take zoom 2.5 (the layout is then 2535 x 1643
// logical pixels; bench/run-all.sh gives it a screen of 2600 x 1700).
// --zoom=Z runs the other figures and the profiler modes at window zoom Z.
// --mark marks the fastest droplet in the profiler modes, so that the cost of
// the ring that follows it shows against the same run without.
//
// Prints one line per figure, "name: value  (target ...)  PASS|FAIL", and
// exits 1 when a figure misses its target.
//
// How the loop is driven and its passes counted: WindowDriver.h.
#include <QApplication>
#include <QMap>
#include <QPaintEvent>
#include <QScreen>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Pace.h"
#include "WindowDriver.h"
#include "window/MainWindow.h"

namespace {

// ---- Figures -------------------------------------------------------------------

int failures = 0;

void Figure(const std::string& name, double value, const char* unit, double lo, double hi,
            const std::string& target) {
    const bool ok = value >= lo && value <= hi;
    failures += !ok;
    std::printf("%-44s %8.3f%s  (target %s)  %s\n", name.c_str(), value, unit, target.c_str(),
                ok ? "PASS" : "FAIL");
    std::fflush(stdout);
}

void Info(const std::string& text) {
    std::printf("  %s\n", text.c_str());
    std::fflush(stdout);
}

bool Valid(const LoopRun& run) {
    if (run.countChanged || run.passes <= 0) {
        std::printf("  run N=%d speed %.1f: the droplet count changed or no pass was counted\n",
                    run.droplets, double(run.speed));
        ++failures;
        return false;
    }
    return true;
}

// Figure 2: the unpaced loop against the kernel in the same run. Every 10 ms
// the timer that watches the loop also runs the kernel for 2 ms on a copy of
// the loop's droplets (same droplets, time step and voltage), so both see the
// machine in the same state; the kernel's time is taken out of the loop's.
// The figure compares passes per second of the thread's processor time,
// which other busy programs distort least; the same ratio in wall time is
// shown beside it (on an idle machine the two agree; a loop that waited for
// the X server would show it there).
void LoopEfficiency(WindowDriver& bench, int n, double seconds, bool stopwatch) {
    LoopRun run;
    run.droplets = n;
    run.paced = false;
    run.stopwatch = stopwatch;
    run.seconds = seconds;
    run.kernelSliceSeconds = 0.002;
    bench.Run(run);
    if (!Valid(run) || run.kernelPasses == 0)
        return;
    const double kernelCpu = static_cast<double>(run.kernelPasses) / run.kernelCpuSeconds;
    const double kernelWall = static_cast<double>(run.kernelPasses) / run.kernelWallSeconds;
    const double loopCpu = static_cast<double>(run.passes) / run.threadCpuSeconds;
    const double loopWall = static_cast<double>(run.passes) / run.wallSeconds;
    char name[96];
    std::snprintf(name, sizeof name, "loop efficiency N=%d%s:", n,
                  stopwatch ? " (stopwatch running)" : "");
    if (stopwatch) {
        // Not a target: with the rise stopwatch running the loop checks the
        // dial after every droplet. Shown for comparison; the stopwatch also
        // confirms the droplet clock's pass count.
        std::printf("%-44s %8.3f\n", name, loopCpu / kernelCpu);
        const Real byStopwatch = run.riseTime / run.dt;
        std::printf("  passes by droplet clock %lld, by State.RiseTime %.0Lf\n", run.passes,
                    static_cast<long double>(byStopwatch));
        const Real passes = static_cast<Real>(run.passes);
        if (std::fabs(byStopwatch - passes) > Real(0.001L) * passes + 2)
            ++failures, std::printf("  the pass counts disagree\n");
    } else {
        Figure(name, loopCpu / kernelCpu, "", 0.90, 1e9, ">= 0.90");
    }
    char info[300];
    std::snprintf(info, sizeof info,
                  "per CPU s: loop %.0f passes (%.2f s), kernel %.0f (%.2f s); in wall time: "
                  "%.3f (loop %.0f/s, kernel %.0f/s); %lld frames, %lld droplets put back",
                  loopCpu, run.threadCpuSeconds, kernelCpu, run.kernelCpuSeconds,
                  loopWall / kernelWall, loopWall, kernelWall, run.frames, run.rewinds);
    Info(info);
}

// Figure 3, pace accuracy and figure 5, from runs at the steady pace: the
// process's CPU seconds (every thread, the kernel's slices taken out) per
// simulated second against the kernel's CPU seconds per simulated second in
// the same run; simulated seconds per wall second against speed * 0.05; and
// PaintBox1's repaints per wall second.
struct PacedResult {
    bool ok = false;
    double cpuRatio = 0;
    double pace = 0;
    double framesPerSecond = 0;
};

PacedResult Paced(WindowDriver& bench, int n, Real speed, double seconds) {
    LoopRun run;
    run.droplets = n;
    run.speed = speed;
    run.paced = true;
    run.seconds = seconds;
    // The kernel runs 1 ms in every 10 ms, mostly while the loop sleeps; the
    // loop catches up after it as after any other delay.
    run.kernelSliceSeconds = 0.001;
    bench.Run(run);
    PacedResult r;
    if (!Valid(run) || run.kernelPasses == 0)
        return r;
    const double kernelCpuPerSim = run.kernelCpuSeconds / double(run.kernelPasses) / double(run.dt);
    const double cpuPerSim = run.cpuSeconds / double(run.simSeconds);
    r.ok = true;
    r.cpuRatio = cpuPerSim / kernelCpuPerSim;
    r.pace = double(run.simSeconds) / run.fullWallSeconds /
             double(speed * PaceSimulatedSecondsPerSecond);
    r.framesPerSecond = static_cast<double>(run.frames) / run.fullWallSeconds;
    char info[260];
    std::snprintf(info, sizeof info,
                  "N=%d speed %.1f: %.4f simulated s in %.2f s; process CPU %.3f s (kernel's "
                  "slices taken out) = %.3f s per simulated s; kernel %.3f s per simulated s; "
                  "%.1f frames/s",
                  n, double(speed), double(run.simSeconds), run.fullWallSeconds, run.cpuSeconds,
                  cpuPerSim, kernelCpuPerSim, r.framesPerSecond);
    Info(info);
    return r;
}

// Counts paint events per widget and the pixels they cover (for finding
// out what repaints while the loop runs).
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            auto& c = counts_[o->objectName().isEmpty()
                                  ? QString::fromLatin1(o->metaObject()->className())
                                  : o->objectName()];
            ++c.first;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                c.second += qint64(r.width()) * r.height();
        }
        return false;
    }
    void Print() const {
        for (auto it = counts_.begin(); it != counts_.end(); ++it)
            std::printf("  paints %-14s %6lld events %10lld pixels\n", qPrintable(it.key()),
                        it.value().first, it.value().second);
    }

private:
    QMap<QString, QPair<qint64, qint64>> counts_;
};

// ---- The zoom ----------------------------------------------------------------

// Asks the window for zoom z and waits until it shows it (a maximized window
// learns its size from the window manager a little later). The window never
// takes more than fits, so a figure taken at a zoom it did not take would
// belong to another zoom: that is a failure of its own, with the sizes that
// explain it.
bool ZoomTo(MainWindow& window, double z) {
    window.RequestZoom(z);
    const auto shown = [&] { return std::fabs(window.ZoomFactor() - z) < 1e-9; };
    const bool taken = QTest::qWaitFor(shown, 3000);
    QTest::qWait(200); // the repaint at the new size
    if (taken)
        return true;
    const QSize screen = window.screen()->size();
    std::printf("zoom %.2f: the window shows zoom %.3f, the most that fits its %d x %d on a "
                "%d x %d screen  FAIL\n",
                z, window.ZoomFactor(), window.width(), window.height(), screen.width(),
                screen.height());
    std::fflush(stdout);
    ++failures;
    return false;
}

// The steady pace at window zoom 1, 1.6, 2 and 2.5: the same sprays at the
// designed speed with the lines on. Per zoom and set: the process's CPU
// seconds per simulated second and their ratio to zoom 1's (target at zoom 2:
// at most 1.2), the pace (0.95..1.05) and PaintBox1's repaints per second
// (30..60: never more than one a display frame); beside them the processor
// share, the dispatches per second and the X server's share when known.
//
// The ratio compares CPU seconds per simulated second in units of the
// kernel's, measured in the same runs as in the cpu figure (1 ms of kernel in
// every 10 ms, its time taken out of the process's): on a machine shared with
// other programs the work a processor second does changes from second to
// second (caches and memory bandwidth shared with them, the clock frequency,
// a virtual machine's host), and the kernel sees the same changes. Over
// repeated runs on a busy 2-core machine the plain CPU seconds of one set
// varied by about 18 % either way, their ratio to the kernel's by about 7 %.
// The plain ratio is shown beside it. The zooms are visited up and then down,
// half the time each way, so that a slow drift of the machine weighs on every
// zoom alike.
void ZoomFigures(MainWindow& window, WindowDriver& bench, double seconds) {
    const std::vector<double> zooms{1.0, 1.6, 2.0, 2.5};
    const std::vector<int> sets{5, 45};
    struct Sum {
        bool ok = true;
        bool serverKnown = true;
        Real simSeconds = 0, dt = 0;
        double wallSeconds = 0, cpuSeconds = 0, serverCpuSeconds = 0, kernelCpuSeconds = 0;
        long long frames = 0, dispatches = 0, kernelPasses = 0;

        double CpuPerSim() const { return cpuSeconds / double(simSeconds); }
        double KernelCpuPerSim() const {
            return kernelCpuSeconds / double(kernelPasses) / double(dt);
        }
        double InKernelUnits() const { return CpuPerSim() / KernelCpuPerSim(); }
    };
    std::vector<std::vector<Sum>> sums(zooms.size(), std::vector<Sum>(sets.size()));
    std::vector<bool> taken(zooms.size(), true); // the window took the zoom
    const QSize screen = window.screen()->size();
    std::printf("== Zoom: the steady pace at zoom 1, 1.6, 2 and 2.5 (speed 2.0, lines on, "
                "%.1f s each, half up and half down; screen %d x %d)\n",
                seconds, screen.width(), screen.height());
    for (int round = 0; round < 2; ++round)
        for (size_t k = 0; k < zooms.size(); ++k) {
            const size_t zi = round == 0 ? k : zooms.size() - 1 - k;
            if (!taken[zi])
                continue;
            if (!ZoomTo(window, zooms[zi])) {
                taken[zi] = false;
                for (Sum& sum : sums[zi])
                    sum.ok = false;
                continue;
            }
            for (size_t ni = 0; ni < sets.size(); ++ni) {
                LoopRun run;
                run.droplets = sets[ni];
                run.speed = 2;
                run.paced = true;
                run.seconds = seconds / 2;
                run.kernelSliceSeconds = 0.001;
                bench.Run(run);
                Sum& sum = sums[zi][ni];
                if (!Valid(run)) {
                    sum.ok = false;
                    continue;
                }
                if (run.kernelPasses == 0) {
                    std::printf("  zoom %.1f N=%d: the kernel did not run beside the loop\n",
                                zooms[zi], sets[ni]);
                    ++failures;
                    sum.ok = false;
                    continue;
                }
                sum.dt = run.dt;
                sum.simSeconds += run.simSeconds;
                sum.wallSeconds += run.fullWallSeconds;
                sum.cpuSeconds += run.cpuSeconds;
                sum.kernelCpuSeconds += run.kernelCpuSeconds;
                sum.kernelPasses += run.kernelPasses;
                sum.serverKnown = sum.serverKnown && run.serverCpuSeconds >= 0;
                sum.serverCpuSeconds += run.serverCpuSeconds;
                sum.frames += run.frames;
                sum.dispatches += run.dispatches;
            }
        }
    window.RequestZoom(1.0);

    for (size_t ni = 0; ni < sets.size(); ++ni) {
        const int n = sets[ni];
        const Sum& one = sums[0][ni];
        for (size_t zi = 0; zi < zooms.size(); ++zi) {
            const Sum& sum = sums[zi][ni];
            const double z = zooms[zi];
            if (!sum.ok)
                continue;
            char info[400];
            int at = std::snprintf(info, sizeof info,
                                   "zoom %.1f N=%d: %.3f CPU s per simulated s (kernel's %.3f: "
                                   "%.3f of it); processor share %.1f %% of a core",
                                   z, n, sum.CpuPerSim(), sum.KernelCpuPerSim(),
                                   sum.InKernelUnits(), 100 * sum.cpuSeconds / sum.wallSeconds);
            if (sum.serverKnown)
                at += std::snprintf(info + at, sizeof info - at, ", X server %.1f %%",
                                    100 * sum.serverCpuSeconds / sum.wallSeconds);
            at += std::snprintf(info + at, sizeof info - at, "; %.0f dispatches/s",
                                static_cast<double>(sum.dispatches) / sum.wallSeconds);
            if (zi > 0 && one.ok)
                std::snprintf(info + at, sizeof info - at, "; plain CPU ratio to zoom 1 %.3f",
                              sum.CpuPerSim() / one.CpuPerSim());
            Info(info);
            char name[96];
            if (zi > 0 && one.ok) {
                const double ratio = sum.InKernelUnits() / one.InKernelUnits();
                std::snprintf(name, sizeof name,
                              "zoom %.1f CPU per simulated s / zoom 1's N=%d:", z, n);
                if (z == 2.0) {
                    Figure(name, ratio, "", 0, 1.2, "<= 1.2");
                } else {
                    std::printf("%-44s %8.3f  (shown; the target is at zoom 2)\n", name, ratio);
                    std::fflush(stdout);
                }
            }
            std::snprintf(name, sizeof name, "zoom %.1f pace N=%d:", z, n);
            Figure(name,
                   double(sum.simSeconds) / sum.wallSeconds /
                       double(2 * PaceSimulatedSecondsPerSecond),
                   " x speed*0.05 s/s", 0.95, 1.05, "0.95..1.05");
            std::snprintf(name, sizeof name, "zoom %.1f screen refreshes N=%d:", z, n);
            Figure(name, static_cast<double>(sum.frames) / sum.wallSeconds, " /s", 30, 60,
                   "30..60");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::string> what;
    double seconds = 2.0;
    double zoom = 0; // 0: the window's own
    bool markers = false;
    bool mark = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--markers")
            markers = true;
        else if (a == "--mark")
            mark = true;
        else if (a.rfind("--seconds=", 0) == 0)
            seconds = std::stod(a.substr(10));
        else if (a.rfind("--zoom=", 0) == 0)
            zoom = std::stod(a.substr(7));
        else
            what.push_back(a);
    }
    auto named = [&](const char* w) {
        return std::find(what.begin(), what.end(), w) != what.end();
    };
    auto want = [&](const char* w) { return what.empty() || named(w); };

    MainWindow window;
    // The figures are taken at the designed size (the window's default fills
    // the screen), or at the zoom --zoom asks for.
    window.RequestZoom(1.0);
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not exposed");
    QTest::qWait(200);
    WindowDriver bench(window);
    if (zoom > 0 && !ZoomTo(window, zoom))
        return 1;

    // For a profiler, and for bench_share, which watches the process from
    // outside: only the loop in the window, N droplets, unpaced ("profile5",
    // "profile45") or at the steady pace and designed speed ("paced5",
    // "paced45"); --markers tells the watcher when the measurement runs.
    for (const char* mode : {"profile", "paced"})
        for (int n : {5, 45}) {
            if (std::find(what.begin(), what.end(), mode + std::to_string(n)) == what.end())
                continue;
            LoopRun run;
            run.droplets = n;
            run.seconds = seconds;
            run.paced = mode == std::string("paced");
            if (run.paced)
                run.lookMs = 100;
            run.markers = markers;
            run.mark = mark;
            PaintCounter paints;
            if (std::getenv("BENCH_COUNT_PAINTS"))
                app.installEventFilter(&paints);
            bench.Run(run);
            app.removeEventFilter(&paints);
            paints.Print();
            std::printf("%s run N=%d: %lld passes in %.2f s, simulated %.6Lf s, CPU %.3f s (loop's "
                        "thread %.3f s), %lld frames\n",
                        mode, n, run.passes, run.wallSeconds,
                        static_cast<long double>(run.simSeconds), run.cpuSeconds,
                        run.threadCpuSeconds, run.frames);
            return 0;
        }
    if (want("loop")) {
        std::printf("== Unpaced loop in the window vs. kernel (lines on, %.1f s each)\n", seconds);
        for (int n : {5, 45})
            LoopEfficiency(bench, n, seconds, false);
        for (int n : {5, 45})
            LoopEfficiency(bench, n, seconds / 2, true);
    }
    if (want("cpu") || want("pace") || want("frames")) {
        std::printf("== Steady pace (lines on)\n");
        for (Real speed : {Real(2), Real(0.1L), Real(6)}) {
            if (speed != 2 && !want("pace"))
                continue;
            for (int n : {5, 45}) {
                const PacedResult r = Paced(bench, n, speed, seconds);
                if (!r.ok)
                    continue;
                char name[96];
                if (speed == 2 && want("cpu")) {
                    std::snprintf(name, sizeof name, "CPU per simulated s / kernel's N=%d:", n);
                    Figure(name, r.cpuRatio, "", 0, 1.3, "<= 1.3");
                }
                if (want("pace")) {
                    std::snprintf(name, sizeof name, "pace speed %.1f N=%d:", double(speed), n);
                    Figure(name, r.pace, " x speed*0.05 s/s", 0.95, 1.05, "0.95..1.05");
                }
                if (speed == 2 && want("frames")) {
                    std::snprintf(name, sizeof name, "screen refreshes N=%d:", n);
                    Figure(name, r.framesPerSecond, " /s", 30, 60, "30..60");
                }
            }
        }
    }
    if (named("zoom"))
        ZoomFigures(window, bench, seconds);
    window.close();
    return failures == 0 ? 0 : 1;
}
