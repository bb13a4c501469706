/*
 * Clicks the MIDI strip's four buttons and checks what reaches the processor and what stays lit. A
 * click writes a switch, a request or the controller map at once; a tick then brings the light of
 * the Clear and TouchOsc buttons in line with the processor; an audio block serves a waiting
 * clear. The order of clicks, ticks and blocks is therefore the substance of these tests. Each
 * test starts from the fixture's own processor and panel, so nothing carries over.
 */
#include "MidiComponent.h"
#include "PanelFixture.h"

namespace
{
    const juce::Colour accent { 0xff6495ed };

    class MidiPanelTest  : public PanelFixture<MidiComponent>
    {
    protected:
        // child() aborts the run when the name is missing, so the reference is valid on return.
        // Fetch it again after openPanel(), which destroys the old panel with its buttons.
        juce::TextButton& button (const char* name) const   { return child<juce::TextButton> (name); }
    };
}

TEST_F (MidiPanelTest, StripHasItsChildrenColoursAndDarkFill)
{
    EXPECT_EQ (panel->getName(), "");

    // 550 x 50; float products that land on .5 round to even (27.5 -> 28, 82.5 -> 82).
    expectChildren ({ { "Clear Label",     "CLEAR",    { 302, 5, 82, 40 } },
                      { "Unlearn Label",   "UNLEARN",  { 165, 5, 82, 40 } },
                      { "Learn label",     "LEARN",    { 28, 5, 82, 40 } },
                      { "Learn button",    "",         { 28, 15, 82, 20 } },
                      { "Unlearn Button",  "",         { 165, 15, 82, 20 } },
                      { "Clear Button",    "",         { 302, 15, 82, 20 } },
                      { "TouchOsc Label",  "TouchOsc", { 440, 5, 82, 40 } },
                      { "TouchOsc Button", "",         { 440, 15, 82, 20 } } });

    for (auto* name : { "Learn label", "Unlearn Label", "Clear Label", "TouchOsc Label" })
    {
        const auto& label = child<juce::Label> (name);
        EXPECT_EQ (label.findColour (juce::Label::outlineColourId), juce::Colour (0x00ff7f50)) << name;
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 14.0f) << name;
    }

    for (auto* name : { "Learn button", "Unlearn Button", "Clear Button", "TouchOsc Button" })
    {
        const auto& b = button (name);
        // The on colour is translucent, alpha 0x5d or 93 of 255, and each button lies above its
        // label, so the label's text shows through a lit button.
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0x5d6495ed)) << name;
        EXPECT_TRUE (b.getClickingTogglesState()) << name;
        EXPECT_FALSE (b.getToggleState()) << name;
    }

    // The corner holds no child: what shows there is the panel's own fill.
    const auto image = EditorTest::paint (*panel);
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff383838));
    EXPECT_EQ (image.getPixelAt (547, 47), juce::Colour (0xff383838));
}

TEST_F (MidiPanelTest, LearnAndUnlearnLatchAndWriteTheirSwitches)
{
    struct Row
    {
        const char* button;
        std::atomic<bool> QuellarnAudioProcessor::* flag;
    };

    for (const auto& row : { Row { "Learn button", &QuellarnAudioProcessor::midiLearnActive },
                             Row { "Unlearn Button", &QuellarnAudioProcessor::midiUnlearnActive } })
    {
        SCOPED_TRACE (row.button);
        // The reference stays good across openPanel(), which replaces the panel but keeps the
        // processor.
        auto& flag = (*processor).*row.flag;

        click (button (row.button));
        EXPECT_TRUE (button (row.button).getToggleState());
        EXPECT_TRUE (flag.load());

        tick();
        EXPECT_TRUE (button (row.button).getToggleState()) << "not a momentary button";
        EXPECT_TRUE (flag.load());

        // Reopened with the switch on: the new panel starts dark, its first click
        // lights it and keeps the switch on, the second switches both off.
        openPanel();
        tick();
        EXPECT_FALSE (button (row.button).getToggleState());
        EXPECT_TRUE (flag.load());

        // The click writes the toggle's new state over the switch instead of flipping the switch,
        // so on over on stays on. A flip would turn it off here.
        click (button (row.button));
        EXPECT_TRUE (button (row.button).getToggleState());
        EXPECT_TRUE (flag.load());

        click (button (row.button));
        EXPECT_FALSE (button (row.button).getToggleState());
        EXPECT_FALSE (flag.load());
    }
}

TEST_F (MidiPanelTest, LearningFromTheStripArmsWhatTheEditorMoves)
{
    // With both switches on, one editor move has to do both jobs: arm the parameter and drop
    // controller 20, leaving -1.
    click (button ("Learn button"));
    click (button ("Unlearn Button"));
    processor->parameters[FilterCut]->midiCC.store (20);

    processor->setParameterFromEditor (FilterCut, 0.5f, true);

    EXPECT_TRUE (processor->parameters[FilterCut]->learnArmed.load());
    EXPECT_EQ (processor->parameters[FilterCut]->midiCC.load(), -1);
}

TEST_F (MidiPanelTest, ClearStaysLitUntilTheBlockHasServedIt)
{
    auto& clear = button ("Clear Button");
    processor->parameters[FilterCut]->midiCC.store (20);

    click (clear);
    EXPECT_TRUE (clear.getToggleState());
    EXPECT_TRUE (processor->clearMidiMapRequested.load());
    EXPECT_EQ (processor->parameters[FilterCut]->midiCC.load(), 20) << "the block clears, not the click";

    // The tick takes the light from the pending request, which is also why it relights the button
    // after the second click below.
    tick();
    EXPECT_TRUE (clear.getToggleState()) << "lit while the request waits";

    // A click on the lit button darkens it for the moment but never withdraws the request.
    click (clear);
    EXPECT_FALSE (clear.getToggleState());
    EXPECT_TRUE (processor->clearMidiMapRequested.load());

    tick();
    EXPECT_TRUE (clear.getToggleState());

    // The block clears the map and serves the request, so the next tick finds nothing waiting and
    // darkens the button.
    runBlock();
    EXPECT_EQ (processor->parameters[FilterCut]->midiCC.load(), -1);

    tick();
    EXPECT_FALSE (clear.getToggleState());
}

TEST_F (MidiPanelTest, TouchOscSetsTheMapAtOnceAndLightsUntilTheNextTick)
{
    auto& touchOsc = button ("TouchOsc Button");
    // Armed beforehand to show that setting the map leaves a pending learn alone.
    processor->parameters[DrillSize]->learnArmed.store (true);

    click (touchOsc);
    EXPECT_TRUE (touchOsc.getToggleState());

    // Without any audio block: the map is in place as soon as the click returns.
    const std::pair<int, int> expected[] =
    {
        { FxSeqRate, 10 }, { FilterCut, 51 }, { Lfo1A_Rate, 75 }, { Lfo1A_SyncedRate, 75 },
        { Lfo1B_SyncedRate, 80 }, { Lfo2A_SyncedRate, 87 }, { Lfo2B_SyncedRate, 92 }, { Lfo2B_Retrigger, 94 }
    };

    // One controller may serve two parameters: 75 goes to both the free and the synced rate of
    // Lfo1A.
    for (const auto& [index, controller] : expected)
        EXPECT_EQ (processor->parameters[index]->midiCC.load(), controller) << index;

    EXPECT_TRUE (processor->parameters[DrillSize]->learnArmed.load());

    tick();
    EXPECT_FALSE (touchOsc.getToggleState());
}
