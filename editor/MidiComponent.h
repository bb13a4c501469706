#pragma once

#include "PanelBase.h"

/** The MIDI-learn strip: LEARN and UNLEARN switch learning and unlearning on and off,
    CLEAR asks the engine to forget every learned controller and stays lit until it has,
    and TouchOsc applies the fixed TouchOsc controller map at once. */
class MidiComponent  : public QuellarnPanel,
                       public juce::Button::Listener
{
public:
    MidiComponent();
    ~MidiComponent() override;

    /** The dark fill under the strip. */
    void paint (juce::Graphics&) override;

    void buttonClicked (juce::Button*) override;

private:
    void pollTick() override;

    juce::Label& clearLabel;
    juce::Label& unlearnLabel;
    juce::Label& learnLabel;
    juce::TextButton& learnButton;
    juce::TextButton& unlearnButton;
    juce::TextButton& clearButton;
    juce::Label& touchOscLabel;
    juce::TextButton& touchOscButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiComponent)
};
