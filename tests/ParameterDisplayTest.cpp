/*
 * Checks the panel that shows the name and value of the last changed parameter. The behaviour
 * tests change something on the processor, call tick() so that the panel can catch up, and then
 * read both labels. Edits made through setParameterFromEditor and MIDI controllers assigned to a
 * parameter must appear, while host automation, preset loads and randomising must leave the labels
 * alone.
 */
#include "PanelFixture.h"
#include "ParameterDisplayComponent.h"
#include "PersistenceHelpers.h"

#include <functional>

namespace
{
    class ParameterDisplayTest  : public PanelFixture<ParameterDisplayComponent>
    {
    protected:
        // Both helpers look the label up again on each call, so they also work after a test closes
        // and reopens the panel.
        juce::String shownName() const    { return child<juce::Label> ("param name").getText(); }
        juce::String shownValue() const   { return child<juce::Label> ("param value").getText(); }

        /** A control change on MIDI channel 1, as processBlock hands it over. */
        void controlChange (int controller, int value)
        {
            // MIDI data values run from 0 to 127, so 127 stands for the top of a parameter's range
            // and 0 for its bottom.
            processor->handleMidiMessage (juce::MidiMessage::controllerEvent (1, controller, value));
        }
    };
}

TEST_F (ParameterDisplayTest, TwoAccentBlocksWithDarkText)
{
    EXPECT_EQ (panel->getName(), "Param Display Comp");
    expectChildren ({ { "param name",  "", { 0, 0, 200, 40 } },
                      { "param value", "", { 0, 40, 200, 40 } } });

    for (auto* name : { "param name", "param value" })
    {
        const auto& label = child<juce::Label> (name);
        EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), juce::Colour (0xff6495ed)) << name;
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xff383838)) << name;
        EXPECT_EQ (label.findColour (juce::Label::outlineColourId), juce::Colour (0xff222222)) << name;
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 24.0f) << name;
    }
}

TEST_F (ParameterDisplayTest, ShowsTheLastChangeFromTheEditorOrALearnedController)
{
    tick();
    EXPECT_EQ (shownName(), "");
    EXPECT_EQ (shownValue(), "");

    // The full name, not the 15 characters a host is given.
    processor->setParameterFromEditor (MetalizerTimeModDepth, 0.25f, true);
    tick();
    EXPECT_EQ (shownName(), "MetalizerTimeModDepth");
    EXPECT_EQ (shownValue(), "25.00 %");

    // What a mod-source box sends for its item "LFO 1A" (index 2 of 7).
    processor->setParameterFromEditor (FilterCutModSrc, 2.0f / 6.0f, true);
    tick();
    EXPECT_EQ (shownName(), "FilterCutModSrc");
    EXPECT_EQ (shownValue(), "LFO 1A");

    // 102 / 127 of the wave range 0..5 is 4.02, the triangle.
    processor->parameters[Lfo1A_Wave]->midiCC.store (21);
    controlChange (21, 102);
    tick();
    EXPECT_EQ (shownName(), "Lfo1A_Wave");
    EXPECT_EQ (shownValue(), "Tri");

    // A controller that no parameter holds changes nothing.
    controlChange (22, 0);
    tick();
    EXPECT_EQ (shownName(), "Lfo1A_Wave");

    // The editor reopened after a controller moved while it was closed.
    panel.reset();
    // No panel exists at this moment, so the new one can only learn of the change from what the
    // processor kept. Value 0 is the bottom of the wave range, hence Sin.
    controlChange (21, 0);
    openPanel();
    tick();
    EXPECT_EQ (shownName(), "Lfo1A_Wave");
    EXPECT_EQ (shownValue(), "Sin");
}

TEST_F (ParameterDisplayTest, OtherWaysOfChangingParametersLeaveItAsItWas)
{
    // An edit that does show gives the labels a known text, which each row below must leave in
    // place.
    processor->setParameterFromEditor (FilterMorph, 0.25f, true);
    tick();
    ASSERT_EQ (shownValue(), "25.00 %");

    const auto preset = home.path / "Morph.qvp";
    writeBytes (preset, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n"
                        "<QUELLARN_PRESET PresetName=\"Morph\" FilterMorph=\"0.5\"/>\r\n");

    struct Row
    {
        const char* what;
        // Returning void lets the lambdas use ASSERT macros, which leave only the lambda and not
        // the test when they fail.
        std::function<void()> change;
    };

    const Row rows[] =
    {
        { "host automation", [&] { processor->setParameter (FilterMorph, 0.75f); } },
        { "a preset load", [&] { ASSERT_TRUE (processor->loadPreset (juce::File (preset.string()))); } },
        { "randomise-all", [&]
            {
                // The flag is only a request. The next block carries it out and clears it, so the
                // tick must come after runBlock().
                processor->randomPresetRequested.store (true);
                runBlock();
                ASSERT_FALSE (processor->randomPresetRequested.load()) << "served";
            } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        row.change();
        tick();
        EXPECT_EQ (shownName(), "FilterMorph");
        EXPECT_EQ (shownValue(), "25.00 %");
    }

    EXPECT_NE (processor->getParameterText (FilterMorph), "25.00 %") << "the parameter itself did move";
}
