#!/usr/bin/env bash
# Serves the browser build's site on this machine: http://127.0.0.1:PORT/
# (default 8080). Any static web server serves build-web/dist/ as well; this
# one also sends the precompressed copies.
#
#   tools/web/serve.sh [PORT] [FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
port=${1:-8080}
folder=${2:-$here/../../build-web/dist}
exec python3 "$here/serve.py" "$folder" "$port"
