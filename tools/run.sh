#!/usr/bin/env bash
# Installs what is missing, builds a release of Quindel-Versuch and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset release
cmake --build build-release -j"$(nproc)"
exec build-release/app/quindel "$@"
