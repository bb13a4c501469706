#!/usr/bin/env bash
# Cross-builds the Windows x64 plug-in, build-windows/Quellarn.dll, with its host-level
# tests and render tool as Windows programs, then checks that the DLL is PE32+, exports
# VSTPluginMain alone and needs no DLL of the mingw runtime.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-windows
jobs="${JOBS:-$(nproc)}"

bash tools/windows/install-packages.sh
bash tools/windows/build-deps.sh "$build/deps"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DQUELLARN_MINGW_PREFIX="$PWD/$build/deps" \
    -DQUELLARN_BUILD_TESTS=OFF > "$build/configure.log" || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$jobs"

dll="$build/Quellarn.dll"
headers="$(x86_64-w64-mingw32-objdump -p "$dll")"

fail() { echo "$dll: $*" >&2; exit 1; }

grep -q '^Magic[[:space:]]\+020b' <<< "$headers" || fail "not PE32+"

exports="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<< "$headers" | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p')"
[ "$exports" = "VSTPluginMain" ] || fail "exports $(tr '\n' ' ' <<< "$exports")instead of VSTPluginMain alone"

imports="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$headers")"
if grep -i -E '^(lib.*|zlib1)\.dll$' <<< "$imports"; then
    fail "needs the mingw runtime DLLs above"
fi

echo "$dll: PE32+, exports VSTPluginMain alone, imports only $(tr '\n' ' ' <<< "$imports")"
