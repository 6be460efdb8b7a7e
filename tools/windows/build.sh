#!/usr/bin/env bash
# Cross-builds Quindel-Versuch for 64-bit Windows on this Debian machine,
# stages the portable folder in build-windows/stage/ and makes the packages in
# build-windows/dist/ (tools/windows/package.sh: the installer, the MSI
# package, the zip and SHA256SUMS, signed when a certificate is given).
# Installs what is missing and builds Qt for Windows on its first run (about
# 20 minutes on two cores; tools/windows/build-qt.sh keeps it in a cache).
#
# QUINDEL_WINDOWS_BUILD_DIR names the build folder (build-windows);
# QUINDEL_WINDOWS_TESTS=ON builds the tests too (tools/windows/test.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${QUINDEL_WINDOWS_BUILD_DIR:-build-windows}
jobs=$(nproc)

tools/windows/install-deps.sh
qt=$(tools/windows/build-qt.sh | tail -n1)

QUINDEL_QT=$qt cmake --preset windows -B "$build" -DBUILD_TESTING="${QUINDEL_WINDOWS_TESTS:-OFF}"
cmake --build "$build" -j"$jobs"

# The portable folder, stripped of its debugging symbols.
stage="$build/stage/Quindel-Versuch"
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage"
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

tools/windows/package.sh "$build"
