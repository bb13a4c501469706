#include "QuellarnAudioProcessor.h"

// Placeholder: the host state chunk lands with its own work.
void QuellarnAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void QuellarnAudioProcessor::setStateInformation (const void*, int) {}
