# Sourced by the scripts that run the Windows build under Wine (Debian's
# wine64): the commands, a Windows path for a Linux one, a fresh prefix with
# the fonts of a Windows machine, and the search path for Qt's and the
# compiler's libraries.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all
# No .NET or browser engine for a fresh prefix: the program needs neither; and
# no menu builder, which would copy the Start-menu entries the installers make
# into the Linux desktop's menu.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

winpath() {
    local p
    p=$(realpath -m "$1")
    echo "Z:${p//\//\\}"
}

# A fresh Wine prefix in folder $1 with the fonts a Windows machine has:
# Debian's Liberation fonts have the metrics of Arial, Times New Roman and
# Courier New. Now and then, on a busy machine, Wine fails to set up a prefix
# (wineboot or the first registry write ends with an error); the prefix is
# then made afresh, up to three times, and a failure says so.
new_prefix() {
    export WINEPREFIX=$1
    local try key='HKCU\Software\Wine\Fonts\Replacements'
    for try in 1 2 3; do
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        if "$wine" wineboot --init >/dev/null 2>&1 &&
            "$wine" reg add "$key" /v Arial /d "Liberation Sans" /f >/dev/null &&
            "$wine" reg add "$key" /v "Times New Roman" /d "Liberation Serif" /f >/dev/null &&
            "$wine" reg add "$key" /v "Courier New" /d "Liberation Mono" /f >/dev/null &&
            "$wineserver" -w; then
            keep_user_folders_inside
            return 0
        fi
        echo "Wine could not set up the prefix $WINEPREFIX (try $try of 3)" >&2
        "$wineserver" -k 2>/dev/null || true
        sleep 2
    done
    return 1
}

# Wine links the user's Desktop, Documents, Pictures, ... to the Linux home
# folder; in the tests they are folders of the prefix, so that nothing an
# installer or the program writes there lands in the home folder.
keep_user_folders_inside() {
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir "$link"
        fi
    done
}

# Waits up to 60 s for a visible window whose title matches the pattern and
# prints its X window. Wine makes and destroys helper windows while a program
# starts; a search that walks the window tree just then fails on a window that
# is gone (BadWindow), so it searches again until the window is there.
wait_for_window() { # TITLE_PATTERN
    local window
    for _ in $(seq 120); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.5
    done
    return 1
}

# Qt's offscreen platform (the tests') reads its fonts from a folder, named in
# a QT_* variable; Wine passes those only from the Windows environment.
offscreen_fonts() {
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR \
        /d "$(winpath /usr/share/fonts/truetype/liberation2)" /f >/dev/null
    "$wineserver" -w
}

# Programs of the build folder (not installed) find Qt's libraries and the
# compiler's in these folders.
use_build_libraries() {
    local qt gcc_dll pthread_dll
    qt=$(tools/windows/build-qt.sh 2>/dev/null | tail -n1)
    gcc_dll=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)
    pthread_dll=$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)
    WINEPATH="$(winpath "$qt/bin");$(winpath "$(dirname "$gcc_dll")")"
    WINEPATH+=";$(winpath "$(dirname "$pthread_dll")")"
    export WINEPATH
}
