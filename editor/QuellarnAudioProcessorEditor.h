#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>

class QuellarnAudioProcessor;

/** The plug-in's window. Placeholder until the editor lands. */
class QuellarnAudioProcessorEditor  : public juce::AudioProcessorEditor
{
public:
    explicit QuellarnAudioProcessorEditor (QuellarnAudioProcessor&);
    ~QuellarnAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
};
