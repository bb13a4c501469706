/*
 * The base panel's 50 ms poll timer drives pollTick(), which copies the processor's last-changed
 * parameter into two unbound labels.
 */
#include "ParameterDisplayComponent.h"

#include "QuellarnAudioProcessor.h"

using namespace QuellarnPalette;

// At double the design height, 160 pixels, each label is 80 pixels high and its text 48.
ParameterDisplayComponent::ParameterDisplayComponent()
    : QuellarnPanel ("Param Display Comp", 200, 80, 24.0f, 50),
      nameLabel (addCaptionLabel ("param name", {}, { 0.0f, 0.0f, 1.0f, 0.5f }, displayOutline)),
      valueLabel (addCaptionLabel ("param value", {}, { 0.0f, 0.5f, 1.0f, 0.5f }, displayOutline))
{
    for (auto* label : { &nameLabel, &valueLabel })
    {
        // Captions come with accent-coloured text, which would vanish on this accent fill without
        // the dark text colour.
        label->setColour (juce::Label::backgroundColourId, accent);
        label->setColour (juce::Label::textColourId, dark);
    }

    finishConstruction();
}

ParameterDisplayComponent::~ParameterDisplayComponent() = default;

void ParameterDisplayComponent::pollTick()
{
    // One read for both: a learned controller may replace the pair between two reads.
    const auto last = processor->getLastParameter();
    // A label ignores text equal to its own, so idle ticks repaint nothing.
    nameLabel.setText (last.name, juce::dontSendNotification);
    valueLabel.setText (last.text, juce::dontSendNotification);
}
