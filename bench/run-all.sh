#!/usr/bin/env bash
# Runs every benchmark of Quindel-Versuch and prints each figure with its
# target (issue 7): the kernel and the view (Google Benchmark), the loop, the
# pace, the processor use and the frame rate in the real window, start-up time
# and peak memory against a minimal Qt window.
#
#   bench/run-all.sh            build what is missing, then measure (about a minute)
#
# Environment: QUINDEL_BENCH_BUILD (build folder, default build-bench),
# QUINDEL_BENCH_SECONDS (seconds per loop measurement, default 2).
# Without a DISPLAY it starts its own Xvfb with openbox (tools/with-display.sh).
# Exits 1 when a figure misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${QUINDEL_BENCH_BUILD:-build-bench}"
seconds="${QUINDEL_BENCH_SECONDS:-2}"

if [ -z "${QUINDEL_BENCH_INSIDE:-}" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINDEL_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" --target bench_kernel bench_view bench_window \
        bench_startup bench_startup_program bench_startup_minimal >/dev/null
    export QUINDEL_BENCH_INSIDE=1
    if [ -z "${DISPLAY:-}" ]; then
        exec dbus-run-session -- tools/with-display.sh "$0" "$@"
    fi
fi

export QT_QPA_PLATFORM=xcb
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
fi
b="$build/bench"
status=0

echo "Quindel-Versuch benchmarks on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), display $DISPLAY"
read -r load1 _ < /proc/loadavg
echo "load average at start: $load1"
if awk "BEGIN { exit !($load1 > 1.0) }"; then
    echo "  (other programs are busy: the figures compare processor time where they can, but expect noise)"
fi

echo
echo "== 1. Kernel and loop without toolkit (Google Benchmark; per droplet step, per pass)"
"$b/bench_kernel" --benchmark_min_time=0.2 2>&1 | grep -E '^(BM_|Benchmark|-)' || status=1

echo
echo "== View: draw + erase of a droplet per pixel radius, scale lines, a redraw with lines"
"$b/bench_view" --benchmark_min_time=0.2 2>&1 | grep -E '^(BM_|Benchmark|-)' || status=1

echo
echo "== 2, 3, pace, 5. The loop in the real window (fixed-seed sprays of 5 and 45 droplets, lines on)"
"$b/bench_window" loop cpu pace frames --seconds="$seconds" || status=1

echo
echo "== 4. Start-up to first frame and peak memory, against a minimal Qt window"
"$b/bench_startup" --runs=7 "$b/bench_startup_program" "$b/bench_startup_minimal" || status=1

echo
if [ "$status" -eq 0 ]; then echo "All targets met."; else echo "Some targets missed (FAIL above)."; fi
exit "$status"
