#!/usr/bin/env bash
# Benchmarks of the Windows build, under Wine (Debian's wine64) on a virtual X
# server with openbox unless a display is set, each figure with its target:
#   - the installer's size (at most 20 MiB) and the installed folder's size;
#   - start-up: the program from its start to its first frame, against a
#     minimal Qt window built the same way, median of 7 runs each (at most
#     1.3 times); both times include Wine's own start of a process;
#   - the steady pace with 5 and 45 droplets at the designed speed: simulated
#     seconds on the window's own stopwatch against those due (1 +- 0.02).
# Builds first (tools/windows/build.sh, and the benchmark programs). Exits 1
# when a figure misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${QUINDEL_WINDOWS_BUILD_DIR:-build-windows}

if [ -z "${QUINDEL_BENCH_INSIDE:-}" ]; then
    QUINDEL_WINDOWS_BUILD_DIR=$build tools/windows/build.sh >/dev/null
    cmake "$build" -DQUINDEL_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" \
        --target bench_startup_program bench_startup_minimal bench_pace >/dev/null
    export QUINDEL_BENCH_INSIDE=1
    if [ -z "${DISPLAY:-}" ]; then
        exec dbus-run-session -- tools/with-display.sh "$0" "$@"
    fi
fi

# shellcheck source=tools/windows/wine-env.sh
source tools/windows/wine-env.sh
status=0
figure() { # name value target verdict
    printf '%-44s %-14s %-16s %s\n' "$1" "$2" "$3" "$4"
    [ "$4" = PASS ] || [ "$4" = "" ] || status=1
}
verdict() { awk "BEGIN { exit !($1) }" && echo PASS || echo FAIL; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# Sizes.
setup=$(ls "$build"/dist/quindel-versuch-*-setup.exe)
setup_mib=$(awk -v b="$(stat -c %s "$setup")" 'BEGIN { printf "%.1f", b / 1048576 }')
folder_mib=$(du -sm "$build/stage/Quindel-Versuch" | cut -f1)
zip_mib=$(awk -v b="$(stat -c %s "$build"/dist/*.zip)" 'BEGIN { printf "%.1f", b / 1048576 }')
figure "installer" "$setup_mib MiB" "<= 20 MiB" "$(verdict "$setup_mib <= 20")"
figure "installed folder (without the uninstaller)" "$folder_mib MiB" "" ""
figure "portable zip" "$zip_mib MiB" "" ""

new_prefix "$root/$build/wine-bench"
use_build_libraries
# One Wine server for all runs, so that no run pays for starting it.
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT

# Milliseconds from starting the program under Wine to its end right after its
# first frame.
run_ms() {
    local start end
    start=$(date +%s%N)
    QUINDEL_BENCH_QUIT_MS=0 "$wine" "$root/$build/$1.exe" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
run_ms bench_startup_minimal >/dev/null # a first run fills the file cache
program_runs=() minimal_runs=()
for _ in 1 2 3 4 5 6 7; do
    program_runs+=("$(run_ms bench_startup_program)")
    minimal_runs+=("$(run_ms bench_startup_minimal)")
done
program=$(printf '%s\n' "${program_runs[@]}" | median)
minimal=$(printf '%s\n' "${minimal_runs[@]}" | median)
ratio=$(awk -v p="$program" -v m="$minimal" 'BEGIN { printf "%.2f", p / m }')
figure "start-up to first frame, program" "$program ms" "" ""
figure "start-up to first frame, minimal Qt window" "$minimal ms" "" ""
figure "start-up ratio" "$ratio" "<= 1.3" "$(verdict "$ratio <= 1.3")"

for n in 5 45; do
    line=$("$wine" "$root/$build/bench_pace.exe" --droplets=$n --speed=2.0 --seconds=8 2>/dev/null |
        tr -d '\r')
    pace=$(echo "$line" | sed -n 's/^pace [^:]*: \([0-9.]*\).*/\1/p')
    figure "pace, $n droplets sprayed, speed 2.0" "${pace:-none}" "1 +- 0.02" \
        "$(verdict "${pace:-0} >= 0.98 && ${pace:-0} <= 1.02")"
done
exit $status
