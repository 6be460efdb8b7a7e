#!/usr/bin/env bash
# Installs the Debian packages needed to build, run, test and package
# Quindel-Versuch, only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libxcb1-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libgtest-dev libbenchmark-dev
    fonts-liberation2 librsvg2-bin
    xvfb xauth openbox dbus x11-utils
    desktop-file-utils appstream file
    lintian man-db groff-base dpkg-dev
    xdotool wmctrl
    python3 poppler-utils
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
