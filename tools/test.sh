#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the sources
# (tools/check-format.sh), builds Quindel-Versuch with its tests and
# benchmarks and runs the whole test suite, which also packages the release
# build as the README does and runs lintian on the package; then builds
# everything again with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the tests there too, with the long runs of the monkey. Between the two
# it cross-builds the Windows installer and runs the Windows tests under Wine,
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

tools/install-deps.sh
# Formatting first: it takes a second and names every file .clang-format
# would change.
tools/check-format.sh
# The release build the README packages (and tools/run.sh starts): the test
# packaging_deb builds its Debian package and checks it with lintian.
cmake -S . -B "$release_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DQUINDEL_BENCHMARKS=OFF -DQUINDEL_WERROR=ON
cmake --build "$release_build" -j"$jobs"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINDEL_WERROR=ON \
    -DQUINDEL_BENCHMARKS=ON \
    -DQUINDEL_TEST_DEB=ON -DQUINDEL_TEST_DEB_BUILD_DIR="$(realpath -m "$release_build")"
cmake --build "$build" -j"$jobs"
dbus-run-session -- tools/with-display.sh \
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$jobs"

# The Windows build, cross-built here, and its tests under Wine (the first run
# builds Qt for Windows into a cache outside the repository).
if [ "${QUINDEL_WINDOWS:-1}" != 0 ]; then
    tools/windows/test.sh
fi

# The browser build (the first run builds Qt for WebAssembly into a cache
# outside the repository) and its tests in a real browser.
if [ "${QUINDEL_WEB:-1}" != 0 ]; then
    tools/web/build.sh
    tools/web/test.sh
fi

[ "${QUINDEL_SANITIZERS:-1}" = 0 ] && exit 0

cmake -S . -B "$sanitize_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUINDEL_SANITIZE=ON -DQUINDEL_BENCHMARKS=OFF -DQUINDEL_WERROR=ON
cmake --build "$sanitize_build" -j"$jobs"

# Every report ends the test that caused it (UBSan is built without recovery);
# abort_on_error lets the test framework name the test function and its data.
suppressions="$PWD/tools/sanitizers"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp"
export UBSAN_OPTIONS="suppressions=$suppressions/ubsan.supp:print_stacktrace=1:halt_on_error=1"
dbus-run-session -- tools/with-display.sh \
    ctest --test-dir "$sanitize_build" --output-on-failure --timeout 600 -j"$jobs"
