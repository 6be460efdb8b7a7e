#!/usr/bin/env bash
# Fetches Debian's qt6-base source package into a folder of a build cache,
# through a private deb-src list made from the system's own sources: the
# system's apt configuration stays untouched.
#
#   tools/fetch-qt-source.sh CACHE_DIR QT_VERSION
#
# Prints the unpacked source folder as its last line.
set -euo pipefail
cache=$1
qt_version=$2

apt_dir="$cache/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list.d/system.list"
fi
apt_options=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" -qq update

src="$cache/src"
rm -rf "$src"
mkdir -p "$src"
(cd "$src" && apt-get "${apt_options[@]}" -qq source qt6-base >/dev/null)
qtbase_src=$(find "$src" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n1)
if [ -z "$qtbase_src" ]; then
    echo "fetch-qt-source.sh: Debian's sources are not Qt $qt_version" >&2
    exit 1
fi
echo "$qtbase_src"
