#!/usr/bin/env bash
# The browser build's benchmarks (bench/web_bench.py): the bytes a browser
# transfers to start the program, the time to its first frame against a
# minimal Qt window in the browser, the main thread's processor time per
# simulated second against the native bare step and its share of a core, and
# the pace, in Debian's headless Chromium on this machine.
#
#   bench/web.sh            build what is missing, then measure (about two minutes)
#
# Builds the site when it is missing (tools/web/build.sh, the first time with
# Qt for WebAssembly), the two start-up programs for the browser in their own
# folder, and the native bare step as bench/run-all.sh does.
# Environment: QUINDEL_WEB_BUILD_DIR (the site's build folder, default
# build-web), QUINDEL_WEB_BENCH_BUILD (the start-up programs', default
# build-web-bench), QUINDEL_BENCH_BUILD (the native one, default build-bench),
# QUINDEL_BENCH_SECONDS (half the seconds of each processor measurement,
# default 2, as in bench/run-all.sh), QUINDEL_BENCH_RUNS (loads per program
# for the first frame, default 5).
# Exits 1 when a figure misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."

site_build=${QUINDEL_WEB_BUILD_DIR:-build-web}
web_bench=${QUINDEL_WEB_BENCH_BUILD:-build-web-bench}
native=${QUINDEL_BENCH_BUILD:-build-bench}
seconds=${QUINDEL_BENCH_SECONDS:-2}
runs=${QUINDEL_BENCH_RUNS:-5}

tools/web/install-deps.sh
[ -f "$site_build/dist/quindel.wasm.gz" ] || tools/web/build.sh

qt=$(tools/web/build-qt.sh | tail -n1)
(
    # shellcheck source=tools/web/emsdk-env.sh
    . tools/web/emsdk-env.sh
    QUINDEL_QT=$qt cmake --preset web -B "$web_bench" -DQUINDEL_BENCHMARKS=ON >/dev/null
    nice cmake --build "$web_bench" -j"$(nproc)" \
        --target bench_startup_program bench_startup_minimal >/dev/null
)

cmake --preset benchmarks -B "$native" >/dev/null
nice cmake --build "$native" -j"$(nproc)" --target bench_bare_step >/dev/null

echo "Quindel-Versuch in the browser on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(chromium --version 2>/dev/null || echo Chromium)"
read -r load1 _ < /proc/loadavg
echo "load average at start: $load1"
if awk "BEGIN { exit !($load1 > 1.0) }"; then
    echo "  (other programs are busy: expect noise, most in the first frame)"
fi
echo

# Debian's python3, which has python3-websocket.
exec /usr/bin/python3 bench/web_bench.py --site "$site_build/dist" --startup "$web_bench/bench" \
    --bare "$native/bench/bench_bare_step" --runs="$runs" \
    --seconds="$(awk "BEGIN { print 2 * $seconds }")"
