#!/usr/bin/env bash
# Installs what only the hostile-conditions tests need: Ardour (a real VST host that runs
# headless), clang with libFuzzer and the sanitizer runtimes, and the tools the Ardour
# check uses to read rendered files. Kept apart from the main list because Ardour is large
# and nothing else needs it.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash tools/install-deps.sh ardour clang libclang-rt-14-dev llvm python3
