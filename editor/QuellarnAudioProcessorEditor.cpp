#include "QuellarnAudioProcessorEditor.h"

#include "QuellarnAudioProcessor.h"

#include <cmath>

namespace
{
    const juce::Rectangle<float> resizerFractions { 0.97f, 0.96f, 0.03f, 0.04f };

    // A stored size beyond this is no window any screen shows (it comes only from an
    // edited settings file); building one would only cost memory.
    constexpr float largestOpeningSide = 16384.0f;

    /** The stored size truncated to pixels, unless it is no usable window size (not a
        number, below one pixel or beyond any screen): then the first-time size. */
    juce::Point<int> openingSize (float storedWidth, float storedHeight) noexcept
    {
        const auto usable = [] (float side) { return std::isfinite (side) && side >= 1.0f && side <= largestOpeningSide; };

        if (! usable (storedWidth) || ! usable (storedHeight))
            return { 1000, 600 };

        return { (int) storedWidth, (int) storedHeight };
    }
}

QuellarnAudioProcessorEditor::QuellarnAudioProcessorEditor (QuellarnAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      processor (&owner)
{
    look.setColour (juce::ComboBox::backgroundColourId, QuellarnPalette::dark);
    setLookAndFeel (&look);
    addMouseListener (&clickFocus, true);

    addAndMakeVisible (backgroundComponent);
    backgroundComponent.setBounds (getLocalBounds());

    resizer = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*resizer);

    constrainer.setSizeLimits (762, 459, 2000, 1200);
    constrainer.setFixedAspectRatio ((double) 1.66f);

    // Not through the constrainer: the window opens at exactly the size it closed at.
    const auto size = openingSize (processor->lastEditorWidth, processor->lastEditorHeight);
    setSize (size.x, size.y);

    for (auto& [panel, fractions] : layout())
    {
        if (panel == &backgroundComponent)
            continue;

        static_cast<QuellarnPanel*> (panel)->processor = processor;
        addAndMakeVisible (*panel);
        panel->setBounds (proportionalBounds (fractions, getWidth(), getHeight()));
    }
}

QuellarnAudioProcessorEditor::~QuellarnAudioProcessorEditor()
{
    processor->setLastEditorSize ((float) getWidth(), (float) getHeight());

    // The look is a member and goes before the base: nothing may still refer to it then.
    setLookAndFeel (nullptr);
}

std::array<std::pair<juce::Component*, juce::Rectangle<float>>, 12> QuellarnAudioProcessorEditor::layout() noexcept
{
    return { { { &backgroundComponent,       { 0.0f,  0.0f,  1.0f,  1.0f } },
               { &fxSequencerComponent,      { 0.02f, 0.05f, 0.5f,  0.25f } },
               { &dwSequencerComponent,      { 0.02f, 0.3f,  0.5f,  0.25f } },
               { &lfo1Component,             { 0.52f, 0.05f, 0.45f, 0.25f } },
               { &lfo2Component,             { 0.52f, 0.3f,  0.45f, 0.25f } },
               { &filterComponent,           { 0.02f, 0.6f,  0.3f,  0.25f } },
               { &drillerComponent,          { 0.32f, 0.6f,  0.2f,  0.25f } },
               { &metalizerComponent,        { 0.52f, 0.6f,  0.2f,  0.25f } },
               { &reducerComponent,          { 0.72f, 0.6f,  0.1f,  0.25f } },
               { &presetComponent,           { 0.82f, 0.6f,  0.15f, 0.25f } },
               { &parameterDisplayComponent, { 0.42f, 0.9f,  0.2f,  0.08f } },
               { &midiComponent,             { 0.02f, 0.9f,  0.4f,  0.08f } } } };
}

void QuellarnAudioProcessorEditor::resized()
{
    // Measured against the editor's own size: this runs once before the panels are
    // children, when relative bounds would measure them against the screen.
    for (auto& [child, fractions] : layout())
        child->setBounds (proportionalBounds (fractions, getWidth(), getHeight()));

    if (resizer != nullptr)
        resizer->setBounds (proportionalBounds (resizerFractions, getWidth(), getHeight()));

    processor->setLastEditorSize ((float) getWidth(), (float) getHeight());
}
