#!/usr/bin/env bash
# Installs, from Debian's archive, every package the build and the tests need, or, when
# given package names, those instead (tools/windows/install-packages.sh does so).
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    juce-modules-source fst-dev
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libxext-dev libasound2-dev libgl-dev zlib1g-dev libpng-dev libjpeg-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth
)

if [ $# -gt 0 ]; then
    packages=("$@")
fi

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
