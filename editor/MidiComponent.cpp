/*
 * Turns clicks on four buttons into work for the processor. LEARN, UNLEARN and CLEAR only store
 * flags there, while TouchOsc calls its mapping directly. The base's timer drives pollTick, the
 * one place where state flows back to a button.
 */
#include "MidiComponent.h"

#include "QuellarnAudioProcessor.h"

using namespace QuellarnPalette;

// Each button lies inside its caption's rectangle, so the label has to be created first: later
// children lie on top and get the click.
MidiComponent::MidiComponent()
    : QuellarnPanel ({}, 550, 50, 14.0f, 50),
      clearLabel (addCaptionLabel ("Clear Label", "CLEAR", { 0.55f, 0.1f, 0.15f, 0.8f }, clearCoral)),
      unlearnLabel (addCaptionLabel ("Unlearn Label", "UNLEARN", { 0.3f, 0.1f, 0.15f, 0.8f }, clearCoral)),
      learnLabel (addCaptionLabel ("Learn label", "LEARN", { 0.05f, 0.1f, 0.15f, 0.8f }, clearCoral)),
      learnButton (addToggleButton ("Learn button", { 0.05f, 0.3f, 0.15f, 0.4f }, *this, translucentOn)),
      unlearnButton (addToggleButton ("Unlearn Button", { 0.3f, 0.3f, 0.15f, 0.4f }, *this, translucentOn)),
      clearButton (addToggleButton ("Clear Button", { 0.55f, 0.3f, 0.15f, 0.4f }, *this, translucentOn)),
      touchOscLabel (addCaptionLabel ("TouchOsc Label", "TouchOsc", { 0.8f, 0.1f, 0.15f, 0.8f }, clearCoral)),
      touchOscButton (addMomentaryButton ("TouchOsc Button", { 0.8f, 0.3f, 0.15f, 0.4f }, *this, translucentOn))
{
    finishConstruction();
}

MidiComponent::~MidiComponent() = default;

void MidiComponent::paint (juce::Graphics& g)
{
    g.fillAll (dark);
}

void MidiComponent::buttonClicked (juce::Button* button)
{
    // LEARN and UNLEARN are never read back: the engine's switches follow the buttons.
    if (button == &learnButton)
        processor->midiLearnActive.store (learnButton.getToggleState());
    else if (button == &unlearnButton)
        processor->midiUnlearnActive.store (unlearnButton.getToggleState());
    else if (button == &clearButton)
        processor->clearMidiMapRequested.store (true);
    else if (button == &touchOscButton)
        processor->setTouchOscMidiMapping();
}

// Set without notification: a notified change to off would reach buttonClicked, which stores true
// whatever the button's state, and the request would start again.
void MidiComponent::pollTick()
{
    // CLEAR shows the pending request; the block that serves it darkens the button.
    clearButton.setToggleState (processor->clearMidiMapRequested.load(), juce::dontSendNotification);
}
