#pragma once
// Placeholder until the preset library lands.
#include <juce_core/juce_core.h>
class PresetList
{
public:
    int platformCode = -1;
    juce::String baseFolder;
    juce::File getPresetFile (int) const { return {}; }
};
