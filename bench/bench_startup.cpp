// Start-up and memory: starts the real program and the minimal Qt window in
// turn, each `--runs` times, and compares the medians of
//   - the time from just before fork() to the first frame on the X server
//     (reported by bench/FirstFrameProbe.cpp, linked into both), with beside
//     it the processor time the process took until then (read from /proc the
//     moment the report arrives; on a busy machine steadier than the wall
//     time, which includes the waits for a processor), and
//   - the peak resident memory (wait4's ru_maxrss), the program ending 300 ms
//     after its first frame.
//
//   bench_startup [--runs=N] <program> <minimal>
//
// Prints the figures against their targets and exits 1 when one misses.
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

#include "Launcher.h"

namespace {

struct Sample {
    double firstFrameMs = -1;
    double firstFrameCpuMs = -1;
    double peakRssMb = -1;
};

Sample RunOnce(const char* program) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const long long t0 = Bench::MonotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("QUINDEL_BENCH_FD", std::to_string(fds[1]).c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[128];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    // The probe closes its end after the report: the program is at its first
    // frame now, and goes on for a while.
    const long long cpu = Bench::ProcessCpuNs(pid);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Sample s;
    long long t1 = 0;
    if (std::sscanf(out.c_str(), "first-frame %lld", &t1) == 1)
        s.firstFrameMs = static_cast<double>(t1 - t0) / 1e6;
    if (cpu >= 0)
        s.firstFrameCpuMs = static_cast<double>(cpu) / 1e6;
    s.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", program, status);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::atoi(argv[i] + 7);
        else
            programs.push_back(argv[i]);
    }
    if (programs.size() != 2 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs=N] <program> <minimal>\n", argv[0]);
        return 2;
    }
    // One run of each first, not counted: loads the libraries and fonts into
    // the page cache, as they are for any program after the first.
    RunOnce(programs[0]);
    RunOnce(programs[1]);
    std::vector<double> frame[2], frameCpu[2], rss[2];
    for (int r = 0; r < runs; ++r)
        for (int p = 0; p < 2; ++p) {
            const Sample s = RunOnce(programs[p]);
            if (s.firstFrameMs < 0) {
                std::fprintf(stderr, "%s reported no first frame\n", programs[p]);
                return 2;
            }
            frame[p].push_back(s.firstFrameMs);
            frameCpu[p].push_back(s.firstFrameCpuMs);
            rss[p].push_back(s.peakRssMb);
        }
    const double f0 = Bench::Median(frame[0]), f1 = Bench::Median(frame[1]);
    const double m0 = Bench::Median(rss[0]), m1 = Bench::Median(rss[1]);
    int failures = 0;
    auto figure = [&](const char* name, double value, double limit) {
        const bool ok = value <= limit;
        failures += !ok;
        std::printf("%-44s %8.3f  (target <= %.1f)  %s\n", name, value, limit,
                    ok ? "PASS" : "FAIL");
    };
    const auto each = [](const char* what, const std::vector<double>& values) {
        std::printf("    %s:", what);
        for (double v : values)
            std::printf(" %.1f", v);
        std::printf("\n");
    };
    std::printf("  start to first frame (median of %d): program %.1f ms, minimal window %.1f ms\n",
                runs, f0, f1);
    each("program", frame[0]);
    each("minimal", frame[1]);
    figure("start-up to first frame / minimal window:", f0 / f1, 1.3);
    const double c0 = Bench::Median(frameCpu[0]), c1 = Bench::Median(frameCpu[1]);
    std::printf("  processor time to first frame (median): program %.1f ms, minimal window %.1f "
                "ms\n",
                c0, c1);
    each("program", frameCpu[0]);
    each("minimal", frameCpu[1]);
    std::printf("%-44s %8.3f  (shown beside the wall-time figure)\n",
                "start-up processor time / minimal window:", c0 / c1);
    std::printf("  peak resident memory (median): program %.1f MiB, minimal window %.1f MiB\n", m0,
                m1);
    figure("peak memory / minimal window:", m0 / m1, 1.4);
    return failures == 0 ? 0 : 1;
}
