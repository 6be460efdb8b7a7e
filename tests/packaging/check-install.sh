#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a Linux desktop reads
# from there: the desktop entry, the icon and the AppStream metadata, each valid
# and all naming the same program.
# Usage: check-install.sh <build folder> <bin dir> <data dir> <version>
set -euo pipefail

build=$1
bindir=$2
datadir=$3
version=$4
id=de.quindelversuch.Quindel

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/install-deps.sh brings it)"
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/$datadir/applications/$id.desktop
metainfo=$prefix/$datadir/metainfo/$id.metainfo.xml
for f in "$desktop" "$metainfo"; do
    [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
done

# The validators pass files with hints or infos; we take any remark as a fault.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "desktop-file-validate: no remarks"
appstreamcli validate --no-net --strict "$metainfo"
# The tree check also finds the desktop entry the metadata launches.
appstreamcli validate-tree --no-net --strict "$prefix"

# The entry starts an installed program and shows an installed icon.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/$bindir/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
icon=$prefix/$datadir/icons/hicolor/scalable/apps/$icon_name.svg
[ -s "$icon" ] || fail "icon not installed: ${icon#"$prefix"/}"
grep -q '<svg' "$icon" || fail "icon is not an SVG image"
grep -q "<binary>$exec_name</binary>" "$metainfo" || fail "metainfo does not provide $exec_name"
# The newest release the store lists is this build's version.
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "newest release in the metainfo is $release, the build is $version"
echo "installed: $bindir/$exec_name, $datadir/applications/$id.desktop, ${icon#"$prefix"/}," \
    "$datadir/metainfo/$id.metainfo.xml"
