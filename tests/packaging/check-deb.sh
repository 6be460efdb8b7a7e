#!/usr/bin/env bash
# Builds the Debian package from a finished build into a scratch folder and
# checks its control fields and contents. Exits 77 (skipped) off Debian.
# Usage: check-deb.sh <build folder>
set -euo pipefail

build=$1
id=de.quindelversuch.Quindel

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || exit 77

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$out/cpack.log")"
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one package in $out"
fi
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed $(field Installed-Size) KiB"
echo "Depends: $(field Depends)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
# The scan must have found the Qt libraries; the rest Qt loads at run time.
for dep in libqt6widgets6 libqt6gui6 libc6 qt6-qpa-plugins libqt6svg6 fonts-liberation2; do
    field Depends | tr ',' '\n' | grep -q "^ *$dep\b" || fail "Depends lacks $dep"
done

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/quindel ./usr/share/applications/$id.desktop \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml; do
    grep -qx "$f" <<<"$files" || fail "package lacks $f"
done
