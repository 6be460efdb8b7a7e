#!/usr/bin/env bash
# Pictures of the setup program's pages in German, for the README: runs the
# installer of a build under Wine in a fresh prefix on the display that is
# set, goes through its pages with the keyboard and takes a PNG of each:
# welcome, licence, install mode, components (with the description of the
# component under the mouse), folder, finish.
# Usage: tools/with-display.sh tools/windows/installer-screenshots.sh <build folder> <picture folder>
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:?usage: installer-screenshots.sh <build folder> <picture folder>}")
pictures=$(realpath -m "${2:?usage: installer-screenshots.sh <build folder> <picture folder>}")
# shellcheck source=tools/windows/wine-env.sh
source tools/windows/wine-env.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

setup=$(ls "$build"/dist/quindel-versuch-*-setup.exe)
mkdir -p "$pictures"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
new_prefix "$build/wine-screenshots" || fail "no Wine prefix"
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" "$setup" &

window=$(wait_for_window 'Quindel-Versuch') || fail "no installer window within 60 s"
xdotool windowactivate --sync "$window" 2>/dev/null || true

page() { # NAME: the page as it stands, small
    sleep 2
    import -window "$window" -strip "PNG8:$pictures/$1.png"
    echo "$1: $(identify -format '%wx%h' "$pictures/$1.png"), $(du -k "$pictures/$1.png" | cut -f1) KB"
}
next() { xdotool key --window "$window" Return; }

page welcome
next
page license
next
page install-mode
next
# The description box follows the component under the mouse or, in the
# keyboard's hands, the one selected: a click on the list's empty part gives
# it the focus, Down and Up select "Programm" again, and Alt+W is "Weiter"
# after the picture.
xdotool mousemove --window "$window" 300 190 click 1
xdotool key --window "$window" Down Up
page components
xdotool key --window "$window" alt+w
page folder
next
# The files are copied; the finish page follows.
sleep 8
page finish
