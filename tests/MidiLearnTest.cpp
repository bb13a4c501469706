/*
 * Follows a controller from learning to use. With the learn switch on, a touch arms a parameter;
 * the next control change gives its number to the armed parameters and in the same call sets their
 * values. Later messages with that number move every parameter that holds it, and each move
 * reaches the host as a begin, change, end gesture and updates the displayed name and text. The
 * tests call the processor directly and read the result at once, without running an audio block.
 * The last ones compare the displayed texts with a separate formatter and check how editor drags
 * merge with controller moves.
 */
#include "ProcessorFixture.h"

namespace
{
    // The low four bits of the status byte are the channel counted from 0: 0xb0 is a control
    // change on channel 1, 0xbf on channel 16.
    juce::MidiMessage controlChange (int controller, int value, int status = 0xb0)
    {
        return juce::MidiMessage (status, controller, value);
    }

    class MidiLearnTest  : public ProcessorTest
    {
    protected:
        void touch (int index, float value)
        {
            processor->setParameterFromEditor (index, value, true);
        }

        void receive (const juce::MidiMessage& message)
        {
            processor->handleMidiMessage (message);
        }

        // The switches are separate from the parameters' learnArmed flags: turning learning off
        // leaves an armed parameter armed.
        void setLearning (bool on)     { processor->midiLearnActive.store (on); }
        void setUnlearning (bool on)   { processor->midiUnlearnActive.store (on); }
    };
}

TEST_F (MidiLearnTest, LearnedControllerSetsItsParameterFromTheTeachingMessageOn)
{
    setLearning (true);
    touch (FilterCut, 0.5f);
    // One message does both jobs: it hands over the number 20, and its value 127 sets the
    // parameter to 127 / 127 = 1.
    receive (controlChange (20, 127));

    EXPECT_EQ (controllerOf (FilterCut), 20);
    // Learning uses up the armed flag, or the next control change of another number would take the
    // parameter over.
    EXPECT_FALSE (processor->parameters[FilterCut]->learnArmed.load());
    EXPECT_EQ (valueOf (FilterCut), 1.0f);

    receive (controlChange (20, 0));
    EXPECT_EQ (valueOf (FilterCut), 0.0f);

    // The display follows the learned controller too: 20 Hz is the cutoff's minimum.
    const auto last = processor->getLastParameter();
    EXPECT_EQ (last.name, "FilterCut");
    EXPECT_EQ (last.text, "20.00 Hz");
}

TEST_F (MidiLearnTest, OneControlChangeTeachesEveryArmedParameter)
{
    setLearning (true);
    touch (FilterRes, 0.1f);
    touch (MetalizerFeedback, 0.2f);
    receive (controlChange (30, 64));

    for (auto index : { FilterRes, MetalizerFeedback })
    {
        EXPECT_EQ (controllerOf (index), 30);
        // 64 / 127 = 0.503937, so the middle position of a controller is slightly above one half.
        EXPECT_NEAR (valueOf (index), 0.503937f, 1.0e-6f);
    }

    // Learning takes the controller from nobody: it now drives both.
    receive (controlChange (30, 127));
    EXPECT_EQ (valueOf (FilterRes), 1.0f);
    EXPECT_EQ (valueOf (MetalizerFeedback), 1.0f);
}

TEST_F (MidiLearnTest, ArmedParameterWaitsUntilLearningIsOnAgain)
{
    setLearning (true);
    touch (DrillRatio, 0.25f);
    setLearning (false);

    // With the switch off this message neither teaches nor moves anything, since -1 means that no
    // controller is assigned.
    receive (controlChange (21, 100));
    EXPECT_EQ (controllerOf (DrillRatio), -1);
    EXPECT_TRUE (processor->parameters[DrillRatio]->learnArmed.load());
    EXPECT_EQ (valueOf (DrillRatio), 0.25f);

    setLearning (true);
    receive (controlChange (22, 0));
    // 22 and not 21: the message that arrived while learning was off is not remembered.
    EXPECT_EQ (controllerOf (DrillRatio), 22);
}

TEST_F (MidiLearnTest, UnlearnForgetsTheControllerOfATouchedParameter)
{
    processor->parameters[FilterCut]->midiCC.store (20);
    setUnlearning (true);
    // The touch clears the assignment and still sets the value, so the 0.5 below comes from here
    // and not from the message.
    touch (FilterCut, 0.5f);
    EXPECT_EQ (controllerOf (FilterCut), -1);

    receive (controlChange (20, 127));
    EXPECT_EQ (valueOf (FilterCut), 0.5f);

    // With both switches on, one touch arms and clears.
    processor->parameters[FilterRes]->midiCC.store (40);
    setLearning (true);
    touch (FilterRes, 0.5f);
    // Unlearning removes the old number while learning arms the parameter for a new one, so with
    // both switches on a touch prepares a replacement.
    EXPECT_EQ (controllerOf (FilterRes), -1);
    EXPECT_TRUE (processor->parameters[FilterRes]->learnArmed.load());
}

TEST_F (MidiLearnTest, ChangesDrivenByAControllerNeverArmOrUnlearn)
{
    processor->parameters[FilterRes]->midiCC.store (40);
    setLearning (true);
    setUnlearning (true);
    // A controller move takes another path than a touch. If it counted as one, the first message
    // with unlearning on would erase the very assignment that it came through.
    receive (controlChange (40, 127));

    EXPECT_EQ (controllerOf (FilterRes), 40);
    EXPECT_FALSE (processor->parameters[FilterRes]->learnArmed.load());
}

TEST_F (MidiLearnTest, EveryChannelAndEveryControllerNumberCounts)
{
    struct Row { int status, controller; };
    // Numbers from 120 up are channel mode messages in the MIDI standard, such as 123 for all
    // notes off, but here they can be learned like the others. Number 0 must not be taken for
    // "none".
    const Row rows[] = { { 0xb0, 20 }, { 0xbf, 20 }, { 0xb5, 0 }, { 0xb0, 32 },
                         { 0xb9, 120 }, { 0xbf, 123 }, { 0xb0, 127 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "status " << row.status << " controller " << row.controller);
        // The first two rows both use controller 20. Without this reset the second would pass on
        // the number left by the first, even if it learned nothing.
        processor->parameters[Reduction]->midiCC.store (-1);

        setLearning (true);
        touch (Reduction, 0.0f);
        receive (controlChange (row.controller, 0, row.status));
        // Learning is off before the second message, so the value 1 below shows plain control and
        // not a second lesson.
        setLearning (false);

        EXPECT_EQ (controllerOf (Reduction), row.controller);

        receive (controlChange (row.controller, 127, row.status));
        EXPECT_EQ (valueOf (Reduction), 1.0f);
    }
}

TEST_F (MidiLearnTest, ControlChangeNobodyHoldsChangesNothing)
{
    receive (controlChange (50, 90));

    // No events and an empty display: the message was dropped before it reached any parameter.
    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (processor->getLastParameterName().isEmpty());
    EXPECT_TRUE (processor->getLastParameterText().isEmpty());

    // Notes, pitch bend, pressure and system messages are not controllers.
    processor->parameters[FilterCut]->midiCC.store (60);
    // The note number and the pressure are both 60, the same as the assigned controller. A handler
    // that looked at the data byte without the message type would move FilterCut.
    receive (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    receive (juce::MidiMessage::pitchWheel (1, 0));
    receive (juce::MidiMessage::channelPressureChange (1, 60));
    receive (juce::MidiMessage (0xf8));
    EXPECT_TRUE (host.events.empty());
}

TEST_F (MidiLearnTest, ProgramChangeOnAnyChannelRequestsThatPreset)
{
    // 0xc5 is a program change on channel 6. Handling it just leaves a flag and an index to be
    // picked up later; no parameter moves here, as the empty event list below confirms.
    receive (juce::MidiMessage (0xc5, 3));
    EXPECT_TRUE (processor->presetChangeRequested.load());
    EXPECT_EQ (processor->requestedPresetIndex.load(), 3);

    // Only the last one before the next block counts.
    receive (juce::MidiMessage (0xc0, 100));
    EXPECT_EQ (processor->requestedPresetIndex.load(), 100);
    EXPECT_TRUE (host.events.empty());
}

TEST_F (MidiLearnTest, TouchOscMapGivesEveryParameterAController)
{
    processor->parameters[FilterCut]->learnArmed.store (true);
    processor->setTouchOscMidiMapping();

    for (int i = 0; i < numParameters; ++i)
    {
        // The rule is index + 10, except that four synced rates have fixed numbers.
        // Lfo1A_SyncedRate shares 75 with Lfo1A_Rate, so one control moves both, and its own index
        // + 10 stays free.
        const auto expected = i == Lfo1A_SyncedRate ? 75
                            : i == Lfo1B_SyncedRate ? 80
                            : i == Lfo2A_SyncedRate ? 87
                            : i == Lfo2B_SyncedRate ? 92
                            : i + 10;
        EXPECT_EQ (controllerOf (i), expected) << processor->parameters[i]->getName();
    }

    // Assigning the map does not disarm anything. The learn switch is off in this test, so the
    // messages below do not teach the armed FilterCut and it stays out of the moved lists.
    EXPECT_TRUE (processor->parameters[FilterCut]->learnArmed.load());

    struct Row { int controller; std::vector<int> moved; };
    // 75 is a shared number, 76 one that nobody holds, 10 the first parameter, index 0, and 94 an
    // ordinary one beyond the exceptions, index 84.
    const Row rows[] = { { 75, { Lfo1A_Rate, Lfo1A_SyncedRate } },
                         { 76, {} },
                         { 10, { FxSeqRate } },
                         { 94, { Lfo2B_Retrigger } } };

    for (const auto& row : rows)
    {
        host.events.clear();
        receive (controlChange (row.controller, 127));

        std::vector<int> moved;

        for (const auto& e : host.events)
            if (e.kind == HostRecorder::change)
                moved.push_back (e.index);

        EXPECT_EQ (moved, row.moved) << "controller " << row.controller;
    }
}

TEST_F (MidiLearnTest, EveryCallIsOneGestureForItsIndex)
{
    const auto unchanged = valueOf (FilterMorph);
    // Setting the value it already has still makes a full gesture: the call is reported, not the
    // difference.
    touch (FilterMorph, unchanged);

    using E = HostRecorder::Event;
    EXPECT_EQ (host.events, (std::vector<E> { { HostRecorder::begin, FilterMorph, 0.0f },
                                              { HostRecorder::change, FilterMorph, unchanged },
                                              { HostRecorder::end, FilterMorph, 0.0f } }));

    // A controller that drives two parameters makes one gesture each, in index order.
    host.events.clear();
    // Assigned in reverse, Step3 before Step1, so the expected order can come only from the index
    // and not from the time of assignment.
    processor->parameters[DWSeqStep3]->midiCC.store (7);
    processor->parameters[DWSeqStep1]->midiCC.store (7);
    receive (controlChange (7, 127));

    EXPECT_EQ (host.events, (std::vector<E> { { HostRecorder::begin, DWSeqStep1, 0.0f },
                                              { HostRecorder::change, DWSeqStep1, 1.0f },
                                              { HostRecorder::end, DWSeqStep1, 0.0f },
                                              { HostRecorder::begin, DWSeqStep3, 0.0f },
                                              { HostRecorder::change, DWSeqStep3, 1.0f },
                                              { HostRecorder::end, DWSeqStep3, 0.0f } }));
}

TEST_F (MidiLearnTest, ClearingForgetsControllersButKeepsArmedParameters)
{
    processor->setTouchOscMidiMapping();
    processor->parameters[FilterCut]->learnArmed.store (true);
    // Removes every number the map has just set, but a parameter that waits to be taught goes on
    // waiting.
    processor->clearMidiMap();

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (controllerOf (i), -1);

    EXPECT_TRUE (processor->parameters[FilterCut]->learnArmed.load());
}

namespace
{
    /** A value text as juce::String formatting builds it: two decimals rounded half away
        from zero (a float times 100 is exact in double), or the truncated integer, then a
        blank and the label; a list text alone. */
    juce::String juceStringValueText (const ParameterRow& row, float realValue)
    {
        const juce::String label (row.label);

        if (! row.isInteger)
            return juce::String (std::round ((double) realValue * 100.0) / 100.0, 2) + " " + label;

        const auto n = (int) realValue;
        // Takes the array by reference so that its size is still known, which lets one lambda
        // serve lists of different lengths. An index outside the list gives an empty text and no
        // read beyond the end.
        const auto list = [n] (auto& texts) { return juce::isPositiveAndBelow (n, (int) std::size (texts)) ? juce::String (texts[n]) : juce::String(); };

        // Every branch that has its own texts returns here; the numeric rules leave the switch and
        // get the plain integer with its label below.
        switch (row.textRule)
        {
            case TextRule::SyncedRate: return list (syncedRateTexts);
            case TextRule::Switch:     return n == 0 ? "Off" : (n == 1 ? "On" : "");
            case TextRule::FxStep:     return list (fxStepEffectTexts);
            case TextRule::Wave:       return list (lfoWaveTexts);
            case TextRule::ModSource:  return list (modSourceTexts);
            case TextRule::Integer:
            case TextRule::Decimal:    break;
        }

        return juce::String (n) + " " + label;
    }
}

TEST_F (MidiLearnTest, TheDisplayedPairHasTheBytesOfTheStringFormattingForEveryParameter)
{
    // Every value a controller can send, a fine grid, and the awkward ones: the rates'
    // default, thirds, the edges of choices, ties at the third decimal (0.125 % of 100).
    std::vector<float> values;

    // 0 / 127 to 127 / 127, the 128 positions of a controller. With the 401 grid steps and 8
    // special values each parameter is tested at 537 values; the repeats at 0 and 1 do no harm.
    for (int c = 0; c <= 127; ++c)
        values.push_back ((float) c / 127.0f);

    for (int k = 0; k <= 400; ++k)
        values.push_back ((float) k / 400.0f);

    for (auto v : { 0.2236068f, 1.0f / 3.0f, 2.0f / 3.0f, 0.99999994f, 1.0e-7f, 0.00125f, 0.00375f, 0.5f / 69.0f })
        values.push_back (v);

    size_t longestName = 0, longestText = 0;

    for (int index = 0; index < numParameters; ++index)
    {
        for (auto value : values)
        {
            processor->setParameterFromEditor (index, value, false);
            const auto last = processor->getLastParameter();
            // Built from realValue after the set, so a mismatch points to the formatting and not
            // to the mapping from 0..1 to real units.
            const auto expected = juceStringValueText (parameterTable[index], processor->parameters[index]->realValue());

            ASSERT_EQ (last.name, processor->getParameterName (index)) << index;
            ASSERT_EQ (last.text, expected) << processor->getParameterName (index) << " at " << value;
            ASSERT_EQ (processor->getParameterText (index), expected) << processor->getParameterName (index) << " at " << value;

            // Counted in bytes and not in characters, because it is compared with the capacity of
            // the storage.
            longestName = std::max (longestName, last.name.getNumBytesAsUTF8());
            longestText = std::max (longestText, last.text.getNumBytesAsUTF8());
        }
    }

    // "MetalizerTimeModDepth" and "11000.00 Hz" are the longest; the storage holds them whole.
    EXPECT_EQ (longestName, 21u);
    EXPECT_EQ (longestText, 11u);
    // One more than the longest text, for the terminating zero.
    EXPECT_GE (parameterNameCapacity, longestName + 1);
    EXPECT_GE (valueTextCapacity, longestText + 1);
}

TEST_F (MidiLearnTest, AnEditorGestureIsOneHostGestureThatItsChangesJoin)
{
    using E = HostRecorder::Event;
    // These build the expected events. Begin and end carry no value of their own and are recorded
    // with 0, as in the tests above.
    const auto begin = [] (int i) { return E { HostRecorder::begin, i, 0.0f }; };
    const auto change = [] (int i, float v) { return E { HostRecorder::change, i, v }; };
    const auto end = [] (int i) { return E { HostRecorder::end, i, 0.0f }; };

    // A drag: begun, three changes (the last back where it started), ended; a nested
    // begin and end (the framework's own notifications inside a drag) add nothing.
    processor->beginEditorGesture (FilterCut);
    touch (FilterCut, 0.5f);
    processor->beginEditorGesture (FilterCut);
    touch (FilterCut, 0.6f);
    // Ends the inner begin only. The drag stays open, so the host gets no end event until the
    // matching outer call.
    processor->endEditorGesture (FilterCut);

    // A learned controller on the dragged parameter joins the drag; on another one it
    // makes its own gesture.
    processor->parameters[FilterCut]->midiCC.store (20);
    processor->parameters[FilterRes]->midiCC.store (21);
    receive (controlChange (20, 127));
    // FilterRes is not being dragged, so its whole gesture lands inside the open one of FilterCut.
    // Gestures are kept per parameter and may overlap.
    receive (controlChange (21, 0));
    touch (FilterCut, 1.0f);
    processor->endEditorGesture (FilterCut);

    // Ends without a begin, and indices outside the table, reach nobody.
    processor->endEditorGesture (FilterCut);
    processor->endEditorGesture (FilterMorph);
    processor->beginEditorGesture (-1);
    processor->beginEditorGesture (numParameters);
    processor->endEditorGesture (numParameters);

    // Afterwards a single change is its own gesture again.
    touch (FilterCut, 0.25f);

    // Twelve events. The controller and the touch after it both set FilterCut to 1, and both
    // changes appear, since repeated values are not dropped. The last three show that the stray
    // ends left nothing behind that would swallow the next gesture.
    EXPECT_EQ (host.events, (std::vector<E> { begin (FilterCut), change (FilterCut, 0.5f), change (FilterCut, 0.6f),
                                              change (FilterCut, 1.0f),
                                              begin (FilterRes), change (FilterRes, 0.0f), end (FilterRes),
                                              change (FilterCut, 1.0f), end (FilterCut),
                                              begin (FilterCut), change (FilterCut, 0.25f), end (FilterCut) }));

    // The display and learning behave as for single changes.
    EXPECT_EQ (processor->getLastParameterName(), "FilterCut");
}
