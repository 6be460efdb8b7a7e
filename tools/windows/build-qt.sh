#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own Qt sources, once,
# into a cache folder outside the repository. Debian's host Qt of the same
# version supplies moc, rcc, uic and lrelease to the cross build.
#
# QUINDEL_WINDOWS_CACHE names the cache (default ~/.cache/quindel-windows).
# A stamp of the version and the options sits beside the installed Qt; a run
# whose stamp matches does nothing, a changed stamp builds afresh.
# Prints the installed prefix as its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

qt_version=6.4.2
cache=${QUINDEL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quindel-windows}
prefix="$cache/qt-$qt_version-mingw64"

# Only what the program and its tests need: Core, Gui, Widgets, Test, the
# windows and offscreen platforms and the windowsvista style. (The window
# icon on Windows is the executable's own icon resource, so no SVG module.)
# The JPEG, GIF and ICO image plugins are not shipped, so they are not built.
# (Leaving out the Direct2D platform as well breaks the windows platform's
# link in Qt 6.4: it then lacks QWindowsDirectWriteFontDatabase.)
qtbase_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    # Debian's source leaves out the Wintab headers; Qt 6 takes pen input
    # through Windows Ink anyway.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
)
stamp_text="qt $qt_version; toolchain $(sha256sum "$root/cmake/mingw-w64-x86_64.cmake" | cut -c1-16); ${qtbase_options[*]}"
exec "$root/tools/build-qt.sh" "Qt for Windows" "$qt_version" "$cache" "$prefix" "$stamp_text" \
    "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/mingw-w64-x86_64.cmake" "${qtbase_options[@]}"
