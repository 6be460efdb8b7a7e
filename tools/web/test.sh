#!/usr/bin/env bash
# The browser build's tests: builds the site when needed (tools/web/build.sh),
# then runs tools/web/browser_test.py in Debian's headless Chromium against
# it, served on this machine. Arguments name single tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${QUINDEL_WEB_BUILD_DIR:-build-web}
tools/web/install-deps.sh
[ -f "$build/dist/sw.js" ] || tools/web/build.sh
# Debian's python3, which has python3-websocket.
exec /usr/bin/python3 tools/web/browser_test.py "$build/dist" "$@"
