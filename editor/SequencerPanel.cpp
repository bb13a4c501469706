/*
 * Lays out a 16-step sequencer's controls as fractions of the panel and binds them to consecutive
 * parameters counted from rateIndex. Edits go out through the listener callbacks. The step marker
 * goes the other way: pollTick reads the engine's current step and requests a repaint, and paint
 * draws the marker and reports to shownMarker what it drew.
 */
#include "SequencerPanel.h"

#include "QuellarnAudioProcessor.h"

#include <vector>

namespace
{
    constexpr int sequencerPanelWidth = 500, sequencerPanelHeight = 200;

    // Constants, not 0.05 * (k + 1): the products in float would round some columns
    // one pixel off at some widths.
    constexpr float stepLeft[SequencerPanel::numSteps] { 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f,
                                                         0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f };
    constexpr float stepWidth = 0.04f, stepTop = 0.1f;
    constexpr float rightColumn = 0.87f, rightColumnWidth = 0.1f;

    /** The rates a sequencer offers are the synced rates from 1/4 to 1/32. */
    constexpr int firstSequencerRate = (int) SyncedRate::Quarter, lastSequencerRate = (int) SyncedRate::ThirtySecond;

    // Item 0 is firstSequencerRate, so an item's index is the rate's number less that of the first
    // rate.
    juce::StringArray rateItems()
    {
        juce::StringArray items;

        for (int rate = firstSequencerRate; rate <= lastSequencerRate; ++rate)
            items.add (syncedRateTexts[rate]);

        return items;
    }

    // An item's index is one less than the length it stands for.
    juce::StringArray lengthItems()
    {
        juce::StringArray items;

        for (int length = 1; length <= SequencerPanel::numSteps; ++length)
            items.add (juce::String (length));

        return items;
    }
}

SequencerPanel::SequencerPanel (const Description& d)
    : QuellarnPanel (d.panelName, sequencerPanelWidth, sequencerPanelHeight, 16.0f, 50),
      description (d)
{
    addGroupFrame (d.title);

    // Shared by the caption and the toggle, so that the text and the button coincide.
    const juce::Rectangle<float> randomPlace { rightColumn, 0.8f, rightColumnWidth, 0.1f };
    addCaptionLabel ("random label", "Rnd", randomPlace, QuellarnPalette::clearAccent);
    auto& rateBox = addComboBox ("rate box", { rightColumn, 0.2f, rightColumnWidth, 0.1f }, rateItems(), *this);
    auto& lengthBox = addComboBox ("length box", { rightColumn, 0.5f, rightColumnWidth, 0.1f }, lengthItems(), *this);
    auto& randomButton = addToggleButton ("random button", randomPlace, *this, QuellarnPalette::accent);

    // Creation and binding are separate passes: the boxes are created before the steps, but the
    // steps are bound first.
    std::vector<juce::Slider*> stepSliders;
    std::vector<juce::Label*> stepLabels;

    for (int k = 0; k < numSteps; ++k)
    {
        const auto name = "step " + juce::String (k);
        stepSliders.push_back (&addStepSlider (name, { stepLeft[k], stepTop, stepWidth, d.stepHeight },
                                               *this, d.stepPositions));

        if (d.showsStepTexts)
            stepLabels.push_back (&addCaptionLabel (name + " text", "FX", { stepLeft[k], 0.85f, stepWidth, 0.1f },
                                                    std::nullopt));
    }

    // A tick reads the steps, the boxes, the toggle, then the step texts.
    const auto firstStep = d.rateIndex + 3;

    // With rateIndex 10, the length is 11, the random toggle 12 and the steps 13 to 28.
    for (int k = 0; k < numSteps; ++k)
        bindSlider (*stepSliders[(size_t) k], firstStep + k, DoubleClickReturns::zero);

    bindComboBox (rateBox, d.rateIndex);
    bindComboBox (lengthBox, d.rateIndex + 1);
    bindToggle (randomButton, d.rateIndex + 2, ToggleShows::whenNonZero);

    // Does nothing when the description asks for no step texts, as the list is then empty.
    for (size_t k = 0; k < stepLabels.size(); ++k)
        bindValueText (*stepLabels[k], firstStep + (int) k);

    finishConstruction();
}

void SequencerPanel::comboBoxChanged (juce::ComboBox* box)
{
    sendComboBoxChoice (box);
}

void SequencerPanel::buttonClicked (juce::Button* button)
{
    sendButtonState (button);
}

void SequencerPanel::sliderValueChanged (juce::Slider* slider)
{
    sendSliderValue (slider);
}

void SequencerPanel::pollTick()
{
    // Only the marker's pixels, and only when the step moved.
    const auto step = (processor->*description.sequencer).getCurrentStep();
    repaint (shownMarker.areaToRepaint (markerFor (step), markerBand()));
}

juce::Rectangle<int> SequencerPanel::markerFor (int step) const noexcept
{
    // Keeps a step outside the table, such as -1 or 16, from indexing stepLeft.
    if (! juce::isPositiveAndBelow (step, numSteps))
        return {};

    return boundsOf ({ stepLeft[step], description.markerTop, stepWidth, 0.03f });
}

// The first and last markers are enough, because all share one top and height and run from left to
// right.
juce::Rectangle<int> SequencerPanel::markerBand() const noexcept
{
    return markerFor (0).getUnion (markerFor (numSteps - 1));
}

void SequencerPanel::paint (juce::Graphics& g)
{
    g.setColour (QuellarnPalette::stepColumn);

    // Every fourth column is solid, so the beats stand out.
    for (int k = 0; k < numSteps; ++k)
    {
        // Uses the same fractions as the step sliders, which keeps each column aligned with its
        // slider.
        const auto column = boundsOf ({ stepLeft[k], stepTop, stepWidth, description.stepHeight });

        if (k % 4 == 0)
            g.fillRect (column);
        else
            g.drawRect (column, 3);
    }

    // Read afresh, since the step may have moved after the tick that requested this repaint;
    // shownMarker must be told the marker drawn here.
    const auto marker = markerFor ((processor->*description.sequencer).getCurrentStep());

    g.setColour (QuellarnPalette::accent);
    g.fillRect (marker);
    shownMarker.painted (*this, g, marker, markerBand());
}
