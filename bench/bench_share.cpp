// The program's processor share at the steady pace, measured from outside the
// process as a task manager sees it, against the bare step timed in a process
// of its own around it.
//
//   bench_share [--seconds=S] [--runs=R] [--zoom=Z]... <bench_window> <bench_bare_step>
//
// For each zoom (default 1 and 1.6) and each set (5 and 45 droplets), R times
// (default 3): the bare step (bench_bare_step) for as many passes as the
// window should run, the window (bench_window pacedN --markers: the real
// window with the fixed-seed spray at the designed speed, the scale lines on),
// then the bare step again. The window's processor time, all threads, user
// and system, is read from /proc when it prints "measuring" and "measured";
// the bare step's is what wait4 reports when it ends. Each is divided by the
// passes it ran (the window counts its own by a droplet clock, see
// bench_window.cpp): the ratio is the window's processor time per pass over the
// bare step's (the mean of the runs before and after). The figure per set and
// zoom is the median of the R ratios (targets: at most 1.25 with 45 droplets,
// 1.3 with 5); beside it, the window's share of a core over its wall time and
// the share the bare step would take at the same pace.
//
// After each window the bare step runs once more, for as long as the window,
// at the steady pace: it sleeps whenever it is ahead by the window's mean time
// between frames, so it wakes about as often as the window did (a little less
// often: the window sleeps a frame, then runs its burst). The window's time per
// pass over this one is shown beside the figure: what the program adds to
// motion that runs in bursts between sleeps. On a virtual machine a pass in
// such a burst can cost a good deal more than one flat out, toolkit or not;
// where the two figures differ by that much, the difference is the machine's.
//
// Why this is not bench_window's "cpu" figure: there the kernel runs inside the
// window process, 1 ms in every 10 ms, and its thread's time is taken out of
// the process's. Each slice starts right after the loop has slept, on cold
// caches, so the kernel's time per pass comes out longer than in a process that
// runs it without a break; and each slice leaves the paced loop 1 ms behind,
// which it then catches up without sleeping, so the loop's pattern of work,
// sleep and wake-up is not the program's own. Here nothing runs inside the
// window that the program would not run, but for the driver's timer, which
// counts the passes and sprays: it looks ten times a second here (a hundred
// times elsewhere), a wake-up for every four frames.
//
// Prints one line per figure, "name: value  (target ...)  PASS|FAIL", and
// exits 1 when a figure misses its target.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Droplets.h"
#include "Launcher.h"
#include "Motion.h"
#include "Pace.h"

namespace {

// Starts argv with its standard output on a pipe; returns the read end.
pid_t Start(const std::vector<std::string>& args, int* out) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    close(fds[1]);
    *out = fds[0];
    return pid;
}

bool Ended(pid_t pid, const char* what, rusage* usage = nullptr) {
    int status = 0;
    rusage ignored{};
    wait4(pid, &status, 0, usage ? usage : &ignored);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    std::fprintf(stderr, "%s ended with status %d\n", what, status);
    return false;
}

// User and system time of an ended process, in seconds.
double CpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The bare step run with these arguments (after the program's path): its
// processor seconds per pass, from the passes it reports; -1 on failure.
double BareCpuPerPass(const std::string& bare, std::vector<std::string> args) {
    args.insert(args.begin(), bare);
    int out = -1;
    const pid_t pid = Start(args, &out);
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    close(out);
    rusage usage{};
    long long passes = 0;
    if (!Ended(pid, "the bare step", &usage) ||
        std::sscanf(text.c_str(), "passes %lld", &passes) != 1 || passes <= 0)
        return -1;
    return CpuSeconds(usage) / static_cast<double>(passes);
}

struct WindowSample {
    bool ok = false;
    long long passes = 0, frames = 0;
    double cpuSeconds = 0, wallSeconds = 0;
};

WindowSample Window(const std::string& window, int droplets, double zoom, double seconds) {
    char zoomArg[32], secondsArg[32];
    std::snprintf(zoomArg, sizeof zoomArg, "--zoom=%g", zoom);
    std::snprintf(secondsArg, sizeof secondsArg, "--seconds=%g", seconds);
    int out = -1;
    const pid_t pid =
        Start({window, "paced" + std::to_string(droplets), zoomArg, secondsArg, "--markers"}, &out);
    WindowSample w;
    long long cpu0 = -1, cpu1 = -1, wall0 = 0, wall1 = 0;
    std::string text, line;
    char buf[256];
    ssize_t n;
    while ((n = read(out, buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] != '\n') {
                line += buf[i];
                continue;
            }
            // Read the moment the line arrives: the window goes on running.
            if (line == "measuring") {
                cpu0 = Bench::ProcessCpuNs(pid);
                wall0 = Bench::MonotonicNs();
            } else if (line == "measured") {
                cpu1 = Bench::ProcessCpuNs(pid);
                wall1 = Bench::MonotonicNs();
            } else {
                text += line + '\n';
            }
            line.clear();
        }
    }
    close(out);
    const bool ended = Ended(pid, "the window");
    const char* summary = std::strstr(text.c_str(), "run N=");
    long long passes = 0, frames = 0;
    int n2 = 0;
    const char* framesAt = summary ? std::strstr(summary, "s), ") : nullptr;
    if (!ended || cpu0 < 0 || cpu1 < 0 || !summary || !framesAt ||
        std::sscanf(summary, "run N=%d: %lld passes", &n2, &passes) != 2 || passes <= 0 ||
        std::sscanf(framesAt, "s), %lld frames", &frames) != 1 || frames <= 0) {
        std::fprintf(stderr, "the window at zoom %g with %d droplets gave no measurement:\n%s",
                     zoom, droplets, text.c_str());
        return w;
    }
    w.ok = true;
    w.passes = passes;
    w.frames = frames;
    w.cpuSeconds = static_cast<double>(cpu1 - cpu0) / 1e9;
    w.wallSeconds = static_cast<double>(wall1 - wall0) / 1e9;
    return w;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 4;
    int runs = 3;
    std::vector<double> zooms;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            seconds = std::atof(argv[i] + 10);
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--zoom=", 7) == 0)
            zooms.push_back(std::atof(argv[i] + 7));
        else
            programs.push_back(argv[i]);
    }
    if (programs.size() != 2 || runs < 1 || seconds <= 0) {
        std::fprintf(stderr,
                     "usage: %s [--seconds=S] [--runs=R] [--zoom=Z]... <bench_window> "
                     "<bench_bare_step>\n",
                     argv[0]);
        return 2;
    }
    if (zooms.empty())
        zooms = {1.0, 1.6};
    // The passes the window runs in `seconds` at the steady pace.
    const auto passesFor = [&](int droplets) {
        const Real simulated = seconds * Bench::DesignedSpeed * PaceSimulatedSecondsPerSecond;
        return static_cast<long long>(simulated /
                                      (Bench::DesignedSpeed * Physics::BaseTimeStep * droplets));
    };
    int failures = 0;
    for (double zoom : zooms)
        for (int droplets : {5, 45}) {
            std::vector<double> ratios, pacedRatios;
            std::printf("  zoom %g, N=%d (%d windows of %g s):", zoom, droplets, runs, seconds);
            for (int r = 0; r < runs; ++r) {
                const long long passes = passesFor(droplets);
                const std::string count = "--droplets=" + std::to_string(droplets);
                const std::vector<std::string> flat = {count, "--passes=" + std::to_string(passes)};
                const double before = BareCpuPerPass(programs[1], flat);
                const WindowSample w = Window(programs[0], droplets, zoom, seconds);
                const double after = BareCpuPerPass(programs[1], flat);
                // The bare step for as long, waking as often as the window painted.
                char pacedArg[48];
                std::snprintf(pacedArg, sizeof pacedArg, "--paced-seconds=%g", seconds);
                const double paced =
                    w.ok ? BareCpuPerPass(programs[1],
                                          {count, pacedArg,
                                           "--frame-ns=" + std::to_string(static_cast<long long>(
                                                               w.wallSeconds * 1e9 /
                                                               static_cast<double>(w.frames)))})
                         : -1;
                if (before < 0 || after < 0 || paced < 0 || !w.ok) {
                    ++failures;
                    continue;
                }
                const double bare = (before + after) / 2;
                const double window = w.cpuSeconds / static_cast<double>(w.passes);
                const double perWall = static_cast<double>(w.passes) / w.wallSeconds;
                ratios.push_back(window / bare);
                pacedRatios.push_back(window / paced);
                std::printf(
                    "\n    %.1f %% vs %.1f %% (%.3f); the bare step at the pace %.1f %% (%.3f)",
                    100 * window * perWall, 100 * bare * perWall, ratios.back(),
                    100 * paced * perWall, pacedRatios.back());
            }
            std::printf("\n");
            if (ratios.empty())
                continue;
            const double limit = droplets == 45 ? 1.25 : 1.3;
            const double median = Bench::Median(ratios);
            const bool ok = median <= limit;
            failures += !ok;
            char name[96];
            std::snprintf(name, sizeof name, "CPU share / bare step's, zoom %g N=%d:", zoom,
                          droplets);
            std::printf("%-44s %8.3f  (target <= %.2f)  %s\n", name, median, limit,
                        ok ? "PASS" : "FAIL");
            std::snprintf(name, sizeof name, "  / bare step's at the pace, zoom %g N=%d:", zoom,
                          droplets);
            std::printf("%-44s %8.3f  (shown: what the program adds to motion in bursts)\n", name,
                        Bench::Median(pacedRatios));
            std::fflush(stdout);
        }
    return failures == 0 ? 0 : 1;
}
