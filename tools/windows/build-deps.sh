#!/usr/bin/env bash
# Builds libpng and libjpeg-turbo as static mingw libraries from Debian's own source
# packages into PREFIX (default build-windows/deps). Debian ships them for mingw only
# as sources, and Debian's JUCE leaves its bundled copies out. The sources come through
# a private apt source list derived from the machine's; /etc/apt stays untouched.
# A finished prefix is kept: a second run only checks its stamp.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"

prefix="$(realpath -m "${1:-build-windows/deps}")"
work="$(dirname "$prefix")/deps-work"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
stamp="$prefix/.quellarn-deps"
recipe="$(cat "$0" "$toolchain" | sha256sum | cut -c1-16)"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    exit 0
fi

rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"/apt/{lists/partial,cache/archives/partial,sources.list.d,preferences.d} "$work/src"

# deb-src twins of the machine's Debian sources (one-line and deb822 forms alike).
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*debian.*\)$/deb-src \1/p' "$f"
done > "$work/apt/sources.list"

for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)URIs:[^\n]*debian/ && /(^|\n)Types:[^\n]*deb([ \t\n]|$)/ {
             sub (/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub (/^\n/, ""); print }' "$f"
done > "$work/apt/sources.list.d/debian-src.sources"

apt_options=(
    -o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
    -o Dir::Etc::PreferencesParts="$work/apt/preferences.d"
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o APT::Sandbox::User=root
    -o Debug::NoLocking=true
)

apt-get "${apt_options[@]}" -qq update

# The newest source first; a mirror without the security pool still has the release's.
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
fetch_source()
{
    (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "$1") >> "$work/apt-source.log" 2>&1 \
        || { [ -n "$codename" ] && (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "$1/$codename") >> "$work/apt-source.log" 2>&1; } \
        || { cat "$work/apt-source.log"; exit 1; }
}
fetch_source libpng1.6
fetch_source libjpeg-turbo

png_src="$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)"
jpeg_src="$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)"

build()
{
    local name="$1" src="$2"; shift 2
    cmake -S "$src" -B "$work/build-$name" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" > "$work/$name.log" 2>&1 \
        && cmake --build "$work/build-$name" -j"$(nproc)" >> "$work/$name.log" 2>&1 \
        && cmake --install "$work/build-$name" >> "$work/$name.log" 2>&1 \
        || { tail -n 40 "$work/$name.log"; exit 1; }
}

build libpng "$png_src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
build libjpeg "$jpeg_src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF

# JUCE reads libjpeg's internal header (it defines JPEG_INTERNALS).
cp "$jpeg_src/jpegint.h" "$prefix/include/"

rm -rf "$work"
echo "$recipe" > "$stamp"
