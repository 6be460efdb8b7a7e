#!/usr/bin/env bash
# Cross-builds Quindel-Versuch for 64-bit Windows on this Debian machine and
# writes into build-windows/dist/:
#   quindel-versuch-<version>-setup.exe        the installer (per machine)
#   quindel-versuch-<version>-windows-x64.zip  the portable folder
#   SHA256SUMS
# Installs what is missing and builds Qt for Windows on its first run (about
# 20 minutes on two cores; tools/windows/build-qt.sh keeps it in a cache).
#
# QUINDEL_WINDOWS_BUILD_DIR names the build folder (build-windows);
# QUINDEL_WINDOWS_TESTS=ON builds the tests too (tools/windows/test.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${QUINDEL_WINDOWS_BUILD_DIR:-build-windows}
jobs=$(nproc)

tools/windows/install-deps.sh
qt=$(tools/windows/build-qt.sh | tail -n1)

"$qt/bin/qt-cmake" -S . -B "$build" -G Ninja \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUINDEL_BENCHMARKS=OFF -DQUINDEL_WERROR=ON \
    -DBUILD_TESTING="${QUINDEL_WINDOWS_TESTS:-OFF}" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/windows/wine-run.sh"
cmake --build "$build" -j"$jobs"

# The portable folder, stripped of its debugging symbols.
stage="$build/stage/Quindel-Versuch"
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage"
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
dist="$build/dist"
rm -rf "$dist"
mkdir -p "$dist"
zip_name=quindel-versuch-$version-windows-x64.zip
setup_name=quindel-versuch-$version-setup.exe

(cd "$build/stage" && zip -q -r -9 "$root/$dist/$zip_name" Quindel-Versuch)

# The installer's file list: every file of the folder, and for the uninstaller
# the same files and then their folders, deepest first.
files_nsh="$build/stage/files.nsh"
{
    echo '!macro QUINDEL_INSTALL_FILES'
    (cd "$stage" && find . -type d | sort) | while read -r dir; do
        win=${dir#.}
        echo "    SetOutPath \"\$INSTDIR${win//\//\\}\""
        (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r f; do
            echo "    File \"$root/$stage/$dir/${f#./}\""
        done
    done
    echo '!macroend'
    echo '!macro QUINDEL_UNINSTALL_FILES'
    (cd "$stage" && find . -type f | sort) | while read -r f; do
        win=${f#./}
        echo "    Delete \"\$INSTDIR\\${win//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
        win=${d#./}
        echo "    RMDir \"\$INSTDIR\\${win//\//\\}\""
    done
    echo '!macroend'
} >"$files_nsh"

makensis -V2 -INPUTCHARSET UTF8 \
    -DDEFINES_NSH="$root/$build/windows/installer-defines.nsh" \
    -DFILES_NSH="$root/$files_nsh" -DOUTFILE="$root/$dist/$setup_name" \
    packaging/windows/installer.nsi

(cd "$dist" && sha256sum "$setup_name" "$zip_name" >SHA256SUMS)
ls -l "$dist"
