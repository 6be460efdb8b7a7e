#!/usr/bin/env bash
# The installers under Wine, as an administrator or a teacher uses them, each
# in a fresh Wine prefix, on the display that is set:
#  1. the setup program, silently for all users without the desktop shortcut:
#     the files, the Start-menu entry and the Apps & features entry are there;
#     the installed program starts, its droplets move after "Sprühen", and
#     "Ende" ends it with status 0; a silent upgrade while it runs closes it
#     and still makes no desktop shortcut; the silent uninstall leaves no file
#     and no registry entry;
#  2. the setup program for the user alone (/CurrentUser): into the user's own
#     folder and registry, with the desktop shortcut; its uninstall leaves
#     nothing;
#  3. the MSI package: msiexec /i ... /qn installs it for all users, the
#     program runs as above, msiexec /x ... /qn leaves nothing.
# Usage: tools/windows/wine-install-tests.sh <build folder>   (after tools/windows/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:?usage: wine-install-tests.sh <build folder>}")
# shellcheck source=tools/windows/wine-env.sh
source tools/windows/wine-env.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

setup=$(ls "$build"/dist/quindel-versuch-*-setup.exe)
msi=$(ls "$build"/dist/quindel-versuch-*-x64.msi)
shots="$build/wine-install-shots"
mkdir -p "$shots"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
start_menu_lnk='drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quindel-Versuch.lnk'
public_desktop_lnk='drive_c/users/Public/Desktop/Quindel-Versuch.lnk'

# Runs an installer's command in a fresh prefix in folder $1; when Wine itself
# fails (the command's exit status), once more in another fresh prefix.
install_fresh() { # PREFIX COMMAND...
    local prefix=$1 try
    shift
    for try in 1 2; do
        new_prefix "$prefix" || fail "no Wine prefix in $prefix"
        if "$wine" "$@" && "$wineserver" -w; then
            return 0
        fi
        echo "the install ended with an error (try $try of 2)" >&2
        "$wineserver" -k 2>/dev/null || true
    done
    fail "the install ended with an error: $*"
}

registry_has() { # KEY [VALUE]
    if [ $# -eq 2 ]; then
        "$wine" reg query "$1" /v "$2" >/dev/null 2>&1
    else
        "$wine" reg query "$1" >/dev/null 2>&1
    fi
}

registry_value() { # KEY VALUE: the value's data
    "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# Starts the installed program (a Windows path) in the background and waits
# for its window: $program is its process, $window its X window.
start_program() { # EXE
    "$wine" "$1" --lang de &
    program=$!
    window=$(wait_for_window '^Quindel-Versuch') || fail "no window within 60 s"
    sleep 3
}

# Waits up to 30 s for the program to end; it must end with status 0.
program_ended() { # WHY
    local status=0
    timeout 30 tail --pid="$program" -f /dev/null || fail "the program did not end after $1"
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}

shot() { import -window "$window" "$shots/$1.png"; }
differs() { ! compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>/dev/null; }

# The installed program: its window, droplets that move, "Ende".
check_program() { # EXE
    start_program "$1"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    shot before1; sleep 1; shot before2
    differs before1 before2 && fail "the window changes before any droplet is sprayed"
    # The focus starts on "Sprühen"; Space presses it.
    xdotool key --window "$window" space
    sleep 2; shot after1; sleep 1; shot after2
    differs after1 after2 || fail "no droplet moves after Sprühen"
    echo "droplets move"
    # The Tab order ends with "Ende" and "Messwerte": from "Sprühen",
    # Shift+Tab twice reaches "Ende".
    xdotool key --window "$window" shift+Tab shift+Tab space
    program_ended "Ende"
    echo "Ende: status 0"
}

# Nothing of an install is left: not its folder, not a shortcut, not a key.
nothing_left() { # FOLDER KEY...
    local folder=$1 key lnk
    shift
    [ ! -e "$folder" ] || fail "the uninstall left $(find "$folder" | head -n5)"
    lnk=$(find "$WINEPREFIX/drive_c/users" "$WINEPREFIX/drive_c/ProgramData" \
        -name 'Quindel-Versuch.lnk' 2>/dev/null | head -n1)
    [ -z "$lnk" ] || fail "the uninstall left the shortcut $lnk"
    for key in "$@"; do
        if registry_has "$key"; then fail "the uninstall left the registry key $key"; fi
    done
    echo "uninstalled: no file, no shortcut, no registry entry left"
}

echo "== The setup program, for all users"
install_fresh "$build/wine-install" "$setup" /S /NODESKTOP
folder="$WINEPREFIX/drive_c/Program Files/Quindel-Versuch"
key="HKLM\\$uninstall_key\\Quindel-Versuch"
[ -f "$folder/quindel.exe" ] || fail "the program is not installed in Program Files"
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
for file in LIESMICH.txt README.txt licenses/LGPL-3.0.txt licenses/Qt-third-party.txt; do
    [ -f "$folder/$file" ] || fail "no $file in the folder"
done
[ -f "$WINEPREFIX/$start_menu_lnk" ] || fail "no Start-menu entry"
[ ! -e "$WINEPREFIX/$public_desktop_lnk" ] || fail "a desktop shortcut despite /NODESKTOP"
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
    registry_has "$key" "$value" || fail "Apps & features: no $value"
done
echo "installed: $(du -sh "$folder" | cut -f1), registered in Apps & features, no desktop shortcut"
check_program 'C:\Program Files\Quindel-Versuch\quindel.exe'

# An upgrade while the program runs: the setup program closes it, and keeps
# the choice of no desktop shortcut.
start_program 'C:\Program Files\Quindel-Versuch\quindel.exe'
"$wine" "$setup" /S || fail "the upgrade ended with an error"
program_ended "a silent upgrade"
echo "a silent upgrade closed the running program"
[ ! -e "$WINEPREFIX/$public_desktop_lnk" ] || fail "the upgrade brought back the desktop shortcut"
[ "$(registry_value "$key" DesktopShortcut)" = 0x0 ] || fail "the choice of no desktop shortcut is not kept"
echo "the upgrade kept the choice of no desktop shortcut"

"$wine" 'C:\Program Files\Quindel-Versuch\uninstall.exe' /S
"$wineserver" -w
nothing_left "$folder" "$key"
"$wineserver" -k || true

echo "== The setup program, for the user alone"
install_fresh "$build/wine-install" "$setup" /S /CurrentUser
key="HKCU\\$uninstall_key\\Quindel-Versuch"
location=$(registry_value "$key" InstallLocation)
[ -n "$location" ] || fail "no Apps & features entry for the user"
folder=$("$wine" winepath -u "$location" 2>/dev/null | tr -d '\r')
case "$location" in
*'Program Files'*) fail "installed into Program Files for the user alone: $location" ;;
esac
[ -f "$folder/quindel.exe" ] || fail "the program is not in $location"
registry_has "HKLM\\$uninstall_key\\Quindel-Versuch" && fail "an entry for all users"
[ -n "$(find "$WINEPREFIX/drive_c/users" -path '*Desktop*' -name 'Quindel-Versuch.lnk')" ] ||
    fail "no desktop shortcut for the user"
echo "installed into $location with a desktop shortcut"
"$wine" "$location\\uninstall.exe" /S
"$wineserver" -w
nothing_left "$folder" "$key"
"$wineserver" -k || true

echo "== The MSI package"
product=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
[ -n "$product" ] || fail "the MSI package has no product code"
install_fresh "$build/wine-msi" msiexec /i "$(winpath "$msi")" /qn
folder="$WINEPREFIX/drive_c/Program Files/Quindel-Versuch"
key="HKLM\\$uninstall_key\\$product"
[ -f "$folder/quindel.exe" ] || fail "the MSI package did not install into Program Files"
# Wine's msiexec puts the entry into the user's Start menu even for a package
# for all users (Windows puts it into the common one), so either counts here.
[ -n "$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Quindel-Versuch.lnk')" ] ||
    fail "no Start-menu entry"
for value in DisplayName DisplayVersion Publisher; do
    registry_has "$key" "$value" || fail "Apps & features: no $value under $product"
done
echo "installed: $product, registered in Apps & features"
check_program 'C:\Program Files\Quindel-Versuch\quindel.exe'
"$wine" msiexec /x "$(winpath "$msi")" /qn || fail "msiexec /x ended with an error"
"$wineserver" -w
nothing_left "$folder" "$key" 'HKLM\Software\Quindel-Versuch'
"$wineserver" -k || true
