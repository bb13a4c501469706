#pragma once

#include "PanelBase.h"

/** Shows the name and value text of the parameter last changed through the editor or a
    learned MIDI controller, as two stacked accent blocks. */
class ParameterDisplayComponent  : public QuellarnPanel
{
public:
    ParameterDisplayComponent();
    ~ParameterDisplayComponent() override;

private:
    void pollTick() override;

    juce::Label& nameLabel;
    juce::Label& valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterDisplayComponent)
};
