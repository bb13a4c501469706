#include "QuellarnAudioProcessor.h"

// Placeholder: the per-sample chain lands with the block processing.
void QuellarnAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}
