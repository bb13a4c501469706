#!/usr/bin/env bash
# The whole Windows job: builds Quellarn.dll and checks its exports (build.sh), renders
# the reference scene with the Linux build, then runs the Windows host-level tests under
# Wine in a fresh prefix: headless first, then the editor under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-windows
jobs="${JOBS:-$(nproc)}"

bash tools/windows/build.sh

# The Linux rendering of the same scene, for the sample-for-sample comparison.
if [ ! -f build/CMakeCache.txt ]; then
    bash tools/install-deps.sh
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
fi
cmake --build build -j"$jobs" --target QuellarnRender
build/tests/host/QuellarnRender build/Quellarn.so "$build/linux-render.raw"

export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export QUELLARN_LINUX_RENDER="$PWD/$build/linux-render.raw"
rm -rf "$WINEPREFIX"

# Each run waits for its wineserver to end: a later run would otherwise join a session
# that has, or lacks, a display.
cd "$build"
env -u DISPLAY sh -c 'wine QuellarnHostTests.exe --gtest_filter="-WindowsEditor.*"; status=$?; wineserver -w; exit $status'
xvfb-run -a sh -c 'wine QuellarnHostTests.exe --gtest_filter="WindowsEditor.*"; status=$?; wineserver -w; exit $status'
