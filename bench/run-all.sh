#!/usr/bin/env bash
# Runs every benchmark of Quindel-Versuch and prints each figure with its
# target: the kernel and the view (Google Benchmark), the loop, the pace, the
# processor use and the frame rate in the real window, the program's processor
# share measured from outside against the bare step, the same at window zoom
# 1 to 2.5, start-up time and peak memory against a minimal Qt window.
#
#   bench/run-all.sh            build what is missing, then measure (about four minutes)
#
# Environment: QUINDEL_BENCH_BUILD (build folder, default build-bench),
# QUINDEL_BENCH_SECONDS (seconds per loop measurement, default 2).
# Without a DISPLAY it starts its own Xvfb with openbox (tools/with-display.sh).
# The zoom figures always run on a second Xvfb of 2600 x 1700 with openbox: at
# zoom 2.5 the window's layout is 2535 x 1643 logical pixels, more than a
# 1920 x 1080 screen holds, and the window never takes a zoom that does not fit.
# Exits 1 when a figure misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${QUINDEL_BENCH_BUILD:-build-bench}"
seconds="${QUINDEL_BENCH_SECONDS:-2}"

if [ -z "${QUINDEL_BENCH_INSIDE:-}" ]; then
    cmake --preset benchmarks -B "$build" >/dev/null
    cmake --build "$build" -j"$(nproc)" --target bench_kernel bench_view bench_window \
        bench_bare_step bench_share bench_startup bench_startup_program bench_startup_minimal \
        >/dev/null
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

# Runs a command on a virtual X server of 2600 x 1700 with a window manager,
# which it starts and stops; QUINDEL_BENCH_XSERVER_PID tells the command the
# server's process, whose processor time it reports beside its own. The server
# picks a free display itself and names it when it accepts connections.
large_x=""
large_wm=""
stop_large_screen() {
    local p
    for p in $large_wm $large_x; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    large_x="" large_wm=""
}
trap stop_large_screen EXIT
on_large_screen() {
    local named display="" rc=0
    named="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 2600x1700x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
    large_x=$!
    for _ in $(seq 100); do
        display="$(head -n1 "$named")"
        [ -n "$display" ] && break
        sleep 0.1
    done
    rm -f "$named"
    if [ -z "$display" ]; then
        echo "the 2600 x 1700 Xvfb did not start  FAIL"
        stop_large_screen
        return 1
    fi
    DISPLAY=":$display" openbox >/dev/null 2>&1 &
    large_wm=$!
    sleep 0.5
    DISPLAY=":$display" QUINDEL_BENCH_XSERVER_PID="$large_x" "$@" || rc=$?
    stop_large_screen
    return "$rc"
}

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
echo "== 3'. Processor share from outside: the window at the pace against the bare step in its own process"
echo "   (zoom 1 and 1.6, median of three windows; per window: the window's share vs. the bare step's, ratio;"
echo "   then the bare step at the pace, waking as often as the window, and the window's ratio to it)"
read -r load1 _ < /proc/loadavg
echo "   load average now: $load1"
"$b/bench_share" --seconds="$(awk "BEGIN { print 2 * $seconds }")" "$b/bench_window" \
    "$b/bench_bare_step" || status=1

echo
echo "== Zoom: processor use, pace and frame rate at window zoom 1, 1.6, 2 and 2.5 (a 2600 x 1700 screen)"
on_large_screen "$b/bench_window" zoom --seconds="$seconds" || status=1

echo
echo "== 4. Start-up to first frame and peak memory, against a minimal Qt window"
"$b/bench_startup" --runs=7 "$b/bench_startup_program" "$b/bench_startup_minimal" || status=1

echo
if [ "$status" -eq 0 ]; then echo "All targets met."; else echo "Some targets missed (FAIL above)."; fi
exit "$status"
