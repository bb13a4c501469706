#!/usr/bin/env bash
# Installs what only the hostile-conditions tests need: Ardour (a real VST host that runs
# headless), clang with libFuzzer and the sanitizer runtimes, and the tools the Ardour
# check uses to read rendered files. Kept apart from tools/install-deps.sh because Ardour
# is large and nothing else needs it.
set -euo pipefail

packages=(
    ardour
    clang libclang-rt-14-dev llvm
    python3
)

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
