#!/usr/bin/env bash
# Installs, from Debian's archive, what the Windows build and its Wine test need: the
# mingw-w64 cross compiler (posix threads), zlib for mingw, googletest's sources, the
# tools that unpack and build Debian's libpng and libjpeg-turbo sources, Wine and a
# virtual display.
set -euo pipefail
cd "$(dirname "$0")/../.."

exec bash tools/install-deps.sh \
    cmake make dpkg-dev googletest \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 \
    libz-mingw-w64-dev \
    wine wine64 \
    xvfb xauth
