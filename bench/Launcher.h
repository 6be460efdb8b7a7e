#pragma once

// What the launchers share that measure programs from outside, as a user's
// tools see them (bench_startup, bench_share): the clock, another process's
// processor time, the median of repeated runs.
#include <sys/types.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace Bench {

inline long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The processor time of another process, read as a task manager reads it:
// the sum over its threads of the nanoseconds they ran on a processor
// (/proc/<pid>/task/<tid>/schedstat, first field; user and system time alike,
// at nanosecond resolution where /proc/<pid>/stat counts 10-ms ticks). A
// thread that ended before the reading is not counted; the programs measured
// here keep theirs. -1 when the process is gone or /proc does not tell.
inline long long ProcessCpuNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    long long sum = 0;
    bool any = false;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        if (FILE* f = std::fopen((tasks + '/' + e->d_name + "/schedstat").c_str(), "r")) {
            long long ns = 0;
            if (std::fscanf(f, "%lld", &ns) == 1) {
                sum += ns;
                any = true;
            }
            std::fclose(f);
        }
    }
    closedir(dir);
    return any ? sum : -1;
}

} // namespace Bench
