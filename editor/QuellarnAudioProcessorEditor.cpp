#include "QuellarnAudioProcessorEditor.h"

#include "QuellarnAudioProcessor.h"

QuellarnAudioProcessorEditor::QuellarnAudioProcessorEditor (QuellarnAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
{
    setSize (1000, 600);
}

QuellarnAudioProcessorEditor::~QuellarnAudioProcessorEditor() = default;

void QuellarnAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff383838));
}
