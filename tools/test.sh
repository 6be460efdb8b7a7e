#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the sources
# (tools/check-format.sh), builds Quindel-Versuch with its tests and
# benchmarks and runs the whole test suite, which also packages the release
# build as the README does and runs lintian on the package; then builds
# everything again with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the tests there too, with the long runs of the monkey. Last it
# cross-builds the Windows installer and runs the Windows tests under Wine,
# and builds the browser edition and runs its tests in headless Chromium.
# Tests that need a real X server get a virtual one with a window manager when
# no display is set. Every build, the Windows one too, takes every compiler
# warning as an error (QUINDEL_WERROR).
#
# QUINDEL_BUILD_DIR (build), QUINDEL_RELEASE_BUILD_DIR (build-release) and
# QUINDEL_SANITIZE_BUILD_DIR (build-asan) name the build folders;
# QUINDEL_SANITIZERS=0 skips the sanitizer build, QUINDEL_WINDOWS=0 the Windows
# build and its tests under Wine, QUINDEL_WEB=0 the browser build and its tests
# in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${QUINDEL_BUILD_DIR:-build}
release_build=${QUINDEL_RELEASE_BUILD_DIR:-build-release}
sanitize_build=${QUINDEL_SANITIZE_BUILD_DIR:-build-asan}
jobs=$(nproc)

# Each step's start, with the minutes since the run began.
step() {
    echo "== $(date +%T) +$((SECONDS / 60)) min: $*" >&2
}

step "installing what is missing"
tools/install-deps.sh

# Qt for Windows and Qt for WebAssembly are built from source the first time
# (tens of minutes each on two cores; later runs find them in their caches).
# They start now at the lowest priority, so they take only what the builds and
# tests here leave idle (the X server tests and the paced ones mostly wait);
# the Windows and browser steps come last and wait for them.
qt_logs=$(mktemp -d)
declare -A qt_pid
background_qt() { # NAME COMMAND...
    local name=$1
    shift
    # In a process group of its own, so that an early end stops it whole. Its
    # new session is also a scheduling group of its own (Linux's autogroup),
    # which gets an equal share of the processor whatever its processes' nice
    # value: the group itself takes the lowest priority too.
    setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"' \
        build-qt "$@" >"$qt_logs/$name.log" 2>&1 &
    qt_pid[$name]=$!
}
stop_background_qt() {
    local pid
    for pid in "${qt_pid[@]}"; do
        kill -- "-$pid" 2>/dev/null || true
    done
}
trap stop_background_qt EXIT
await_qt() { # NAME
    if ! wait "${qt_pid[$1]}"; then
        tail -n 40 "$qt_logs/$1.log" >&2
        echo "Building $1 failed; its log: $qt_logs/$1.log" >&2
        exit 1
    fi
    unset "qt_pid[$1]"
}
still_building() { # NAME
    [ -n "${qt_pid[$1]:-}" ] && kill -0 "${qt_pid[$1]}" 2>/dev/null
}
if [ "${QUINDEL_WINDOWS:-1}" != 0 ]; then
    tools/windows/install-deps.sh
    background_qt windows tools/windows/build-qt.sh
fi
if [ "${QUINDEL_WEB:-1}" != 0 ]; then
    tools/web/install-deps.sh
    background_qt web tools/web/build-qt.sh
fi

# Formatting first: it takes a second and names every file .clang-format
# would change.
step "checking the formatting"
tools/check-format.sh
# The builds are the presets of CMakePresets.json, in the folders named above.
# The release build the README packages (and tools/run.sh starts): the test
# packaging_deb builds its Debian package and checks it with lintian.
step "the release build"
cmake --preset release -B "$release_build" -DQUINDEL_WERROR=ON
cmake --build "$release_build" -j"$jobs"
step "the build with the tests and benchmarks"
cmake --preset default -B "$build" \
    -DQUINDEL_TEST_DEB=ON -DQUINDEL_TEST_DEB_BUILD_DIR="$(realpath -m "$release_build")"
cmake --build "$build" -j"$jobs"
step "the tests"
dbus-run-session -- tools/with-display.sh \
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$jobs"

# The sanitizer build and its tests, while the Qt builds may still take what
# they leave idle.
if [ "${QUINDEL_SANITIZERS:-1}" != 0 ]; then
    step "the build with the sanitizers"
    cmake --preset sanitize -B "$sanitize_build"
    cmake --build "$sanitize_build" -j"$jobs"

    # Every report ends the test that caused it (UBSan is built without recovery);
    # abort_on_error lets the test framework name the test function and its data.
    suppressions="$PWD/tools/sanitizers"
    step "the tests with the sanitizers"
    ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1" \
        LSAN_OPTIONS="suppressions=$suppressions/lsan.supp" \
        UBSAN_OPTIONS="suppressions=$suppressions/ubsan.supp:print_stacktrace=1:halt_on_error=1" \
        dbus-run-session -- tools/with-display.sh \
        ctest --test-dir "$sanitize_build" --output-on-failure --timeout 600 -j"$jobs"
fi

# The Windows build, cross-built here, and its tests under Wine; the browser
# build and its tests in a real browser. Whichever Qt is ready first goes
# first, so the other Qt build goes on in what these tests leave idle.
windows_part() {
    step "waiting for Qt for Windows"
    await_qt windows
    step "the Windows build and its tests under Wine"
    tools/windows/test.sh
}
web_part() {
    step "waiting for Qt for WebAssembly"
    await_qt web
    step "the browser build and its tests in Chromium"
    tools/web/build.sh
    tools/web/test.sh
}
parts=()
[ "${QUINDEL_WINDOWS:-1}" != 0 ] && parts+=(windows)
[ "${QUINDEL_WEB:-1}" != 0 ] && parts+=(web)
if [ ${#parts[@]} = 2 ]; then
    # Both Qt builds may still run: wait for the first to end.
    step "waiting for the first Qt build to end"
    while still_building windows && still_building web; do
        sleep 5
    done
    still_building windows && parts=(web windows)
fi
for part in "${parts[@]}"; do
    "${part}_part"
done
step "all passed"
