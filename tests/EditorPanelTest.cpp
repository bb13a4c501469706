/*
 * Drives a small panel of knobs, labels, a combo box and buttons against a real processor, and
 * checks both directions of the link between them. User input goes from a widget's listener
 * callback through the panel's send methods to the processor, which reports it to the recording
 * listeners. Values set on the processor show in the widgets only after a call to timerCallback,
 * which the tests make themselves instead of waiting for the timer. A panel needs its processor
 * pointer set before its first tick, because its constructor takes none. The later tests compare
 * whole begin/set/end sequences for simulated mouse input.
 */
#include "EditorTestHelpers.h"
#include "PanelBase.h"

#include <gtest/gtest.h>

namespace
{
    // Opaque, in alpha-red-green-blue order. The other literals ending in 6495ed are the same
    // colour at a different alpha.
    const juce::Colour accent { 0xff6495ed };

    /** A panel of every widget kind, bound as the module panels bind theirs. */
    class FixturePanel  : public QuellarnPanel,
                          public juce::Slider::Listener,
                          public juce::ComboBox::Listener,
                          public juce::Button::Listener
    {
    public:
        // The last two base arguments are the caption font height at the starting size and the
        // polling interval in milliseconds. The frame is the first widget added and so ends up
        // beneath the others. *this can be passed as a listener here because the listener bases
        // are constructed before the members.
        FixturePanel()
            : QuellarnPanel ("Fixture Component", 400, 200, 16.0f, 50),
              group (addGroupFrame ("FIXTURE")),
              knob (addKnob ("cutoff knob", { 0.05f, 0.09f, 0.1f, 0.3f }, *this)),
              waveKnob (addKnob ("wave knob", { 0.2f, 0.09f, 0.1f, 0.3f }, *this, 5)),
              rateKnob (addKnob ("rate knob", { 0.35f, 0.09f, 0.1f, 0.3f }, *this, 17)),
              caption (addCaptionLabel ("cutoff label", "Cutoff", { 0.05f, 0.39f, 0.1f, 0.08f }, accent)),
              waveText (addCaptionLabel ("wave label", "Wave", { 0.2f, 0.39f, 0.1f, 0.08f }, accent)),
              nameLabel (addCaptionLabel ("name label", "A", { 0.5f, 0.75f, 0.07f, 0.2f }, accent, nameFont)),
              sourceBox (addComboBox ("src box", { 0.05f, 0.52f, 0.2f, 0.1f },
                                      { "None", "LFO 1", "LFO 1A", "LFO 1B", "LFO 2", "LFO 2A", "LFO 2B " }, *this)),
              syncToggle (addToggleButton ("sync button", { 0.6f, 0.72f, 0.07f, 0.1f }, *this, accent)),
              randomToggle (addToggleButton ("random button", { 0.7f, 0.72f, 0.07f, 0.1f }, *this, accent)),
              momentary (addMomentaryButton ("save button", { 0.8f, 0.72f, 0.07f, 0.1f }, *this, juce::Colour (0x5d6495ed))),
              push (addPushButton ("show button", { 0.9f, 0.72f, 0.07f, 0.1f }, *this, juce::Colour (0x5d6495ed))),
              step (addStepSlider ("step 0", { 0.05f, 0.1f, 0.04f, 0.7f }, *this, 3))
        {
            bindSlider (knob, FilterCut);
            // A stepped slider sends its position divided by its maximum: wave position 3 of 5
            // goes out as 0.6, and rate position 9 of 17 as about 0.529.
            bindSlider (waveKnob, Lfo1A_Wave);
            bindSlider (rateKnob, Lfo1A_SyncedRate);
            // A double-click on this slider goes to 0, where the cutoff and rate knobs go back to
            // their parameter's default.
            bindSlider (step, FxSeqStep0, DoubleClickReturns::zero);
            // Seven items divide the range 0 to 1 into sixths, so index 2 is sent as 2/6 and a
            // parameter value of 0.5 shows index 3.
            bindComboBox (sourceBox, FilterCutModSrc);
            // The two toggles read the same value differently: 0.5 truncates to 0 and shows sync
            // as off, but it is not zero and shows random as on. The callback samples the
            // parameter at the moment it is called, which lets a test tell whether it ran before
            // or after the send. It dereferences processor, so the pointer must be set by then.
            bindToggle (syncToggle, Lfo1A_Sync, ToggleShows::whenTruncatedNonZero,
                        [this] (bool isOn) { syncShown.push_back ({ isOn, processor->getParameter (Lfo1A_Sync) }); });
            bindToggle (randomToggle, FxSeqRandom, ToggleShows::whenNonZero);
            // A tick replaces the caption "Wave" with the name of the current waveform, for
            // example "Saw U" at 0.5.
            bindValueText (waveText, Lfo1A_Wave);
            finishConstruction();
        }

        // The panel is the listener of its own widgets and only forwards. The base looks up which
        // parameter the widget is bound to, and a widget without a binding sends nothing.
        void sliderValueChanged (juce::Slider* s) override       { sendSliderValue (s); }
        void comboBoxChanged (juce::ComboBox* b) override        { sendComboBoxChoice (b); }
        void buttonClicked (juce::Button* b) override            { sendButtonState (b); }

        using QuellarnPanel::sendSliderValue;
        using QuellarnPanel::font;

        // Must stay above the widget references: members are initialised in declaration order, and
        // nameLabel's initialiser uses this font. Its height of 20 applies at the starting panel
        // height of 200.
        PanelFont nameFont { 20.0f };
        // This and the references below point at widgets returned by the base's add functions;
        // they own nothing.
        juce::GroupComponent& group;
        juce::Slider& knob;
        juce::Slider& waveKnob;
        juce::Slider& rateKnob;
        juce::Label& caption;
        juce::Label& waveText;
        juce::Label& nameLabel;
        juce::ComboBox& sourceBox;
        juce::TextButton& syncToggle;
        juce::TextButton& randomToggle;
        juce::TextButton& momentary;
        juce::TextButton& push;
        juce::Slider& step;

        /** The sync callback's state and the parameter as it stood when it ran. */
        std::vector<std::pair<bool, float>> syncShown;
    };

    class EditorPanelTest  : public testing::Test
    {
    protected:
        EditorPanelTest()
        {
            // The widgets do not take up parameter values here. They keep their construction state
            // until a test ticks, and some tests check that state first.
            panel.processor = &processor;
        }

        // Polls once, synchronously, so a test decides exactly when parameter values reach the
        // widgets.
        void tick()   { panel.timerCallback(); }

        // Declared before panel and host so that it is destroyed after them. Both refer to it, and
        // a panel destroyed in the middle of a drag still reports the end of the gesture through
        // it.
        QuellarnAudioProcessor processor;
        FixturePanel panel;
        EditorTest::HostRecorder host { processor };
    };
}

TEST_F (EditorPanelTest, WidgetKindsCarryTheirSettings)
{
    EXPECT_EQ (panel.getName(), "Fixture Component");
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 400, 200));
    // JUCE paints children from index 0 upwards, so the first child is the one at the back.
    EXPECT_EQ (panel.getChildComponent (0), &panel.group) << "the frame lies lowest";
    EXPECT_EQ (panel.group.getName(), "group");
    EXPECT_EQ (panel.group.getText(), "FIXTURE");
    EXPECT_EQ (panel.group.getTextLabelPosition().getFlags(), juce::Justification::centredRight);
    EXPECT_EQ (panel.group.getBounds(), panel.getLocalBounds());

    for (auto* knob : { &panel.knob, &panel.waveKnob, &panel.rateKnob })
    {
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (knob->findColour (juce::Slider::rotarySliderFillColourId), accent);
        EXPECT_EQ (knob->findColour (juce::Slider::thumbColourId), accent);
        EXPECT_EQ (knob->findColour (juce::Slider::rotarySliderOutlineColourId), accent);
        EXPECT_EQ (knob->getMinimum(), 0.0);
    }

    // A knob added without a step count runs from 0 to 1 in steps of 0.001. With a count n it runs
    // from 0 to n in whole steps, so 17 gives eighteen positions.
    EXPECT_EQ (panel.knob.getMaximum(), 1.0);
    EXPECT_EQ (panel.knob.getInterval(), 0.001);
    EXPECT_EQ (panel.waveKnob.getMaximum(), 5.0);
    EXPECT_EQ (panel.rateKnob.getMaximum(), 17.0);
    EXPECT_EQ (panel.rateKnob.getInterval(), 1.0);
    EXPECT_EQ (panel.step.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (panel.step.getTextBoxPosition(), juce::Slider::NoTextBox);
    // The accent colour with alpha 0, which makes the slider's track fully transparent.
    EXPECT_EQ (panel.step.findColour (juce::Slider::trackColourId), juce::Colour (0x006495ed));

    EXPECT_EQ (panel.caption.getText(), "Cutoff");
    EXPECT_EQ (panel.caption.getJustificationType().getFlags(), juce::Justification::centred);
    EXPECT_FALSE (panel.caption.isEditableOnSingleClick());
    EXPECT_FALSE (panel.caption.isEditableOnDoubleClick());
    EXPECT_EQ (panel.caption.findColour (juce::Label::textColourId), accent);
    EXPECT_EQ (panel.caption.findColour (juce::Label::outlineColourId), accent);
    EXPECT_EQ (panel.caption.findColour (juce::TextEditor::textColourId), juce::Colour (0xff000000));
    EXPECT_EQ (panel.caption.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x00000000));

    EXPECT_EQ (panel.sourceBox.getNumItems(), 7);
    // Ids start at 1 because JUCE keeps id 0 for "nothing selected", so an item's id is its index
    // plus one.
    EXPECT_EQ (panel.sourceBox.getItemId (0), 1);
    // The trailing space belongs to the item's text and counts in the comparison.
    EXPECT_EQ (panel.sourceBox.getItemText (6), "LFO 2B ");
    EXPECT_FALSE (panel.sourceBox.isTextEditable());
    EXPECT_EQ (panel.sourceBox.getJustificationType().getFlags(), juce::Justification::centredLeft);
    EXPECT_EQ (panel.sourceBox.getTextWhenNothingSelected(), "");
    EXPECT_EQ (panel.sourceBox.getTextWhenNoChoicesAvailable(), "(no choices)");
    EXPECT_EQ (panel.sourceBox.getSelectedItemIndex(), -1) << "nothing shown before the first tick";
    EXPECT_EQ (panel.sourceBox.findColour (juce::ComboBox::textColourId), accent);
    EXPECT_EQ (panel.sourceBox.findColour (juce::ComboBox::outlineColourId), accent);

    for (auto* button : { &panel.syncToggle, &panel.momentary, &panel.push })
    {
        EXPECT_EQ (button->getButtonText(), "");
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), accent);
    }

    // Lit, the button has the accent at alpha 0x5d, 93 of 255 or about 36 percent; unlit, it is
    // opaque accent.
    EXPECT_EQ (panel.momentary.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0x5d6495ed));
    EXPECT_TRUE (panel.syncToggle.getClickingTogglesState());
    // A momentary button flips its state on a click just as a toggle does; what sets it apart is
    // that the next tick switches it off again. A push button holds no state at all.
    EXPECT_TRUE (panel.momentary.getClickingTogglesState());
    EXPECT_FALSE (panel.push.getClickingTogglesState());

    EXPECT_TRUE (panel.isTimerRunning());
    EXPECT_EQ (panel.getTimerInterval(), 50);
}

// The size is chosen so that several products end in exactly one half. Rounding halves upwards
// would put the knob at x 23 and the caption at y 59, so those two positions tell the rounding
// modes apart.
TEST_F (EditorPanelTest, ChildrenSitAtTheirFractionsRoundedHalfToEven)
{
    // At 450 x 150: 0.05 * 450 = 22.5 -> 22, 0.09 * 150 = 13.5 -> 14, 0.35 * 450 = 157.5 -> 158.
    panel.setSize (450, 150);
    EXPECT_EQ (panel.knob.getBounds(), juce::Rectangle<int> (22, 14, 45, 45));
    EXPECT_EQ (panel.rateKnob.getBounds(), juce::Rectangle<int> (158, 14, 45, 45));
    // 0.39 * 150 = 58.5 goes to the even 58, and the height is 0.08 * 150 = 12.
    EXPECT_EQ (panel.caption.getBounds(), juce::Rectangle<int> (22, 58, 45, 12));
    EXPECT_EQ (panel.sourceBox.getBounds(), juce::Rectangle<int> (22, 78, 90, 15));
    EXPECT_EQ (panel.group.getBounds(), juce::Rectangle<int> (0, 0, 450, 150));
}

// Font heights scale with the panel height relative to the starting 200: at 150 the factor is
// 0.75, so 16 becomes 12 and 20 becomes 15. The rows after height 0 show that the scale comes from
// the original height and not from the previous one, which would have lost the size for good.
TEST_F (EditorPanelTest, FontsFollowThePanelHeightAlsoAfterAHeightOfZero)
{
    EXPECT_FLOAT_EQ (panel.caption.getFont().getHeight(), 16.0f);
    EXPECT_FLOAT_EQ (panel.nameLabel.getFont().getHeight(), 20.0f);

    const struct { int height; float font, nameFont; } sizes[] = {
        { 100, 8.0f, 10.0f }, { 200, 16.0f, 20.0f }, { 150, 12.0f, 15.0f }, { 300, 24.0f, 30.0f },
        { 0, 0.1f, 0.1f },            // the framework's smallest font height
        { 150, 12.0f, 15.0f }, { 200, 16.0f, 20.0f },
    };

    for (const auto& size : sizes)
    {
        panel.setSize (400, size.height);
        EXPECT_FLOAT_EQ (panel.caption.getFont().getHeight(), size.font) << size.height;
        EXPECT_FLOAT_EQ (panel.waveText.getFont().getHeight(), size.font) << size.height;
        EXPECT_FLOAT_EQ (panel.nameLabel.getFont().getHeight(), size.nameFont) << size.height;
        EXPECT_FLOAT_EQ (panel.font.getHeight(), size.font) << size.height;
    }
}

TEST_F (EditorPanelTest, SendsEachUserChangeOnceAsAnEditorChange)
{
    // Brings the widgets in line with the processor first, so that the rows below start from the
    // parameters' own values.
    tick();

    struct Change { const char* what; std::function<void()> act; int index; float value; };
    // The rows run in order on the same panel, and each must move its widget away from where it
    // stands, because setting a value that is already shown notifies nobody. "Box to None" works
    // only since the box is at LFO 2 by then, and "sync off" needs "sync on" before it.
    const Change changes[] = {
        { "knob to 0.25", [this] { panel.knob.setValue (0.25, juce::sendNotificationSync); }, FilterCut, 0.25f },
        { "wave knob to 3", [this] { panel.waveKnob.setValue (3.0, juce::sendNotificationSync); }, Lfo1A_Wave, 0.6f },
        { "rate knob to 9", [this] { panel.rateKnob.setValue (9.0, juce::sendNotificationSync); }, Lfo1A_SyncedRate, 0.5294118f },
        { "rate knob to 17", [this] { panel.rateKnob.setValue (17.0, juce::sendNotificationSync); }, Lfo1A_SyncedRate, 1.0f },
        { "step to 2", [this] { panel.step.setValue (2.0, juce::sendNotificationSync); }, FxSeqStep0, 0.6666667f },
        { "box to LFO 1A", [this] { panel.sourceBox.setSelectedItemIndex (2, juce::sendNotificationSync); }, FilterCutModSrc, 0.33333334f },
        { "box to LFO 2", [this] { panel.sourceBox.setSelectedItemIndex (4, juce::sendNotificationSync); }, FilterCutModSrc, 0.6666667f },
        { "box to None", [this] { panel.sourceBox.setSelectedItemIndex (0, juce::sendNotificationSync); }, FilterCutModSrc, 0.0f },
        { "sync on", [this] { panel.syncToggle.setToggleState (true, juce::sendNotificationSync); }, Lfo1A_Sync, 1.0f },
        { "sync off", [this] { panel.syncToggle.setToggleState (false, juce::sendNotificationSync); }, Lfo1A_Sync, 0.0f },
        { "random on", [this] { panel.randomToggle.setToggleState (true, juce::sendNotificationSync); }, FxSeqRandom, 1.0f },
    };

    for (const auto& change : changes)
    {
        // Cleared for each row, so the counts below belong to this one change.
        host.changes.clear();
        host.gestures = 0;
        change.act();

        // Stops the test on a wrong count, since the following lines read the first entry.
        ASSERT_EQ (host.changes.size(), 1u) << change.what;
        EXPECT_EQ (host.changes[0].index, change.index) << change.what;
        EXPECT_FLOAT_EQ (host.changes[0].value, change.value) << change.what;
        EXPECT_EQ (host.gestures, 1) << change.what;
        EXPECT_FLOAT_EQ (processor.getParameter (change.index), change.value) << change.what;

        // The next tick leaves the widget where the user put it and sends nothing back.
        const auto knobBefore = panel.knob.getValue();
        const auto boxBefore = panel.sourceBox.getSelectedItemIndex();
        tick();
        EXPECT_TRUE (host.changes.size() == 1u) << change.what;
        EXPECT_EQ (panel.knob.getValue(), knobBefore) << change.what;
        EXPECT_EQ (panel.sourceBox.getSelectedItemIndex(), boxBefore) << change.what;
    }
}

// Stepped widgets multiply the parameter by their maximum and drop the fraction instead of
// rounding: 0.75 * 5 = 3.75 shows position 3, 0.5 * 17 = 8.5 shows 8, and 0.99 * 6 = 5.94 shows
// index 5. Only the exact 1.0 reaches the last box item.
TEST_F (EditorPanelTest, ShowsHostValuesOnTheNextTickWithoutSendingThem)
{
    struct Shown { const char* what; int index; float value; std::function<void()> check; };
    const Shown cases[] = {
        { "knob snaps to its grid", FilterCut, 0.12345f, [this] { EXPECT_DOUBLE_EQ (panel.knob.getValue(), 0.123); } },
        { "wave 0.5 at position 2", Lfo1A_Wave, 0.5f, [this] { EXPECT_EQ (panel.waveKnob.getValue(), 2.0);
                                                               EXPECT_EQ (panel.waveText.getText(), "Saw U"); } },
        { "wave 0.75 at position 3", Lfo1A_Wave, 0.75f, [this] { EXPECT_EQ (panel.waveKnob.getValue(), 3.0);
                                                                 EXPECT_EQ (panel.waveText.getText(), "Saw D"); } },
        { "rate 0.5 at position 8", Lfo1A_SyncedRate, 0.5f, [this] { EXPECT_EQ (panel.rateKnob.getValue(), 8.0); } },
        { "step 0.5 at position 1", FxSeqStep0, 0.5f, [this] { EXPECT_EQ (panel.step.getValue(), 1.0); } },
        { "box 0.99 at index 5", FilterCutModSrc, 0.99f, [this] { EXPECT_EQ (panel.sourceBox.getSelectedItemIndex(), 5); } },
        { "box 1.0 at index 6", FilterCutModSrc, 1.0f, [this] { EXPECT_EQ (panel.sourceBox.getText(), "LFO 2B "); } },
        { "box 0.5 at index 3", FilterCutModSrc, 0.5f, [this] { EXPECT_EQ (panel.sourceBox.getText(), "LFO 1B"); } },
        { "box 0.16 at index 0", FilterCutModSrc, 0.16f, [this] { EXPECT_EQ (panel.sourceBox.getText(), "None"); } },
        { "switch 0.5 is off", Lfo1A_Sync, 0.5f, [this] { EXPECT_FALSE (panel.syncToggle.getToggleState()); } },
        { "switch 1 is on", Lfo1A_Sync, 1.0f, [this] { EXPECT_TRUE (panel.syncToggle.getToggleState()); } },
        { "random 0.5 is on", FxSeqRandom, 0.5f, [this] { EXPECT_TRUE (panel.randomToggle.getToggleState()); } },
        { "random 0 is off", FxSeqRandom, 0.0f, [this] { EXPECT_FALSE (panel.randomToggle.getToggleState()); } },
    };

    for (const auto& shown : cases)
    {
        // The checks are lambdas without a message of their own; the trace adds the row's name to
        // their failures.
        SCOPED_TRACE (shown.what);
        processor.setParameter (shown.index, shown.value);
        // Emptied after the parameter is set and before the tick, so that anything recorded was
        // sent by the tick. The gesture count is not reset and has to stay 0 through all rows.
        host.changes.clear();
        tick();
        shown.check();
        EXPECT_TRUE (host.changes.empty());
        EXPECT_EQ (host.gestures, 0);
        // The knob shows 0.123 for 0.12345, but the parameter keeps the finer value. Sending the
        // snapped value back would overwrite what the host set.
        EXPECT_FLOAT_EQ (processor.getParameter (shown.index), shown.value) << "the read-back changes nothing";
    }
}

TEST_F (EditorPanelTest, APickQueuedBehindATickStillReachesTheProcessor)
{
    processor.setParameter (FilterCutModSrc, 1.0f / 6.0f);
    tick();
    // One sixth is index 1 of the seven items, the old value that the tick below must not restore.
    ASSERT_EQ (panel.sourceBox.getSelectedItemIndex(), 1);

    // A pick from the drop-down list: its change message is delivered later, and a tick
    // (which would show the old value 1 again) comes first.
    panel.sourceBox.setSelectedItemIndex (4, juce::sendNotificationAsync);
    // The box already shows index 4 while its change message is still queued. If this tick put the
    // parameter's index back, the message would later send the old choice and the pick would be
    // lost.
    tick();
    EXPECT_EQ (panel.sourceBox.getSelectedItemIndex(), 4);
    EXPECT_TRUE (host.changes.empty());

    // Delivers the queued message, which runs comboBoxChanged and so the send.
    EditorTest::dispatchPendingMessages();
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].index, FilterCutModSrc);
    EXPECT_FLOAT_EQ (host.changes[0].value, 4.0f / 6.0f);

    // Once sent, the box follows the parameter again.
    tick();
    // Setting the parameter directly adds nothing to host.changes, so the count at the end is
    // still the one from the pick.
    processor.setParameter (FilterCutModSrc, 0.5f);
    tick();
    EXPECT_EQ (panel.sourceBox.getSelectedItemIndex(), 3);
    EXPECT_EQ (host.changes.size(), 1u);
}

TEST_F (EditorPanelTest, DoubleClickReturnsToTheDefaultOnlyAfterTheFirstTickAndAltClickDoesNot)
{
    EXPECT_FALSE (panel.knob.isDoubleClickReturnEnabled()) << "no processor before the first tick";

    // Values away from the double-click targets, so that a reset is a visible change.
    processor.setParameter (FilterCut, 0.3f);
    processor.setParameter (Lfo1A_SyncedRate, 0.0f);
    processor.setParameter (FxSeqStep0, 1.0f);
    tick();

    EXPECT_TRUE (panel.knob.isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (panel.knob.getDoubleClickReturnValue(), 1.0);        // FilterCut's default, 11000 Hz
    // The default is held as a float fraction, 7/17, and multiplied back by 17, which need not
    // give exactly 7; hence the tolerance.
    EXPECT_NEAR (panel.rateKnob.getDoubleClickReturnValue(), 7.0, 1e-5);   // the default "1/4", times 17
    EXPECT_DOUBLE_EQ (panel.waveKnob.getDoubleClickReturnValue(), 0.0);
    EXPECT_DOUBLE_EQ (panel.step.getDoubleClickReturnValue(), 0.0);

    auto& knob = static_cast<juce::Component&> (panel.knob);
    // The middle of a knob, which is 0.1 * 400 = 40 wide and 0.3 * 200 = 60 high.
    const juce::Point<float> centre { 20.0f, 30.0f };

    // A JUCE slider with a double-click return value also resets on an alt-click by default; this
    // checks that the panel's sliders do not.
    knob.mouseDown (EditorTest::mouseEvent (knob, centre, centre, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier));
    knob.mouseUp (EditorTest::mouseEvent (knob, centre, centre, juce::ModifierKeys::altModifier));
    EXPECT_DOUBLE_EQ (panel.knob.getValue(), 0.3);
    EXPECT_TRUE (host.changes.empty()) << "an alt-click resets nothing";

    knob.mouseDoubleClick (EditorTest::mouseEvent (knob, centre, centre, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_DOUBLE_EQ (panel.knob.getValue(), 1.0);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].index, FilterCut);
    EXPECT_FLOAT_EQ (host.changes[0].value, 1.0f);

    auto& rate = static_cast<juce::Component&> (panel.rateKnob);
    rate.mouseDoubleClick (EditorTest::mouseEvent (rate, centre, centre, juce::ModifierKeys::leftButtonModifier, 2));
    ASSERT_EQ (host.changes.size(), 2u);
    // The reset goes to position 7 and is sent like any other change, as 7/17.
    EXPECT_FLOAT_EQ (host.changes[1].value, 7.0f / 17.0f);
}

TEST_F (EditorPanelTest, MomentaryButtonIsLitUntilTheNextTickAndGoesDarkSilently)
{
    int clicks = 0;
    struct Counter  : juce::Button::Listener
    {
        explicit Counter (int& n) : count (n) {}
        void buttonClicked (juce::Button*) override   { ++count; }
        int& count;
    } counter { clicks };

    panel.momentary.addListener (&counter);
    // A synchronous notification calls the click listeners before returning, so the counter is
    // already up to date on the next line.
    panel.momentary.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (panel.momentary.getToggleState());

    tick();
    // The tick clears the state without notifying. A click message here would raise the counter to
    // 2.
    EXPECT_FALSE (panel.momentary.getToggleState());
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (host.changes.empty()) << "an unbound button sends no parameter";
    // The counter is a local and dies before the panel, so it must leave the button's listener
    // list first.
    panel.momentary.removeListener (&counter);
}

TEST_F (EditorPanelTest, ToggleCallbackRunsBeforeTheSendAndOnTicksThatChangeTheToggle)
{
    tick();
    EXPECT_TRUE (panel.syncShown.empty()) << "the toggle already agrees with 0";

    panel.syncToggle.setToggleState (true, juce::sendNotificationSync);
    ASSERT_EQ (panel.syncShown.size(), 1u);
    EXPECT_TRUE (panel.syncShown[0].first);
    // The callback read 0 although the toggle was already on, which fixes the order: callback
    // first, then the send.
    EXPECT_EQ (panel.syncShown[0].second, 0.0f) << "ran before the value was sent";

    // The host turns the parameter off behind the toggle's back. The first tick finds the
    // difference and runs the callback; the second finds none.
    processor.setParameter (Lfo1A_Sync, 0.0f);
    tick();
    tick();
    ASSERT_EQ (panel.syncShown.size(), 2u) << "once per change, not per tick";
    EXPECT_FALSE (panel.syncShown[1].first);
    EXPECT_FALSE (panel.syncToggle.getToggleState());
}

TEST_F (EditorPanelTest, IgnoresWidgetsItDoesNotBind)
{
    tick();
    juce::Slider stranger;
    stranger.setValue (0.5, juce::dontSendNotification);
    // The return value tells whether the slider was bound. A null pointer counts as unbound.
    EXPECT_FALSE (panel.sendSliderValue (&stranger));
    EXPECT_FALSE (panel.sendSliderValue (nullptr));
    EXPECT_TRUE (host.changes.empty());
}

//==============================================================================
namespace
{
    /** The host's view of the processor as text: "begin 41", "set 41 0.540", "end 41". */
    struct GestureLog  : public juce::AudioProcessorListener
    {
        // Registers for the log's whole lifetime, so the processor must outlive it.
        explicit GestureLog (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~GestureLog() override                                          { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            // Three decimals keep the expected strings free of float noise: 0.54 is logged as
            // "0.540" whatever its last bits are.
            calls.push_back ("set " + std::to_string (index) + " " + juce::String (value, 3).toStdString());
        }

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override   { calls.push_back ("begin " + std::to_string (index)); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override     { calls.push_back ("end " + std::to_string (index)); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        /** The calls so far, and a fresh start. */
        std::vector<std::string> take()   { return std::exchange (calls, {}); }

        juce::AudioProcessor& processor;
        std::vector<std::string> calls;
    };

    using Calls = std::vector<std::string>;

    /** Mouse events on one slider as the framework delivers them: positions are the
        slider's own pixels; a knob moves 1/250 of its range per pixel dragged up. */
    struct Mouse
    {
        juce::Component& slider;
        // Kept from the press onwards, because each later event must carry the position where the
        // mouse went down; the slider measures its drag from there.
        juce::Point<float> downAt {};
        int clicks = 1;

        void down (float x, float y, int numberOfClicks = 1)
        {
            downAt = { x, y };
            clicks = numberOfClicks;
            slider.mouseDown (EditorTest::mouseEvent (slider, downAt, downAt, juce::ModifierKeys::leftButtonModifier, clicks));
        }

        void drag (float x, float y)
        {
            slider.mouseDrag (EditorTest::mouseEvent (slider, { x, y }, downAt, juce::ModifierKeys::leftButtonModifier, clicks));
        }

        void up (float x, float y)
        {
            slider.mouseUp (EditorTest::mouseEvent (slider, { x, y }, downAt, juce::ModifierKeys(), clicks));
        }

        // JUCE delivers the double-click after the second release, so both presses have run their
        // full course before the reset.
        void doubleClick (float x, float y)
        {
            down (x, y);
            up (x, y);
            down (x, y, 2);
            up (x, y);
            slider.mouseDoubleClick (EditorTest::mouseEvent (slider, { x, y }, { x, y }, juce::ModifierKeys(), 2));
        }

        void wheel (float deltaY)
        {
            juce::MouseWheelDetails details { 0.0f, deltaY, false, false, false };
            slider.mouseWheelMove (EditorTest::mouseEvent (slider, downAt, downAt, juce::ModifierKeys()), details);
        }
    };

    class EditorGestureTest  : public EditorPanelTest
    {
    protected:
        // The log is attached before this body runs, but neither the setParameter call nor the
        // tick adds to it. The tests therefore start with an empty log and the knob at 0.5.
        EditorGestureTest()
        {
            processor.setParameter (FilterCut, 0.5f);
            tick();
        }

        GestureLog log { processor };
        Mouse knob { panel.knob };
        Mouse step { panel.step };
    };
}

TEST_F (EditorGestureTest, ADragIsOneGestureFromMouseDownToMouseUp)
{
    // Up 10, 20 and 50 pixels, the last far outside the knob, and released there.
    knob.down (20.0f, 30.0f);
    EXPECT_EQ (log.calls, (Calls { "begin 41" })) << "begun at the mouse-down";
    knob.drag (20.0f, 20.0f);
    knob.drag (20.0f, 10.0f);
    knob.drag (20.0f, -20.0f);
    knob.up (20.0f, -20.0f);
    // Each value is measured from the press and not from the previous event: 0.5 plus 10/250,
    // 20/250 and 50/250.
    EXPECT_EQ (log.take(), (Calls { "begin 41", "set 41 0.540", "set 41 0.580", "set 41 0.700", "end 41" }));

    // Away and back: it ends where it started, and the host saw the way.
    knob.down (20.0f, 30.0f);
    knob.drag (20.0f, 25.0f);
    knob.drag (20.0f, 30.0f);
    knob.up (20.0f, 30.0f);
    EXPECT_EQ (log.take(), (Calls { "begin 41", "set 41 0.720", "set 41 0.700", "end 41" }));

    // Held without moving: the host knows it is touched, but nothing is set.
    knob.down (20.0f, 30.0f);
    knob.up (20.0f, 30.0f);
    EXPECT_EQ (log.take(), (Calls { "begin 41", "end 41" }));

    // A step slider dragged from its bottom to its top through every position.
    const auto height = (float) panel.step.getHeight();
    // The slider is 0.7 * 200 = 140 pixels high, so this press at y 139 lands on position 0, where
    // it already stands, and sets nothing. Halfway up is position 2, sent as 2/3, and near the top
    // is position 3. The last drag stays at 3 and is not sent again.
    step.down (8.0f, height - 1.0f);
    step.drag (8.0f, height * 0.5f);
    step.drag (8.0f, 1.0f);
    step.drag (8.0f, -40.0f);
    step.up (8.0f, -40.0f);
    EXPECT_EQ (log.take(), (Calls { "begin 3", "set 3 0.667", "set 3 1.000", "end 3" }));
}

TEST_F (EditorGestureTest, ASingleChangeIsOneGestureOfItsOwn)
{
    // Controller 20 drives FilterRes, index 44, for the last row; its value 127 is full scale and
    // arrives as 1.
    processor.parameters[FilterRes]->midiCC.store (20);

    struct Row { const char* what; std::function<void()> act; Calls calls; };
    // The rows share one panel, so the order counts: the wheel row expects the knob still at 0.5,
    // and its delta of 0.1 moves it by 0.015. The reset after it starts from 0.515 and ends at the
    // default of 1.
    const Row rows[] = {
        { "a click on a step slider", [this] { step.down (8.0f, 1.0f); step.up (8.0f, 1.0f); },
          { "begin 3", "set 3 1.000", "end 3" } },
        { "a wheel step", [this] { knob.wheel (0.1f); },
          { "begin 41", "set 41 0.515", "end 41" } },
        // Each press of the two is a touch; the reset comes after them, on its own.
        { "a double-click reset", [this] { knob.doubleClick (20.0f, 30.0f); },
          { "begin 41", "end 41", "begin 41", "end 41", "begin 41", "set 41 1.000", "end 41" } },
        { "a combo pick", [this] { panel.sourceBox.setSelectedItemIndex (3, juce::sendNotificationSync); },
          { "begin 42", "set 42 0.500", "end 42" } },
        { "a button", [this] { panel.syncToggle.setToggleState (true, juce::sendNotificationSync); },
          { "begin 64", "set 64 1.000", "end 64" } },
        { "a learned controller", [this] { processor.handleMidiMessage (juce::MidiMessage::controllerEvent (1, 20, 127)); },
          { "begin 44", "set 44 1.000", "end 44" } },
    };

    for (const auto& row : rows)
    {
        row.act();
        EXPECT_EQ (log.take(), row.calls) << row.what;
    }
}

TEST_F (EditorGestureTest, ADragShowsArmsAndUnlearnsAsItsChangesAlwaysDid)
{
    // Learning and unlearning are both switched on, so one drag has to show both effects.
    processor.parameters[FilterCut]->midiCC.store (20);
    processor.midiLearnActive.store (true);
    processor.midiUnlearnActive.store (true);

    // Pressing alone changes nothing, so it neither arms nor unlearns.
    knob.down (20.0f, 30.0f);
    EXPECT_FALSE (processor.parameters[FilterCut]->learnArmed.load());
    EXPECT_EQ (processor.parameters[FilterCut]->midiCC.load(), 20);

    // 25 pixels up add 0.1, which takes the knob from 0.5 to 0.6.
    knob.drag (20.0f, 5.0f);
    knob.up (20.0f, 5.0f);
    EXPECT_TRUE (processor.parameters[FilterCut]->learnArmed.load());
    // -1 stands for no assigned controller.
    EXPECT_EQ (processor.parameters[FilterCut]->midiCC.load(), -1);
    EXPECT_EQ (processor.getLastParameterName(), "FilterCut");
    EXPECT_EQ (processor.getLastParameterText(), processor.getParameterText (FilterCut));
    EXPECT_EQ (processor.getLastParameterText(), "3972.80 Hz");   // 20 Hz + 0.6² × 10980 Hz
}

TEST_F (EditorGestureTest, ClosingTheEditorMidDragEndsTheGesture)
{
    // On the heap, so that it can be destroyed while the mouse is still down and the processor
    // lives on.
    auto other = std::make_unique<FixturePanel>();
    other->processor = &processor;
    // The new knob must first take up the parameter's 0.5; the 10-pixel drag below then gives
    // 0.540.
    other->timerCallback();

    Mouse otherKnob { other->knob };
    otherKnob.down (20.0f, 30.0f);
    otherKnob.drag (20.0f, 20.0f);
    // No mouse-up ever comes, so the "end 41" in the log is sent during the panel's destruction.
    // The slider behind otherKnob is gone after this line, and otherKnob must not be used again.
    other.reset();
    EXPECT_EQ (log.take(), (Calls { "begin 41", "set 41 0.540", "end 41" }));

    // Nothing is left open: the next change is a gesture of its own again.
    processor.setParameterFromEditor (FilterCut, 0.25f, true);
    EXPECT_EQ (log.take(), (Calls { "begin 41", "set 41 0.250", "end 41" }));
}
