#pragma once

#include "LiveDrawing.h"
#include "PanelBase.h"

#include <array>
#include <atomic>
#include <initializer_list>

/** The panel of one LFO: its A side on the left, its B side on the right, the morph
    between them in the middle, and a bar under the morph that shows the LFO's current
    output, repainted on every tick.

    A side has a wave knob and the wave's name, a free-rate and a synced-rate knob in one
    place of which the side's sync toggle shows one (each with the label under it), a
    retrigger toggle and a large name label. */
class LfoPanel  : public QuellarnPanel,
                  public juce::Slider::Listener,
                  public juce::Button::Listener
{
public:
    void paint (juce::Graphics&) override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

protected:
    enum class Side { a, b, middle };

    /** The panel's children, each of a side or of the middle. */
    enum class Role
    {
        waveKnob, waveLabel, rateKnob, rateCaption, syncedRateKnob, syncedRateLabel,
        retriggerToggle, retriggerCaption, syncToggle, syncCaption, nameLabel,
        morphKnob, morphCaption, morphModKnob, morphModCaption
    };

    struct Child
    {
        Role role;
        Side side;
    };

    struct Description
    {
        const char* panelName;
        const char* title;
        /** "1" or "2": the LFO's number in its widgets' component names. */
        const char* lfoNumber;
        /** The first of a side's five parameters: wave, sync, rate, synced rate, retrigger. */
        int sideAFirstIndex, sideBFirstIndex;
        int morphIndex;
        /** The morph-mod knob's parameter; -1 for a panel without one. */
        int morphModIndex;
        /** Where the morph knob and its caption sit: their left edge, as a fraction of the width. */
        float morphLeft;
        /** The output the bar shows. */
        std::atomic<float> QuellarnAudioProcessor::* output;
    };

    /** Builds the group frame, then the children created before the morph knob, then the
        run both panels share (the morph knob and its caption, both sides' toggles and name
        labels, the B wave knob and label), then the children created after it. */
    LfoPanel (const Description&, std::initializer_list<Child> createdBeforeMorph,
              std::initializer_list<Child> createdAfterBWave);

private:
    static constexpr int numRoles = (int) Role::morphModCaption + 1;

    void addChild (Child);
    void bindSide (Side);
    void showSyncedRate (Side, bool synced);
    juce::Component*& widget (Role, Side) noexcept;
    template <typename WidgetType> WidgetType& get (Role, Side) noexcept;

    void pollTick() override;

    /** The output bar for an output value; barBand: every pixel a bar of -1..1 takes. */
    juce::Rectangle<int> barFor (float output) const noexcept;
    juce::Rectangle<int> barBand() const noexcept;

    const Description description;
    LiveDrawing shownBar;
    PanelFont nameFont { 20.0f };
    std::array<std::array<juce::Component*, numRoles>, 3> widgets {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPanel)
};
