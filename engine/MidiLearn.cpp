#include "QuellarnAudioProcessor.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// Placeholder: MIDI learn and the last-touched display land with their own work.
void QuellarnAudioProcessor::setParameterFromEditor (int index, float newValue, bool)
{
    if (juce::isPositiveAndBelow (index, numParameters))
    {
        beginParameterChangeGesture (index);
        setParameterNotifyingHost (index, newValue);
        endParameterChangeGesture (index);
    }
}

void QuellarnAudioProcessor::handleMidiMessage (const juce::MidiMessage&) {}
void QuellarnAudioProcessor::setTouchOscMidiMapping() {}
juce::String QuellarnAudioProcessor::getLastParameterName() const  { return lastParameterName; }
juce::String QuellarnAudioProcessor::getLastParameterText() const  { return lastParameterText; }

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
