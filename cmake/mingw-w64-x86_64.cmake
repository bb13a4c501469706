# Cross-builds the Windows x64 plug-in with Debian's mingw-w64. The posix-threads
# variant is the one whose libstdc++ has std::mutex and std::condition_variable.
set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (QUELLARN_MINGW_TRIPLE x86_64-w64-mingw32)
set (CMAKE_C_COMPILER ${QUELLARN_MINGW_TRIPLE}-gcc-posix)
set (CMAKE_CXX_COMPILER ${QUELLARN_MINGW_TRIPLE}-g++-posix)
set (CMAKE_RC_COMPILER ${QUELLARN_MINGW_TRIPLE}-windres)

# Libraries built for mingw by tools/windows/build-deps.sh land in this prefix.
set (QUELLARN_MINGW_PREFIX "" CACHE PATH "Prefix holding the static libpng and libjpeg built for mingw")
list (APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUELLARN_MINGW_PREFIX)

set (CMAKE_FIND_ROOT_PATH /usr/${QUELLARN_MINGW_TRIPLE} ${QUELLARN_MINGW_PREFIX})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# JUCE's package is host-side CMake scripts and sources (with the host's juceaide),
# found outside the roots in the build machine's multiarch folder.
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
list (APPEND CMAKE_PREFIX_PATH /usr/lib/x86_64-linux-gnu/cmake)

# Nothing beyond Windows' own DLLs at run time.
set (CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
