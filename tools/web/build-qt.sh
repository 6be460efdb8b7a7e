#!/usr/bin/env bash
# Builds Qt for WebAssembly from Debian's own Qt sources with Debian's
# emscripten, once, into a cache folder outside the repository. Debian's host
# Qt of the same version supplies moc, rcc, uic and lrelease.
#
# QUINDEL_WEB_CACHE names the cache (default ~/.cache/quindel-web).
# A stamp of the version, the compiler and the options sits beside the
# installed Qt; a run whose stamp matches does nothing, a changed stamp builds
# afresh. Prints the installed prefix as its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=emsdk-env.sh
. "$here/emsdk-env.sh"

qt_version=6.4.2
cache=$web_cache
prefix="$cache/qt-$qt_version-wasm"

# Only what the program needs: Core, Gui (with OpenGL ES, which the page's
# WebGL canvas needs) and Widgets, statically, without threads (a page without
# cross-origin isolation has no shared memory). Every feature left out is one
# configure check fewer, and each check runs emcc.
qtbase_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_thread=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
)
stamp_text="qt $qt_version; $(emcc --version | sed -n 1p); ${qtbase_options[*]}"

# The configure checks' results for this emscripten (qt-configure-checks.cmake
# says how they were recorded); they spare the configure five minutes of emcc.
# The results only shorten the configure, so they are not part of the stamp.
checks_recorded_with=3.1.6~dfsg-5
checks=()
if [ "$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null)" = "$checks_recorded_with" ]; then
    checks=(-C "$here/qt-configure-checks.cmake")
fi
exec "$root/tools/build-qt.sh" "Qt for WebAssembly" "$qt_version" "$cache" "$prefix" "$stamp_text" \
    "${checks[@]}" "${qtbase_options[@]}"
