#!/usr/bin/env bash
# The Windows tests under Wine (Debian's wine64), on the display that is set:
#  1. the cross-built tests that run offscreen (simulation, view, window,
#     stopwatch, zoom, pages, text fit, command line, the monkey, ...);
#  2. the installer, as an administrator would use it: a silent install into a
#     fresh Wine prefix; the installed program starts, its droplets move after
#     "Sprühen", and "Ende" ends it with status 0; the silent uninstall leaves
#     no file and no registry entry behind.
# Usage: tools/windows/wine-tests.sh <build folder>   (after tools/windows/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$root/${1:?usage: wine-tests.sh <build folder>}
# shellcheck source=tools/windows/wine-env.sh
source tools/windows/wine-env.sh

echo "== The tests under Wine"
new_prefix "$build/wine-tests" || { echo "FAIL: no Wine prefix for the tests" >&2; exit 1; }
offscreen_fonts
use_build_libraries
# Now and then Wine fails to start a program at all (no output, status 1 in
# hundredths of a second), which says nothing of the program: a test is run
# once more when it fails; a real failure fails again.
ctest --test-dir "$build" --output-on-failure --timeout 1200 -j"$(nproc)" --repeat until-pass:2
unset WINEPATH
"$wineserver" -k || true

echo "== The installer"
fail() { echo "FAIL: $*" >&2; exit 1; }
setup=$(ls "$build"/dist/quindel-versuch-*-setup.exe)
# The silent install, as an administrator runs it; when Wine itself fails
# (the installer's exit status), once more in a fresh prefix.
installed=
for try in 1 2; do
    new_prefix "$build/wine-install" || fail "no Wine prefix for the installer"
    if "$wine" "$setup" /S && "$wineserver" -w; then
        installed=yes
        break
    fi
    echo "the silent install ended with an error (try $try of 2)" >&2
    "$wineserver" -k 2>/dev/null || true
done
[ -n "$installed" ] || fail "the silent install ended with an error"
folder="$WINEPREFIX/drive_c/Program Files/Quindel-Versuch"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quindel-Versuch'
[ -f "$folder/quindel.exe" ] || fail "the program is not installed in Program Files"
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quindel-Versuch.lnk" ] ||
    fail "no Start-menu entry"
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
    "$wine" reg query "$key" /v "$value" >/dev/null 2>&1 || fail "Apps & features: no $value"
done
echo "installed: $(du -sh "$folder" | cut -f1), registered in Apps & features"

# The installed program: its window, droplets that move, "Ende".
"$wine" 'C:\Program Files\Quindel-Versuch\quindel.exe' --lang de &
program=$!
# Wine makes and destroys helper windows while a program starts; a search that
# walks the window tree just then fails on a window that is gone (BadWindow),
# so search again until the program's own window is there.
window=
for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Quindel-Versuch' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "no window within 60 s"
sleep 3
shot() { import -window "$window" "$build/wine-install/$1.png"; }
differs() { ! compare -metric AE "$build/wine-install/$1.png" "$build/wine-install/$2.png" null: 2>/dev/null; }
xdotool windowactivate --sync "$window" 2>/dev/null || true
shot before1; sleep 1; shot before2
differs before1 before2 && fail "the window changes before any droplet is sprayed"
# The focus starts on "Sprühen"; Space presses it.
xdotool key --window "$window" space
sleep 2; shot after1; sleep 1; shot after2
differs after1 after2 || fail "no droplet moves after Sprühen"
echo "droplets move"
# The Tab order ends with "Ende" and "Messwerte": from "Sprühen", Shift+Tab
# twice reaches "Ende".
xdotool key --window "$window" shift+Tab shift+Tab space
status=0
timeout 30 tail --pid="$program" -f /dev/null || fail "the program did not end after Ende"
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "Ende: status 0"

"$wine" 'C:\Program Files\Quindel-Versuch\uninstall.exe' /S
"$wineserver" -w
[ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -n5)"
[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quindel-Versuch.lnk" ] ||
    fail "the Start-menu entry is left"
if "$wine" reg query "$key" >/dev/null 2>&1; then fail "the registry entry is left"; fi
echo "uninstalled: no file, no registry entry left"
"$wineserver" -k || true
echo "== Windows tests passed"
