#include "QuellarnAudioProcessor.h"

// Placeholder: the preset library lands with its own work.
void QuellarnAudioProcessor::openPresetList() {}
bool QuellarnAudioProcessor::loadPreset (const juce::File&) { return false; }
void QuellarnAudioProcessor::showPresetFolder() {}
juce::String QuellarnAudioProcessor::getCurrentPresetName() const { return currentPresetName; }
juce::StringArray QuellarnAudioProcessor::getPresetNames() const { return presetNames; }
