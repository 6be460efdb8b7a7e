#!/usr/bin/env bash
# The Windows tests under Wine (Debian's wine64), on the display that is set:
#  1. the cross-built tests that run offscreen (simulation, view, window,
#     stopwatch, zoom, pages, text fit, command line, the monkey, ...), and
#     the CSV under German and under English regional settings;
#  2. the setup program and the MSI package, installed, run, upgraded and
#     removed as an administrator would (tools/windows/wine-install-tests.sh);
#  3. signing with a throwaway certificate (tools/windows/check-signing.sh).
# Usage: tools/windows/wine-tests.sh <build folder>   (after tools/windows/build.sh)
set -euo pipefail
# The build folder as given: absolute, or relative to where the script is run.
build=$(realpath -m "${1:?usage: wine-tests.sh <build folder>}")
cd "$(dirname "$0")/../.."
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

# The CSV's decimal sign and list separator follow the user's regional
# settings, which Windows keeps in the registry, whatever the window speaks:
# tst_log's exportRoundTrip under German and under English settings, each
# with the window in both languages (Wine's own settings are the ctest run's).
regional_csv() { # de|en DECIMAL THOUSANDS LIST
    local key='HKCU\Control Panel\International'
    "$wine" reg add "$key" /v sDecimal /d "$2" /f >/dev/null &&
        "$wine" reg add "$key" /v sThousand /d "$3" /f >/dev/null &&
        "$wine" reg add "$key" /v sList /d "$4" /f >/dev/null &&
        "$wineserver" -w &&
        QT_QPA_PLATFORM=offscreen QUINDEL_REGIONAL_SETTINGS=$1 \
            tools/windows/wine-run.sh "$build/tst_log.exe" exportRoundTrip
}
for regional in "de , . ;" "en . , ,"; do
    read -r name decimal thousands list <<<"$regional"
    echo "== The CSV under $name regional settings"
    # Once more when Wine fails to start the program; a real failure fails again.
    regional_csv "$name" "$decimal" "$thousands" "$list" ||
        regional_csv "$name" "$decimal" "$thousands" "$list" ||
        { echo "FAIL: the CSV under $name regional settings" >&2; exit 1; }
done
unset WINEPATH
"$wineserver" -k || true

tools/windows/wine-install-tests.sh "$build"

echo "== Signing"
tools/windows/check-signing.sh "$build"
echo "== Windows tests passed"
