# Sourced by the scripts that run the Windows build under Wine (Debian's
# wine64): the commands, a Windows path for a Linux one, a fresh prefix with
# the fonts of a Windows machine, and the search path for Qt's and the
# compiler's libraries.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all
# No .NET or browser engine for a fresh prefix: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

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
            return 0
        fi
        echo "Wine could not set up the prefix $WINEPREFIX (try $try of 3)" >&2
        "$wineserver" -k 2>/dev/null || true
        sleep 2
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
