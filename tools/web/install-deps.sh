#!/usr/bin/env bash
# Installs what the browser build and its tests need beyond the Linux build's
# packages, only what is missing: Debian's emscripten, Chromium for the tests
# in a real browser (driven through the DevTools protocol with
# python3-websocket), and the fonts the page embeds.
set -euo pipefail
exec "$(dirname "$0")/../install-deps.sh" \
    emscripten binaryen ninja-build xz-utils chromium python3-websocket \
    fonts-liberation2 librsvg2-bin brotli
