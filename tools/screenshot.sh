#!/usr/bin/env bash
# Saves a picture of the editor as the build folder's editor-screenshot.png (or OUTPUT),
# opened through the VST 2.4 interface under Xvfb. Usage: tools/screenshot.sh [BUILD] [OUTPUT] [WIDTH HEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
output="${2:-$build/editor-screenshot.png}"
shift $(( $# > 2 ? 2 : $# ))

cmake --build "$build" -j8 --target QuellarnEditorScreenshot
xvfb-run -a -s "-screen 0 2100x1300x24" "$build/tools/QuellarnEditorScreenshot" "$build/Quellarn.so" "$output" "$@"
