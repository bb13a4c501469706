# The Windows x64 build, cross-compiled with mingw-w64 (cmake/mingw-w64-x86_64.cmake).
# Debian's JUCE leaves out its bundled zlib, libpng and libjpeg (and FLAC and Ogg Vorbis,
# which the plug-in never reads), so the mingw builds of the first three are linked here;
# JUCE's WebView2 and the Windows version are pinned for mingw.

# The cross compiler does not search /usr/include, so the fst headers alone are copied
# into the build tree rather than exposing the host's whole include folder.
find_path (QUELLARN_FST_INCLUDE_DIR pluginterfaces/fst/aeffect.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set (QUELLARN_FST_COPY ${CMAKE_BINARY_DIR}/fst-include)
file (COPY ${QUELLARN_FST_INCLUDE_DIR}/pluginterfaces/fst DESTINATION ${QUELLARN_FST_COPY}/pluginterfaces)

set (ZLIB_USE_STATIC_LIBS ON)
find_package (ZLIB REQUIRED)
find_package (PNG REQUIRED)
find_package (JPEG REQUIRED)

target_include_directories (Quellarn SYSTEM PRIVATE ${QUELLARN_FST_COPY} ${CMAKE_CURRENT_SOURCE_DIR}/platform/mingw)
target_compile_definitions (Quellarn PUBLIC
    JUCE_USE_WIN_WEBVIEW2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    _WIN32_WINNT=0x0601)
target_link_libraries (Quellarn PRIVATE PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# A shipped DLL needs no symbol table or the static runtime's debug sections.
target_link_options (Quellarn_VST PRIVATE $<$<CONFIG:Release>:-s>)

# The host-level tests, built for Windows and run under Wine by tools/windows/test.sh,
# beside the DLL so that it loads by its bare name. googletest is built from Debian's
# sources, as there is no mingw package of it.
option (QUELLARN_BUILD_WINDOWS_HOST_TESTS "Build the host-level tests as a Windows program" ON)

if (QUELLARN_BUILD_WINDOWS_HOST_TESTS)
    set (gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set (INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory (/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

    # Not the X display tests, nor the allocation count, which replaces the allocator.
    set (windows_host_tests HostTest HostSurfaceTest ChunkHostTest RenderHostTest RenderSceneTest WindowsHostTest)
    list (TRANSFORM windows_host_tests PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/tests/host/)
    list (TRANSFORM windows_host_tests APPEND .cpp)
    add_executable (QuellarnHostTests
        ${CMAKE_CURRENT_SOURCE_DIR}/tests/host/VstHost.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/tests/host/RenderScene.cpp
        ${windows_host_tests})
    target_include_directories (QuellarnHostTests SYSTEM PRIVATE ${QUELLARN_FST_COPY})
    target_include_directories (QuellarnHostTests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform)
    target_compile_definitions (QuellarnHostTests PRIVATE QUELLARN_PLUGIN_PATH="$<TARGET_FILE_NAME:Quellarn_VST>")
    target_link_libraries (QuellarnHostTests PRIVATE gtest gtest_main quellarn_warnings)
    set_target_properties (QuellarnHostTests PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:Quellarn_VST>)
    add_dependencies (QuellarnHostTests Quellarn_VST)
endif()
