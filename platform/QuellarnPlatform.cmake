# The VST 2.4 surface: our entry and dispatcher stand between the host and JUCE's wrapper.
# They go into the plug-in target itself; in the shared-code library nothing would
# reference them and the linker would drop them.

get_target_property (quellarn_vst2_client_sources juce::juce_audio_plugin_client_VST INTERFACE_SOURCES)
list (FILTER quellarn_vst2_client_sources INCLUDE REGEX "/juce_audio_plugin_client_VST2\\.cpp$")

if (NOT quellarn_vst2_client_sources)
    message (FATAL_ERROR "JUCE's VST2 client source was not found; the VST surface cannot be wired in.")
endif()

# Renamed in JUCE's VST2 client source alone: a definition for the whole target would
# rename our own entry too. Both names are defined in platform/VstSurface.cpp.
set_property (SOURCE ${quellarn_vst2_client_sources} TARGET_DIRECTORY Quellarn_VST APPEND PROPERTY
    COMPILE_DEFINITIONS VSTPluginMain=juceVSTPluginMain createPluginFilter=quellarnCreateVstProcessor)

target_sources (Quellarn_VST PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VstSurface.cpp)

# The X atoms JUCE needs but does not create; X11Atoms.h gives other systems a no-op.
if (CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_sources (Quellarn_VST PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X11Atoms.cpp)
    target_link_libraries (Quellarn_VST PRIVATE ${CMAKE_DL_LIBS})
endif()

# Hidden visibility is not enough: JUCE forces default visibility on its entry and on
# main, and standard-library symbols escape. On Windows, where only dllexport exports,
# JUCE's renamed entry is declared dllexport, which no .def file can take back: there
# the attribute is made the harmless "used" in JUCE's client source alone (mingw spells
# __declspec (x) as __attribute__ ((x))).
if (WIN32)
    set_property (SOURCE ${quellarn_vst2_client_sources} TARGET_DIRECTORY Quellarn_VST APPEND PROPERTY
        COMPILE_DEFINITIONS dllexport=used)
elseif (CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options (Quellarn_VST PRIVATE "LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/exports.map")
    set_property (TARGET Quellarn_VST APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/exports.map)
endif()
