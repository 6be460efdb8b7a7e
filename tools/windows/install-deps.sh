#!/usr/bin/env bash
# Installs what the Windows build and its tests need beyond the Linux build's
# packages, only what is missing.
set -euo pipefail
exec "$(dirname "$0")/../install-deps.sh" \
    g++-mingw-w64-x86-64-posix ninja-build xz-utils qt6-translations-l10n googletest \
    librsvg2-bin icoutils nsis zip unzip \
    wixl msitools osslsigncode openssl \
    wine64 imagemagick
