#!/usr/bin/env bash
# Installs what is missing, builds Quindel-Versuch with its tests and runs the
# whole test suite. Tests that need a real X server get a virtual one with a
# window manager when no display is set.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
dbus-run-session -- tools/with-display.sh \
    ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)"
