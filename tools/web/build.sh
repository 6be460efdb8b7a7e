#!/usr/bin/env bash
# Builds Quindel-Versuch for the browser (Qt for WebAssembly) on this Debian
# machine and writes the site into build-web/dist/: the page, the program,
# Qt's loader, the web app manifest and icons, the service worker that keeps
# the site for offline use, the licence texts, and beside each file that the
# browser fetches its gzip and brotli copies for a server that sends them
# (tools/web/serve.sh does). Any static web server serves the folder.
#
# Installs what is missing and builds Qt for WebAssembly on its first run
# (tools/web/build-qt.sh keeps it in a cache outside the repository).
# QUINDEL_WEB_BUILD_DIR names the build folder (build-web).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${QUINDEL_WEB_BUILD_DIR:-build-web}

tools/web/install-deps.sh
qt=$(tools/web/build-qt.sh | tail -n1)
# shellcheck source=emsdk-env.sh
. tools/web/emsdk-env.sh

QUINDEL_QT=$qt cmake --preset web -B "$build"
cmake --build "$build" -j"$(nproc)"

dist="$build/dist"
rm -rf "$dist"
cmake --install "$build" --prefix "$root/$dist" >/dev/null

# The service worker keeps every file of the site; its cache is named for
# their contents, so a changed site replaces the kept one whole.
files=$(cd "$dist" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$dist" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$( (echo "./"; echo "$files") | sed 's/.*/"&"/' | paste -sd, -)
sed -i -e "s|@VERSION@|$version|" -e "s|/\* @FILES@ \*/|$list|" "$dist/sw.js"

# Compressed copies of what compresses.
find "$dist" -type f \( -name '*.wasm' -o -name '*.js' -o -name '*.html' -o -name '*.svg' \
    -o -name '*.webmanifest' -o -name '*.txt' \) | while read -r f; do
    gzip -9 -n -k -f "$f"
    brotli -q 11 -k -f "$f"
done

transfer=$(stat -c %s "$dist/quindel.wasm.gz" "$dist/quindel.js.gz" "$dist/qtloader.js.gz" \
    "$dist/index.html.gz" "$dist/page.js.gz" | awk '{ s += $1 } END { print s }')
echo "The site is in $dist (version $version): $transfer bytes to start it, gzip."
