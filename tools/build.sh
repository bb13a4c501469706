#!/usr/bin/env bash
# Installs what the build needs, builds Quellarn.so and installs it into ~/.vst.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

mkdir -p "$HOME/.vst"
cp build/Quellarn.so "$HOME/.vst/Quellarn.so"
echo "Installed $HOME/.vst/Quellarn.so"
