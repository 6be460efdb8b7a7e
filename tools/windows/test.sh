#!/usr/bin/env bash
# Builds the Windows program with its tests (tools/windows/build.sh) and tests
# it under Wine on a virtual X server with a window manager (unless a display
# is set): see tools/windows/wine-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${QUINDEL_WINDOWS_BUILD_DIR:-build-windows}
QUINDEL_WINDOWS_BUILD_DIR=$build QUINDEL_WINDOWS_TESTS=ON tools/windows/build.sh
dbus-run-session -- tools/with-display.sh tools/windows/wine-tests.sh "$build"
