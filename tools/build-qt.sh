#!/usr/bin/env bash
# Builds Qt's base module from Debian's own sources for another platform,
# once, into a cache folder outside the repository; Debian's host Qt of the
# same version supplies moc, rcc, uic and lrelease. tools/windows/build-qt.sh
# and tools/web/build-qt.sh say which platform and which options.
#
#   tools/build-qt.sh WHAT VERSION CACHE PREFIX STAMP [CMAKE_OPTION ...]
#
# WHAT names the build in messages; Debian's source must be Qt VERSION (that
# of the host Qt). It is fetched into CACHE and Qt installed into PREFIX.
# STAMP describes the version and the options: a run
# whose stamp matches the one beside the installed Qt does nothing, a changed
# stamp builds afresh. Prints PREFIX as its last line.
set -euo pipefail
what=$1 qt_version=$2 cache=$3 prefix=$4 stamp_text=$5
shift 5

stamp="$prefix/quindel-stamp.txt"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
    echo "$what is up to date in $prefix" >&2
    echo "$prefix"
    exit 0
fi

# Debian's source package, fetched through a private deb-src list made from
# the system's own sources; the system's apt configuration stays untouched.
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
    echo "build-qt.sh: Debian's sources are not Qt $qt_version" >&2
    exit 1
fi

build="$cache/build"
rm -rf "$build" "$prefix"
cmake -S "$qtbase_src" -B "$build/qtbase" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "$@"
cmake --build "$build/qtbase" -j"$(nproc)"
cmake --install "$build/qtbase"

echo "$stamp_text" >"$stamp"
rm -rf "$build" "$src" "$apt_dir"
echo "$prefix"
