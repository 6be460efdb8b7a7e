#!/usr/bin/env bash
# Runs a Windows program under Wine (the tests' emulator in the Windows build).
# - Wine keeps the QT_* variables of the Linux side from Windows programs, so
#   the platform the tests ask for in QT_QPA_PLATFORM is passed as Qt's
#   -platform option instead.
# - What a QTest program writes to its standard output does not come through
#   Wine's pipe, so QTest programs (tst_*) write their log to a file, which is
#   printed after.
set -euo pipefail
program=$1
shift
options=()
if [ -n "${QT_QPA_PLATFORM:-}" ]; then
    options+=(-platform "$QT_QPA_PLATFORM")
fi
case "$(basename "$program")" in
tst_*)
    log=$(mktemp --suffix=.txt)
    trap 'rm -f "$log"' EXIT
    status=0
    /usr/lib/wine/wine64 "$program" "${options[@]}" "$@" -o "Z:${log//\//\\},txt" || status=$?
    cat "$log"
    exit "$status"
    ;;
esac
exec /usr/lib/wine/wine64 "$program" "${options[@]}" "$@"
