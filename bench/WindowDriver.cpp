#include "WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h> // DoNotOptimize

#include "Droplets.h"
#include "Kernel.h"
#include "Motion.h"
#include "widgets/LensSurface.h"
#include "window/ControlNames.h"
#include "window/MainWindow.h"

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

// The processor seconds (user and system) of the X server whose process id
// QUINDEL_BENCH_XSERVER_PID gives, or -1 when it is not given or not readable.
// The server copies every repainted pixel to its screen, so its share grows
// with the zoom as well; resolution one clock tick (10 ms).
double XServerCpuSeconds() {
    const char* pid = std::getenv("QUINDEL_BENCH_XSERVER_PID");
    if (!pid || !*pid)
        return -1;
    std::ifstream in(std::string("/proc/") + pid + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return -1;
    // After the command name in parentheses: state, ppid, ... utime is the
    // 14th field of the line, stime the 15th.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::vector<std::string> fields;
    size_t at = close + 1;
    while (fields.size() < 13) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string::npos)
            return -1;
        at = line.find(' ', start);
        fields.push_back(line.substr(start, at - start));
    }
    return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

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
KernelRate RunKernel(const DropletList& start, Real dt, double seconds) {
    // One state for every kernel run: the step's speed depends a little on
    // where the droplets lie in memory, and each run should see the same.
    static const auto state = std::make_unique<SharedState>();
    SharedState* s = state.get();
    static_cast<DropletList&>(*s) = start;
    s->Voltage = Bench::DesignedVoltage;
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
    r.passesPerWallSecond = static_cast<double>(passes) / (static_cast<double>(now - wall0) / 1e9);
    r.passesPerCpuSecond = static_cast<double>(passes) / (static_cast<double>(cpu) / 1e9);
    r.cpuNsPerPass = double(cpu) / double(passes);
    return r;
}

void Marker(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Puts back every droplet that has moved more than 50 pixels from where
// it was sprayed; returns how many.
int KeepInside(SharedState& s, const DropletList& sprayed) {
    int n = 0;
    for (int i = 1; i <= s.DropletCount && i <= sprayed.DropletCount; ++i)
        if (std::fabs(s.Droplets[i].Y - sprayed.Droplets[i].Y) > Real(1e-5L)) {
            s.Droplets[i].Y = sprayed.Droplets[i].Y;
            ++n;
        }
    return n;
}

} // namespace

WindowDriver::WindowDriver(MainWindow& window) : form_(window) {
    box_ = window.findChild<LensSurface*>(QString::fromLatin1(ControlNames::LensSurface));
    speedSlider_ = window.findChild<QSlider*>(QString::fromLatin1(ControlNames::SpeedSlider));
    lines_ = window.findChild<QRadioButton*>(QString::fromLatin1(ControlNames::LinesOnRadio));
    spray_ = window.findChild<QAbstractButton*>(QString::fromLatin1(ControlNames::SprayButton));
    clear_ = window.findChild<QAbstractButton*>(QString::fromLatin1(ControlNames::ClearButton));
    if (!box_ || !speedSlider_ || !lines_ || !spray_ || !clear_)
        qFatal("a control is missing");
}

void WindowDriver::Run(LoopRun& run) {
    form_.SetSteadyPace(run.paced);
    speedSlider_->setValue(static_cast<int>(std::lround(run.speed * 10)));
    if (!lines_->isChecked())
        lines_->click(); // "mit Linien"
    form_.SeedRandom(::Bench::Seed);

    enum { Spraying, Warming, Measuring, Done } phase = Spraying;
    std::int64_t phaseStart = 0, wall0 = 0, cpu0 = 0, thread0 = 0;
    long long frames0 = 0;
    double server0 = 0;
    int clock = 0;  // the droplet that serves as the clock
    Real lastY = 0; // its Y at the last look
    Real vy = 0;
    const Real dt = run.speed * Physics::BaseTimeStep * run.droplets;
    run.dt = dt;
    DropletList sprayed;

    // The dispatcher signals "awake" once for every pass of the event loop
    // (after the wait, when it waits): the dispatches between the loop's calls.
    const QMetaObject::Connection dispatchCounter = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] {
            if (phase == Measuring)
                ++run.dispatches;
        });

    QTimer timer;
    // The timer fires between two calls of the loop. A 0-ms timer would
    // keep the event loop from ever waiting for the pace, so it looks every
    // run.lookMs.
    timer.setInterval(run.lookMs);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        SharedState& s = form_.State;
        const std::int64_t now = WallNs();
        switch (phase) {
        case Spraying:
            if (s.DropletCount < run.droplets) {
                form_.Spray(); // a spray while the droplets move
                return;
            }
            sprayed = s;
            phase = Warming;
            phaseStart = now;
            return;
        case Warming:
            KeepInside(s, sprayed);
            if (static_cast<double>(now - phaseStart) < run.warmupSeconds * 1e9)
                return;
            // The fastest droplet is the clock.
            clock = 1;
            for (int i = 2; i <= s.DropletCount; ++i)
                if (std::fabs(s.Droplets[i].VY) > std::fabs(s.Droplets[clock].VY))
                    clock = i;
            vy = s.Droplets[clock].VY;
            lastY = s.Droplets[clock].Y;
            if (run.mark) {
                const TDroplet& d = s.Droplets[clock];
                form_.MarkDropletAt(form_.Magnifier().DevicePoint(QPointF(d.PixX, d.PixY)));
                if (!form_.MarkedDroplet())
                    qFatal("the clock droplet could not be marked");
            }
            run.atStart = s;
            if (run.stopwatch) {
                s.Phase = StopwatchPhase::Rising;
                s.RiseTime = 0;
            }
            frames0 = box_->FramesPainted();
            server0 = XServerCpuSeconds();
            if (run.markers)
                Marker("measuring");
            phase = Measuring;
            wall0 = WallNs();
            cpu0 = ProcessCpuNs();
            thread0 = ThreadCpuNs();
            return;
        case Measuring: {
            run.passes += std::llround((s.Droplets[clock].Y - lastY) / (vy * dt));
            if (s.DropletCount != run.droplets)
                run.countChanged = true;
            if (static_cast<double>(now - wall0) >= run.seconds * 1e9) {
                if (run.markers)
                    Marker("measured");
                run.cpuSeconds =
                    static_cast<double>(ProcessCpuNs() - cpu0) / 1e9 - run.kernelCpuSeconds;
                run.threadCpuSeconds =
                    static_cast<double>(ThreadCpuNs() - thread0) / 1e9 - run.kernelCpuSeconds;
                run.fullWallSeconds = static_cast<double>(now - wall0) / 1e9;
                run.wallSeconds = run.fullWallSeconds - run.kernelWallSeconds;
                run.frames = box_->FramesPainted() - frames0;
                run.serverCpuSeconds = server0 < 0 ? -1 : XServerCpuSeconds() - server0;
                run.riseTime = s.RiseTime;
                phase = Done;
                clear_->click(); // "Löschen" stops the droplets
                return;
            }
            run.rewinds += KeepInside(s, sprayed);
            lastY = s.Droplets[clock].Y;
            if (run.kernelSliceSeconds > 0) {
                const KernelRate k = RunKernel(s, dt, run.kernelSliceSeconds);
                run.kernelPasses += k.passes;
                run.kernelWallSeconds += static_cast<double>(k.wallNs) / 1e9;
                run.kernelCpuSeconds += static_cast<double>(k.cpuNs) / 1e9;
            }
            return;
        }
        case Done:
            return;
        }
    });
    timer.start();
    spray_->click(); // the droplets move until "Löschen" stops them
    while (form_.DropletsMove())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timer.stop();
    QObject::disconnect(dispatchCounter);
    run.simSeconds = static_cast<Real>(run.passes) * dt;
    if (phase != Done)
        run.countChanged = true;
}
