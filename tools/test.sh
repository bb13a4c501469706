#!/usr/bin/env bash
# Runs every test: the Release build, the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the hostile-conditions tests (Ardour end to end, a
# ThreadSanitizer stress test, time-bounded fuzzers), then the Windows DLL's host tests
# under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The save dialog needs a display; it skips itself without one.
HOME="$PWD/build/test-home" xvfb-run -a build/tests/QuellarnTests --gtest_filter='PresetSaveDialogTest.*'

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLARN_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# These install what they need themselves: Ardour and clang, the cross compiler and Wine.
bash tools/hostile/run.sh

bash tools/windows/test.sh
