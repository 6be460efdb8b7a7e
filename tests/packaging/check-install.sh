#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a Linux desktop reads
# from there: the desktop entry, the icon and the AppStream metadata, each valid
# and all naming the same program; the manual pages, which man must render
# without a warning; the changelog and the copyright file.
# Usage: check-install.sh <build folder> <bin dir> <data dir> <version> <man dir>
set -euo pipefail

build=$1
bindir=$2
datadir=$3
version=$4
mandir=$5
id=de.quindelversuch.Quindel
docdir=$datadir/doc/quindel-versuch

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli groff man lexgrog dpkg-parsechangelog; do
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

# The manual pages: English, and German where man looks for it under a German
# locale. Each must format without a single warning, both through groff alone
# and through man as lintian runs it, and give man's index (whatis, apropos) a
# proper "quindel - ..." line.
pages=()
for page in man1/quindel.1.gz de/man1/quindel.1.gz; do
    gz=$prefix/$mandir/$page
    [ -s "$gz" ] || fail "manual page not installed: $mandir/$page"
    name=${page%.gz}
    text=$prefix/${name//\//_}
    gzip -dc "$gz" >"$text"
    # Plain ASCII, so that no formatter has to guess the encoding.
    if LC_ALL=C grep -n '[^[:print:][:space:]]' "$text" >&2; then
        fail "$page holds characters outside ASCII (see above)"
    fi
    out=$(groff -man -ww -z "$text" 2>&1) || fail "groff $page: $out"
    [ -z "$out" ] || fail "groff $page: $out"
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$text" 2>&1 >/dev/null) || fail "man $page: $out"
    [ -z "$out" ] || fail "man $page: $out"
    whatis=$(lexgrog "$text") || fail "man's index finds no NAME line in $page"
    grep -q ': "quindel - .' <<<"$whatis" || fail "$page: NAME line is $whatis"
    pages+=("$text")
done
echo "manual pages: $mandir/man1/quindel.1.gz, $mandir/de/man1/quindel.1.gz"
# Both pages name the same options, option words and environment variables:
# every bold word except the key names (Ctrl/Strg, Return/Eingabetaste, ...),
# which each language spells as its keyboards are labelled.
typed() {
    sed '/^\.\\"/d' "$1" | grep -oE '\\fB([^\\]|\\-)*' | sed 's/^\\fB//; s/\\-/-/g' | grep -v '[A-Z][a-z]' | sort -u
}
if ! diff <(typed "${pages[0]}") <(typed "${pages[1]}") >&2; then
    fail "the English (<) and German (>) manual pages name different options or variables"
fi
echo "both pages name: $(typed "${pages[0]}" | paste -sd' ')"

# The changelog opens with this version, dated the day of the newest release
# in the AppStream metadata.
changelog=$prefix/$docdir/changelog.gz
[ -s "$prefix/$docdir/copyright" ] || fail "not installed: $docdir/copyright"
[ -s "$changelog" ] || fail "not installed: $docdir/changelog.gz"
gzip -dc "$changelog" >"$prefix/changelog"
newest=$(dpkg-parsechangelog -l "$prefix/changelog" -S Version)
[ "$newest" = "$version" ] || fail "the changelog opens with $newest, the build is $version"
changed=$(date -d "$(dpkg-parsechangelog -l "$prefix/changelog" -S Date | cut -d' ' -f2-4)" +%F)
released=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f4)
[ "$changed" = "$released" ] ||
    fail "the changelog dates $version $changed, the metainfo $released"
echo "installed: $docdir/copyright, $docdir/changelog.gz ($version of $changed)"
