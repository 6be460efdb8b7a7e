#!/usr/bin/env bash
# Builds the Debian package from a finished build into a scratch folder and
# checks its control fields and contents; then lintian, Debian's package
# checker, must report neither an error nor a warning. Exits 77 (skipped) off
# Debian.
# Usage: check-deb.sh <build folder>
set -euo pipefail

build=$1
id=de.quindelversuch.Quindel

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || exit 77
command -v lintian >/dev/null || fail "lintian is not installed (tools/install-deps.sh brings it)"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$out/cpack.log")"
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one package in $out"
fi
deb=${debs[0]}
package=$(dpkg-deb -f "$deb" Package)

field() { dpkg-deb -f "$deb" "$1"; }
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed $(field Installed-Size) KiB"
echo "Depends: $(field Depends)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
# The scan must have found the Qt libraries; the rest Qt loads at run time.
for dep in libqt6widgets6 libqt6gui6 libc6 qt6-qpa-plugins qt6-translations-l10n \
    fonts-liberation2; do
    field Depends | tr ',' '\n' | grep -q "^ *$dep\b" || fail "Depends lacks $dep"
done

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/quindel ./usr/share/applications/$id.desktop \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/doc/$package/copyright ./usr/share/doc/$package/changelog.gz \
    ./usr/share/man/man1/quindel.1.gz ./usr/share/man/de/man1/quindel.1.gz; do
    grep -qx "$f" <<<"$files" || fail "package lacks $f"
done

# The changelog a user reads with the package opens with the package's version.
dpkg-deb -x "$deb" "$out/root"
gzip -dc "$out/root/usr/share/doc/$package/changelog.gz" >"$out/changelog"
newest=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
[ "$newest" = "$(field Version)" ] ||
    fail "the changelog opens with $newest, the package is $(field Version)"

# lintian exits non-zero on an error or a warning (--fail-on); the lines are
# read as well, so that no tag of either kind passes unseen. Informational
# tags (I:) are shown for the log. Lintian's note that it runs as root goes.
report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) && status=0 || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
[ -n "$report" ] && echo "$report"
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' <<<"$report"; then
    fail "lintian found errors or warnings (status $status)"
fi
echo "lintian: no errors, no warnings ($(grep -c '^I: ' <<<"$report" || true) informational)"
