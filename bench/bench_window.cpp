// The simulation loop in the real window, on a real X server: how close the
// unpaced loop comes to the kernel alone, what the steady pace costs in
// processor time, how exactly it keeps the pace, and how often the magnifier
// reaches the screen. Every figure is a ratio against the kernel measured in
// the same run, so it does not depend on how fast this machine is today.
//
//   bench_window [loop] [cpu] [pace] [frames] [--seconds=S]   (default: all)
//
// Prints one line per figure, "name: value  (target ...)  PASS|FAIL", and
// exits 1 when a figure misses its target.
//
// How the figures are taken, without any hook in the program: the window is
// driven from inside the loop's event dispatch by a QTimer, as the window
// tests do. Passes are counted with a droplet as the clock: with the voltage
// fixed, every droplet moves at its terminal velocity, so one pass moves it by
// exactly VY * dt and the passes between two looks are dY / (VY * dt),
// rounded (long double: exact to far below one pass). The same timer puts a
// droplet back to where it was sprayed when it has moved 50 pixels away, so
// that none leaves the lens and the droplet count stays what it is; the
// droplet is then redrawn as after any move. A second run with the rise
// stopwatch started cross-checks the count against State.RiseTime, which
// sums dt for every pass.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QPaintEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h> // DoNotOptimize

#include "Droplets.h"
#include "Kernel.h"
#include "MainWindow.h"
#include "Motion.h"
#include "Pace.h"
#include "PaintBox.h"

namespace {

std::int64_t Clock(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
std::int64_t WallNs() {
    return Clock(CLOCK_MONOTONIC);
}
std::int64_t ProcessCpuNs() {
    return Clock(CLOCK_PROCESS_CPUTIME_ID);
}
std::int64_t ThreadCpuNs() {
    return Clock(CLOCK_THREAD_CPUTIME_ID);
}

constexpr long double DesignedVoltage = 95; // slider position 405, as at start-up

// ---- The kernel alone ------------------------------------------------------

struct KernelRate {
    double passesPerWallSecond = 0;
    double passesPerCpuSecond = 0; // of this thread
    double cpuNsPerPass = 0;
    long long passes = 0;
    std::int64_t wallNs = 0, cpuNs = 0;
};

// Runs the kernel (bench/Kernel.cpp) over the droplets of `start` with time
// step dt at the designed voltage for `seconds` of wall time, putting the
// droplets back now and then so that they stay ordinary.
KernelRate RunKernel(const DropletList& start, long double dt, double seconds) {
    // One state for every kernel run: the step's speed depends a little on
    // where the droplets lie in memory, and each run should see the same.
    static const auto state = std::make_unique<SharedState>();
    SharedState* s = state.get();
    static_cast<DropletList&>(*s) = start;
    s->Voltage = DesignedVoltage;
    const std::int64_t wall0 = WallNs(), cpu0 = ThreadCpuNs();
    const std::int64_t end = wall0 + static_cast<std::int64_t>(seconds * 1e9);
    long long passes = 0;
    std::int64_t now = wall0;
    while (now < end) {
        for (int k = 0; k < 64; ++k)
            benchmark::DoNotOptimize(Bench::KernelPass(*s, dt));
        passes += 64;
        if ((passes & 4095) == 0)
            Bench::Rewind(*s, start);
        now = WallNs();
    }
    const std::int64_t cpu = ThreadCpuNs() - cpu0;
    KernelRate r;
    r.passes = passes;
    r.wallNs = now - wall0;
    r.cpuNs = cpu;
    r.passesPerWallSecond = passes / ((now - wall0) / 1e9);
    r.passesPerCpuSecond = passes / (cpu / 1e9);
    r.cpuNsPerPass = double(cpu) / passes;
    return r;
}

// ---- The loop in the window ----------------------------------------------

struct LoopRun {
    // Set up.
    int droplets = 5;
    long double speed = 2.0L;
    bool paced = false;
    bool stopwatch = false; // start the rise stopwatch for the measurement
    // Interleave the kernel: every 10 ms the timer runs the kernel for this
    // long on a copy of the loop's droplets (0: no kernel during the run).
    // Its time is not counted as the loop's.
    double kernelSliceSeconds = 0;
    double warmupSeconds = 0.3;
    double seconds = 2.0;

    // Results.
    long long passes = 0;        // by the droplet clock
    long double riseTime = 0;    // State.RiseTime at the end (stopwatch runs)
    long double simSeconds = 0;  // passes * dt
    double wallSeconds = 0;      // less the interleaved kernel's
    double fullWallSeconds = 0;  // the whole measurement
    double cpuSeconds = 0;       // the whole process, every thread
    double threadCpuSeconds = 0; // the loop's thread
    long long frames = 0;        // PaintBox1 repaints
    long long rewinds = 0;
    bool countChanged = false;  // a droplet left, or a spray missed
    long long kernelPasses = 0; // in the interleaved slices
    double kernelWallSeconds = 0, kernelCpuSeconds = 0;
    DropletList atStart; // the droplets when the measurement began
    long double dt = 0;
};

class WindowDriver {
public:
    explicit WindowDriver(MainWindow& window) : form_(window) {
        box_ = window.findChild<PaintBox*>(QStringLiteral("PaintBox1"));
        speedSlider_ = window.findChild<QSlider*>(QStringLiteral("TrackBar2"));
        lines_ = window.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        spray_ = window.findChild<QAbstractButton*>(QStringLiteral("Button2"));
        clear_ = window.findChild<QAbstractButton*>(QStringLiteral("Button1"));
        if (!box_ || !speedSlider_ || !lines_ || !spray_ || !clear_)
            qFatal("a control is missing");
    }

    void Run(LoopRun& run) {
        form_.SetSteadyPace(run.paced);
        speedSlider_->setValue(static_cast<int>(std::lround(run.speed * 10)));
        if (!lines_->isChecked())
            lines_->click(); // "mit Linien"
        form_.SeedRandom(::Bench::Seed);

        enum { Spraying, Warming, Measuring, Done } phase = Spraying;
        std::int64_t phaseStart = 0, wall0 = 0, cpu0 = 0, thread0 = 0;
        long long frames0 = 0;
        int clock = 0;         // the droplet that serves as the clock
        long double lastY = 0; // its Y at the last look
        long double vy = 0;
        const long double dt = run.speed * Physics::BaseTimeStep * run.droplets;
        run.dt = dt;
        DropletList sprayed;

        QTimer timer;
        // In the unpaced loop the timer fires from the dispatch of some pass;
        // at the steady pace from the loop's sleep. A 0-ms timer would end
        // every sleep at once, so it looks every 10 ms.
        timer.setInterval(10);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            SharedState& s = form_.State;
            const std::int64_t now = WallNs();
            switch (phase) {
            case Spraying:
                if (s.DropletCount < run.droplets) {
                    form_.Spray(); // a spray into the running loop
                    return;
                }
                sprayed = s;
                phase = Warming;
                phaseStart = now;
                return;
            case Warming:
                KeepInside(s, sprayed);
                if (now - phaseStart < run.warmupSeconds * 1e9)
                    return;
                // The fastest droplet is the clock.
                clock = 1;
                for (int i = 2; i <= s.DropletCount; ++i)
                    if (std::fabs(s.Droplets[i].VY) > std::fabs(s.Droplets[clock].VY))
                        clock = i;
                vy = s.Droplets[clock].VY;
                lastY = s.Droplets[clock].Y;
                run.atStart = s;
                if (run.stopwatch) {
                    s.Rising = true;
                    s.RiseTime = 0;
                }
                frames0 = box_->FramesPainted();
                phase = Measuring;
                wall0 = WallNs();
                cpu0 = ProcessCpuNs();
                thread0 = ThreadCpuNs();
                return;
            case Measuring: {
                run.passes += std::llround((s.Droplets[clock].Y - lastY) / (vy * dt));
                if (s.DropletCount != run.droplets)
                    run.countChanged = true;
                if (now - wall0 >= run.seconds * 1e9) {
                    run.cpuSeconds = (ProcessCpuNs() - cpu0) / 1e9 - run.kernelCpuSeconds;
                    run.threadCpuSeconds = (ThreadCpuNs() - thread0) / 1e9 - run.kernelCpuSeconds;
                    run.fullWallSeconds = (now - wall0) / 1e9;
                    run.wallSeconds = run.fullWallSeconds - run.kernelWallSeconds;
                    run.frames = box_->FramesPainted() - frames0;
                    run.riseTime = s.RiseTime;
                    phase = Done;
                    clear_->click(); // "Löschen" ends the loop
                    return;
                }
                run.rewinds += KeepInside(s, sprayed);
                lastY = s.Droplets[clock].Y;
                if (run.kernelSliceSeconds > 0) {
                    const KernelRate k = RunKernel(s, dt, run.kernelSliceSeconds);
                    run.kernelPasses += k.passes;
                    run.kernelWallSeconds += k.wallNs / 1e9;
                    run.kernelCpuSeconds += k.cpuNs / 1e9;
                }
                return;
            }
            case Done:
                return;
            }
        });
        timer.start();
        spray_->click(); // runs the loop; returns when "Löschen" ends it
        timer.stop();
        run.simSeconds = run.passes * dt;
        if (phase != Done)
            run.countChanged = true;
    }

private:
    // Puts back every droplet that has moved more than 50 pixels from where
    // it was sprayed; returns how many.
    static int KeepInside(SharedState& s, const DropletList& sprayed) {
        int n = 0;
        for (int i = 1; i <= s.DropletCount && i <= sprayed.DropletCount; ++i)
            if (std::fabs(s.Droplets[i].Y - sprayed.Droplets[i].Y) > 1e-5L) {
                s.Droplets[i].Y = sprayed.Droplets[i].Y;
                ++n;
            }
        return n;
    }

    MainWindow& form_;
    PaintBox* box_;
    QSlider* speedSlider_;
    QRadioButton* lines_;
    QAbstractButton* spray_;
    QAbstractButton* clear_;
};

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
    const double kernelCpu = run.kernelPasses / run.kernelCpuSeconds;
    const double kernelWall = run.kernelPasses / run.kernelWallSeconds;
    const double loopCpu = run.passes / run.threadCpuSeconds;
    const double loopWall = run.passes / run.wallSeconds;
    char name[96];
    std::snprintf(name, sizeof name, "loop efficiency N=%d%s:", n,
                  stopwatch ? " (stopwatch running)" : "");
    if (stopwatch) {
        // Not a target: with the rise stopwatch running the loop checks the
        // dial after every droplet. Shown for comparison; the stopwatch also
        // confirms the droplet clock's pass count.
        std::printf("%-44s %8.3f\n", name, loopCpu / kernelCpu);
        const long double byStopwatch = run.riseTime / run.dt;
        std::printf("  passes by droplet clock %lld, by State.RiseTime %.0Lf\n", run.passes,
                    byStopwatch);
        if (std::fabs(byStopwatch - run.passes) > 0.001L * run.passes + 2)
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

PacedResult Paced(WindowDriver& bench, int n, long double speed, double seconds) {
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
    const double kernelCpuPerSim = run.kernelCpuSeconds / run.kernelPasses / double(run.dt);
    const double cpuPerSim = run.cpuSeconds / double(run.simSeconds);
    r.ok = true;
    r.cpuRatio = cpuPerSim / kernelCpuPerSim;
    r.pace = double(run.simSeconds) / run.fullWallSeconds /
             double(speed * PaceSimulatedSecondsPerSecond);
    r.framesPerSecond = run.frames / run.fullWallSeconds;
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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::string> what;
    double seconds = 2.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--seconds=", 0) == 0)
            seconds = std::stod(a.substr(10));
        else
            what.push_back(a);
    }
    auto want = [&](const char* w) {
        return what.empty() || std::find(what.begin(), what.end(), w) != what.end();
    };

    MainWindow window;
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not exposed");
    QTest::qWait(200);
    WindowDriver bench(window);

    // For a profiler: only the loop in the window, N droplets, unpaced
    // ("profile5", "profile45") or at the steady pace and designed speed
    // ("paced5", "paced45").
    for (const char* mode : {"profile", "paced"})
        for (int n : {5, 45}) {
            if (std::find(what.begin(), what.end(), mode + std::to_string(n)) == what.end())
                continue;
            LoopRun run;
            run.droplets = n;
            run.seconds = seconds;
            run.paced = mode == std::string("paced");
            PaintCounter paints;
            if (std::getenv("BENCH_COUNT_PAINTS"))
                app.installEventFilter(&paints);
            bench.Run(run);
            app.removeEventFilter(&paints);
            paints.Print();
            std::printf("%s run N=%d: %lld passes in %.2f s, CPU %.3f s (loop's thread %.3f s), "
                        "%lld frames\n",
                        mode, n, run.passes, run.wallSeconds, run.cpuSeconds, run.threadCpuSeconds,
                        run.frames);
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
        for (long double speed : {2.0L, 0.1L, 6.0L}) {
            if (speed != 2.0L && !want("pace"))
                continue;
            for (int n : {5, 45}) {
                const PacedResult r = Paced(bench, n, speed, seconds);
                if (!r.ok)
                    continue;
                char name[96];
                if (speed == 2.0L && want("cpu")) {
                    std::snprintf(name, sizeof name, "CPU per simulated s / kernel's N=%d:", n);
                    Figure(name, r.cpuRatio, "", 0, 1.3, "<= 1.3");
                }
                if (want("pace")) {
                    std::snprintf(name, sizeof name, "pace speed %.1f N=%d:", double(speed), n);
                    Figure(name, r.pace, " x speed*0.05 s/s", 0.95, 1.05, "0.95..1.05");
                }
                if (speed == 2.0L && want("frames")) {
                    std::snprintf(name, sizeof name, "screen refreshes N=%d:", n);
                    Figure(name, r.framesPerSecond, " /s", 30, 60, "30..60");
                }
            }
        }
    }
    window.close();
    return failures == 0 ? 0 : 1;
}
