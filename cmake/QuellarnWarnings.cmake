# The project's warnings: JUCE's recommended set plus our own.
add_library (quellarn_warnings INTERFACE)
target_link_libraries (quellarn_warnings INTERFACE juce::juce_recommended_warning_flags)
target_compile_options (quellarn_warnings INTERFACE -Wno-missing-field-initializers)
