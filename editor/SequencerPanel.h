#pragma once

#include "LiveDrawing.h"
#include "PanelBase.h"

class StepSequencer;

/** The panel of one of the engine's 16-step sequencers: a step slider over a grey column
    per step, a marker under the step the engine is playing, and at the right the rate box,
    the length box and the "Rnd" toggle that asks the engine for a random fill. */
class SequencerPanel  : public QuellarnPanel,
                        public juce::ComboBox::Listener,
                        public juce::Button::Listener,
                        public juce::Slider::Listener
{
public:
    void paint (juce::Graphics&) override;

    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    static constexpr int numSteps = 16;

protected:
    struct Description
    {
        const char* panelName;
        const char* title;
        /** The sequencer's first parameter, its rate; length, random and the 16 steps follow. */
        int rateIndex;
        /** Whole positions 0..n of a step slider, or 0 for a continuous 0..1 step. */
        int stepPositions;
        /** Height of the step sliders and columns, as a fraction of the panel's height. */
        float stepHeight;
        /** Whether each step shows its value text under it. */
        bool showsStepTexts;
        /** Top of the step marker, as a fraction of the panel's height. */
        float markerTop;
        /** The sequencer whose current step the marker shows. */
        StepSequencer QuellarnAudioProcessor::* sequencer;
    };

    explicit SequencerPanel (const Description&);

private:
    void pollTick() override;

    /** The marker under a step; empty for a step outside 0..15. markerBand: every
        marker's pixels. */
    juce::Rectangle<int> markerFor (int step) const noexcept;
    juce::Rectangle<int> markerBand() const noexcept;

    const Description description;
    LiveDrawing shownMarker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerPanel)
};
