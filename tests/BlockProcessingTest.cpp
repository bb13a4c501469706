/*
 * Checks QuellarnAudioProcessor::processBlock by running blocks as a host would and comparing the
 * audio with a reference filter and short formulas. Parameters are set first, then blocks are
 * processed in place and results are read from the buffer or from the processor's fields. State
 * carries over from block to block, so many expectations depend on how many samples have already
 * run. The tests that compare audio stay short enough to remain in step 0, which at 120 bpm ends
 * just before sample 5513.
 */
#include "PersistenceHelpers.h"
#include "QuellarnAudioProcessor.h"
#include "TemporaryHome.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr double rate = 44100.0;
    constexpr double pi = 3.141592653589793;

    // A host position of our choosing, or none at all.
    struct TestPlayHead  : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override   { return position; }

        // Either value may be nullopt while a position is still given. That differs from an empty
        // position, where the host reports nothing at all.
        void set (juce::Optional<std::int64_t> samples, juce::Optional<double> bpm)
        {
            PositionInfo info;
            info.setTimeInSamples (samples);
            info.setBpm (bpm);
            position = info;
        }

        juce::Optional<PositionInfo> position;
    };

    // What the host would be told.
    struct ChangeRecorder  : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.push_back ({ index, value });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::vector<std::pair<int, float>> changes;
    };

    /** The values a seeded generator gives randomise-all and then the fills, drawn in
        that order; the two random switches end at 0. */
    std::vector<float> randomisedValues (std::int64_t seed, bool fxFill, bool dwFill)
    {
        juce::Random expected (seed);
        std::vector<float> values ((size_t) numParameters);

        // The two switches take no draw; one spent on them would shift every value after it. The
        // fills later overwrite the step values drawn here, but these draws still have to be used
        // up.
        for (int i = 0; i < numParameters; ++i)
            if (i != FxSeqRandom && i != DWSeqRandom)
                values[(size_t) i] = expected.nextFloat();

        // nextInt (4) gives 0 to 3, so a filled FX step is 0, 1/3, 2/3 or 1. With fxFill off the
        // loop draws nothing.
        for (int k = 0; fxFill && k < 16; ++k)
            values[(size_t) (FxSeqStep0 + k)] = (float) expected.nextInt (4) / 3.0f;

        for (int k = 0; dwFill && k < 16; ++k)
            values[(size_t) (DWSeqStep0 + k)] = expected.nextFloat();

        return values;
    }

    class BlockProcessing  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            processor->setPlayHead (&head);
            processor->prepareToPlay (rate, 512);
        }

        /** A new instance, for cases that need state no reset clears (a captured slice). */
        void renew()
        {
            processor = std::make_unique<QuellarnAudioProcessor>();
            SetUp();
        }

        void set (int index, float normalised)
        {
            processor->setParameter (index, normalised);
            ASSERT_EQ (processor->getParameter (index), normalised) << index;
        }

        /** An integer parameter set to a whole value, from the middle of its span. */
        void setInteger (int index, int value)
        {
            // The added half keeps the value away from the edge between two integers, where float
            // rounding could tip it into the neighbour. In a row from 0 to 4, value 2 becomes 2.5
            // / 4 = 0.625, while 4 would give 4.5 / 4, above 1, and so is sent as 1.
            const auto& row = parameterTable[index];
            const auto span = row.maximum - row.minimum;
            set (index, (float) value >= row.maximum ? 1.0f : ((float) value - row.minimum + 0.5f) / span);
            ASSERT_EQ (processor->parameters[index]->integerValue(), value) << index;
        }

        void setAllSteps (int firstStep, float normalised)
        {
            for (int k = 0; k < 16; ++k)
                set (firstStep + k, normalised);
        }

        /** Runs one block over the given channels and returns them processed. */
        std::vector<std::vector<float>> process (std::vector<std::vector<float>> channels,
                                                 const juce::MidiBuffer& midi = {})
        {
            // The length comes from the first channel, so the others must be at least as long. The
            // vectors are taken by value, which leaves the caller's input unchanged for
            // comparison.
            const auto numChannels = (int) channels.size();
            const auto numSamples = channels.empty() ? 0 : (int) channels[0].size();
            juce::AudioBuffer<float> buffer (numChannels, numSamples);

            for (int c = 0; c < numChannels; ++c)
                buffer.copyFrom (c, 0, channels[(size_t) c].data(), numSamples);

            auto events = midi;
            processor->processBlock (buffer, events);

            for (int c = 0; c < numChannels; ++c)
                std::copy (buffer.getReadPointer (c), buffer.getReadPointer (c) + numSamples, channels[(size_t) c].begin());

            return channels;
        }

        std::vector<float> processMono (const std::vector<float>& signal)
        {
            return process ({ signal, signal })[0];
        }

        void processSilence (int numSamples)
        {
            process ({ std::vector<float> ((size_t) numSamples), std::vector<float> ((size_t) numSamples) });
        }

        /** The default pre-filter (11000 Hz, no resonance, low-pass) fed the way the block feeds it. */
        static std::vector<float> lowPassReference (const std::vector<float>& input)
        {
            // The filter starts with empty state, so the reference only matches a processor that
            // has just been prepared or renewed. It leaves out the FX and dry/wet stages, which
            // lets the tests apply those as formulas on top.
            PreFilter filter;
            filter.setSampleRate (rate);
            filter.setCutoff (11000.0f);
            filter.setResonance (0.0f);

            std::vector<float> output;

            for (auto x : input)
            {
                filter.updateCoefficients();
                filter.processSample ((double) x);
                output.push_back (filter.morphedOutput (0.0f));
            }

            return output;
        }

        // The home and the head are declared before the processor, so they exist before it is
        // built and outlive it. The processor is handed a plain pointer to the head.
        TemporaryHome home;
        TestPlayHead head;   // gives no position until a test sets one
        std::unique_ptr<QuellarnAudioProcessor> processor = std::make_unique<QuellarnAudioProcessor>();
    };
}

//==============================================================================
TEST_F (BlockProcessing, DenormalOffsetChangesSignEveryBlock)
{
    // At the default settings the output is the dry input, so with silence going in only the
    // offset is left. All 64 samples of a block share one sign, and the first block after
    // preparing is negative.
    const std::vector<float> silence (64, 0.0f);

    for (const float expected : { -1.0e-25f, 1.0e-25f, -1.0e-25f })
        for (auto sample : processMono (silence))
            ASSERT_EQ (sample, expected);
}

TEST_F (BlockProcessing, FxStepChoosesTheSignalHeard)
{
    struct Row
    {
        const char* effect;
        float stepValue;
        std::function<float (const std::vector<float>& filtered, int n)> expected;
    };

    // Driller: a 220-sample slice captured from the first sample and replayed at ratio 1.
    // Metalizer: 441 samples of delay, no feedback, an empty ring at first.
    // Reducer: Reduction 4 keeps every fourth sample.
    const Row rows[] =
    {
        { "filter",     0.0f,        [] (const auto& f, int n) { return f[(size_t) n]; } },
        { "driller",    1.0f / 3.0f, [] (const auto& f, int n) { return f[(size_t) (n % 220)]; } },
        { "metalizer",  2.0f / 3.0f, [] (const auto& f, int n) { return n < 441 ? 0.0f : f[(size_t) (n - 441)]; } },
        { "metalizer",  0.99f,       [] (const auto& f, int n) { return n < 441 ? 0.0f : f[(size_t) (n - 441)]; } },
        { "reducer",    1.0f,        [] (const auto& f, int n) { return f[(size_t) (n - n % 4)]; } },
    };

    const auto input = TestSignals::noise (2048);
    const auto filtered = lowPassReference (input);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.effect);
        renew();

        // The choice is cut down, not rounded: 0.99 x 3 is 2.97 and still means the metalizer, and
        // only 1.0 reaches the reducer.
        set (FxSeqStep0, row.stepValue);
        setAllSteps (DWSeqStep0, 1.0f);
        // 5 ms at 44100 Hz is 220.5 samples, cut to 220. The driller captures again only after
        // 6820 samples, so all 2048 samples replay the first slice: output 500 is sample 60 of the
        // filtered input.
        setInteger (DrillSize, 5);
        set (MetalizerTime, 9.0f / 69.0f);
        setInteger (Reduction, 4);

        const auto output = processMono (input);

        for (int n = 0; n < 2048; ++n)
            ASSERT_NEAR (output[(size_t) n], row.expected (filtered, n), 1.0e-4f) << n;
    }
}

TEST_F (BlockProcessing, DryWetStepCrossfadesDryAndChosen)
{
    const auto input = TestSignals::noise (512);
    const auto filtered = lowPassReference (input);

    // At 0.25 an input of 0.8 with a filtered value of 0.4 gives 0.75 x 0.8 + 0.25 x 0.4 = 0.7.
    // The dry end has to match the input exactly.
    for (const float wet : { 0.0f, 0.25f, 1.0f })
    {
        // Preparing again clears the filter state left by the last pass. Without it the next pass
        // would be compared with a reference that starts from silence.
        processor->prepareToPlay (rate, 512);
        set (DWSeqStep0, wet);
        const auto output = processMono (input);

        for (size_t n = 0; n < input.size(); ++n)
        {
            if (wet == 0.0f)
                ASSERT_EQ (output[n], input[n]) << n;   // the offset is far below a float's step here
            else
                ASSERT_FLOAT_EQ (output[n], (1.0f - wet) * input[n] + wet * filtered[n]) << wet << " " << n;
        }
    }
}

TEST_F (BlockProcessing, ChannelsShareOneLfoTickPerSample)
{
    // A moving LFO on several targets: were it ticked per channel, the right channel would
    // hear other values than the left one.
    setInteger (Lfo1A_Wave, (int) LfoWave::Sine);
    set (Lfo1A_Rate, 0.5f);   // 5 Hz
    set (Lfo1_Morph, 0.0f);
    setInteger (FilterCutModSrc, (int) ModSource::Lfo1);
    set (FilterCutModDepth, 1.0f);
    setInteger (DrillRatioModSrc, (int) ModSource::Lfo1A);
    set (DrillRatioModDepth, 1.0f);
    // The driller step brings the ratio modulation into the audio, and 0.8 wet leaves both paths
    // in the output. 4096 samples are a little under half a turn of the 5 Hz sine, so the
    // modulation keeps moving throughout.
    set (FxSeqStep0, 1.0f / 3.0f);
    setAllSteps (DWSeqStep0, 0.8f);

    const auto input = TestSignals::noise (4096);
    const auto output = process ({ input, input });

    EXPECT_EQ (output[0], output[1]);
    // Guards against an empty pass, since two untouched channels would also equal each other.
    EXPECT_NE (output[0], input);
}

//==============================================================================
TEST_F (BlockProcessing, RandomiseAllThenTheFillsDrawInOrderAndPlayAtOnce)
{
    ChangeRecorder host;
    processor->addListener (&host);

    processor->random.setSeed (11);
    processor->randomPresetRequested = true;
    set (FxSeqRandom, 1.0f);
    set (DWSeqRandom, 1.0f);

    processSilence (16);

    const auto values = randomisedValues (11, true, true);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (processor->getParameter (i), values[(size_t) i]) << i;

    for (int k = 0; k < 16; ++k)
    {
        // A step drawn as k / 3 gives a whole number when multiplied by 3. A plain nextFloat left
        // over from randomise-all would almost surely fail here, so this shows that the fill came
        // last.
        const auto step = processor->getParameter (FxSeqStep0 + k) * 3.0f;
        EXPECT_EQ (step, std::round (step)) << k;
        EXPECT_EQ (processor->fxStepValues[k], processor->getParameter (FxSeqStep0 + k)) << k;
        EXPECT_EQ (processor->dwStepValues[k], processor->getParameter (DWSeqStep0 + k)) << k;
    }

    EXPECT_FALSE (processor->randomPresetRequested);
    EXPECT_EQ (processor->getParameter (FxSeqRandom), 0.0f);
    EXPECT_EQ (processor->getParameter (DWSeqRandom), 0.0f);

    // The host hears every change: 83 random values, 2 x 16 fills and the two switches.
    ASSERT_EQ (host.changes.size(), 83u + 32u + 2u);
    // Entries 0 to 82 are the random values and 83 to 98 the FX fill, so index 99 is the FX switch
    // going off. The DW fill takes 100 to 115 and its switch is entry 116. The two set calls
    // before the block add no entry.
    EXPECT_EQ (host.changes[83 + 16], std::make_pair ((int) FxSeqRandom, 0.0f));
    EXPECT_EQ (host.changes.back(), std::make_pair ((int) DWSeqRandom, 0.0f));

    processor->removeListener (&host);
}

TEST_F (BlockProcessing, ClearRequestForgetsEveryControllerOnce)
{
    for (int i = 0; i < numParameters; ++i)
        processor->parameters[i]->midiCC = i % 128;

    processor->clearMidiMapRequested = true;
    processSilence (8);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (processor->parameters[i]->midiCC.load(), -1) << i;

    EXPECT_FALSE (processor->clearMidiMapRequested);

    // A controller learned after the request was served stays learned.
    processor->parameters[FilterCut]->midiCC = 20;
    processSilence (8);
    EXPECT_EQ (processor->parameters[FilterCut]->midiCC.load(), 20);
}

TEST_F (BlockProcessing, PresetComesFirstThenClearThenRandomiseAll)
{
    // The preset switches the FX fill on: only a preset served before the fills gets it.
    writeBytes (home.presetFolder() / "First.qvp",
                "<QUELLARN_PRESET PresetName=\"First\" FxSeqRandom=\"1\" FilterCut=\"0.25\" DWSeqRandom=\"0\"/>");
    processor->presetList.rescan();

    for (int i = 0; i < numParameters; ++i)
        processor->parameters[i]->midiCC = 30;

    processor->random.setSeed (5);
    processor->requestedPresetIndex = 0;
    processor->presetChangeRequested = true;
    processor->clearMidiMapRequested = true;
    processor->randomPresetRequested = true;
    processSilence (8);

    const auto values = randomisedValues (5, true, false);

    for (int i = 0; i < numParameters; ++i)
    {
        // FilterCut ends at its random draw and not at the preset's 0.25, so randomise-all ran
        // after the preset. Had it run first, the preset would have put 0.25 back.
        EXPECT_EQ (processor->getParameter (i), values[(size_t) i]) << i;
        EXPECT_EQ (processor->parameters[i]->midiCC.load(), -1) << i;
    }

    EXPECT_EQ (processor->getCurrentPresetName(), "First");
    EXPECT_FALSE (processor->presetChangeRequested);
    EXPECT_FALSE (processor->clearMidiMapRequested);
    EXPECT_FALSE (processor->randomPresetRequested);
}

TEST_F (BlockProcessing, MidiCountsAtItsSampleAndIsHeardFromTheNextBlock)
{
    writeBytes (home.presetFolder() / "Wet.qvp", "<QUELLARN_PRESET PresetName=\"Wet\" DWSeqStep1=\"1\"/>");
    processor->presetList.rescan();
    processor->parameters[DWSeqStep0]->midiCC = 20;

    const auto input = TestSignals::noise (64);

    struct Row
    {
        int sample;
        bool handled;
    };

    // Program changes outside the block are never handled; inside it they are, at their sample.
    const Row rows[] = { { -1, false }, { 64, false }, { 1000, false }, { 63, true }, { 10, true } };

    for (const auto& row : rows)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, 0), row.sample);
        process ({ input, input }, midi);
        EXPECT_EQ (processor->presetChangeRequested.load(), row.handled) << row.sample;
        EXPECT_EQ (processor->getCurrentPresetName(), "Init") << row.sample;
        // The request is dropped by hand, or the next pass would load the preset at its start and
        // the name would no longer be Init.
        processor->presetChangeRequested = false;
    }

    // A learned controller moves its parameter at once; the block still plays its snapshot.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 127), 0);
    const std::vector<std::uint8_t> sysex (64, 0x11);
    midi.addEvent (juce::MidiMessage::createSysExMessage (sysex.data(), (int) sysex.size()), 5);

    // Step 0 is dry when the block starts, so the output equals the input although the controller
    // at sample 0 has already raised the step to 1. The sysex in the same buffer must not disturb
    // this.
    EXPECT_EQ (process ({ input, input }, midi)[0], input);
    EXPECT_EQ (processor->getParameter (DWSeqStep0), 1.0f);
    EXPECT_NE (processMono (input), input);

    // The program change is served at the next block's start.
    midi.clear();
    // Channel 16 is accepted just as channel 1 was, and program 3 loads Wet although that is the
    // only preset written here.
    midi.addEvent (juce::MidiMessage::programChange (16, 3), 10);
    process ({ input, input }, midi);
    EXPECT_EQ (processor->getCurrentPresetName(), "Init");
    processSilence (1);
    EXPECT_EQ (processor->getCurrentPresetName(), "Wet");
    EXPECT_EQ (processor->getParameter (DWSeqStep1), 1.0f);
}

TEST_F (BlockProcessing, ZeroSampleBlockServesRequestsButRunsNoSample)
{
    processor->randomPresetRequested = true;
    processor->random.setSeed (3);
    set (FxSeqRandom, 1.0f);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor->processBlock (empty, midi);

    EXPECT_FALSE (processor->randomPresetRequested);
    EXPECT_EQ (processor->getParameter (FxSeqRandom), 0.0f);
    // The block still takes its parameter snapshot, after randomise-all has changed the
    // parameters. What moves per sample, the position and the LFO, stays where it was.
    EXPECT_EQ (processor->filterCut, processor->parameters[FilterCut]->realValue());
    EXPECT_EQ (processor->nextBlockPosition, 0);
    EXPECT_EQ (processor->lfo1AOutput.load(), 0.0f);
}

TEST_F (BlockProcessing, BufferWithoutChannelsRunsNoChain)
{
    set (Lfo1A_Rate, 1.0f);
    // With this wave a single tick would already leave 1 in lfo1AOutput, so the 0 read below means
    // that no tick took place.
    setInteger (Lfo1A_Wave, (int) LfoWave::SawDown);   // 1 at phase 0

    juce::AudioBuffer<float> none (0, 512);
    juce::MidiBuffer midi;
    processor->processBlock (none, midi);

    EXPECT_EQ (processor->lfo1AOutput.load(), 0.0f);
    EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 0);
}

TEST_F (BlockProcessing, MonoLayoutLeavesChannelOneAlone)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor->setBusesLayout (mono));
    processor->prepareToPlay (rate, 512);

    setAllSteps (DWSeqStep0, 1.0f);
    set (FilterCut, 0.5f);

    const auto left = TestSignals::noise (512, 1);
    const auto right = TestSignals::noise (512, 2);
    const auto output = process ({ left, right });

    EXPECT_NE (output[0], left);
    EXPECT_EQ (output[1], right);

    // Channel 1's filter took the block's cutoff but filtered nothing.
    const auto& idle = *processor->preFilters[1];
    EXPECT_EQ (idle.getBaseCutoff(), processor->filterCut);
    EXPECT_EQ (idle.getFrequency(), processor->preFilters[0]->getFrequency());
    // A filter that had taken in noise would hold some state, and these outputs would show it.
    // Zero at each morph setting means that only the coefficients were updated.
    EXPECT_EQ (idle.morphedOutput (0.0f), 0.0f);
    EXPECT_EQ (idle.morphedOutput (0.5f), 0.0f);
    EXPECT_EQ (idle.morphedOutput (1.0f), 0.0f);
}

//==============================================================================
TEST_F (BlockProcessing, FollowsTheHostsPositionAndTempo)
{

    // 96 bpm: 110250 samples per bar, 6890.625 per "1/16" step; step 5 starts at 34453.125.
    head.set (34453, 96.0);
    // Sample 34453 lies 0.125 before the border and still belongs to step 4, so the first sample
    // of step 5 is 34454. A bar is four beats of 0.625 s, or 2.5 x 44100 = 110250 samples.
    processSilence (1);
    EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 4);
    EXPECT_EQ (processor->fxSequencer.getSamplesPerBar(), 110250);

    head.set (34454, 96.0);
    processSilence (1);
    EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 5);
    EXPECT_EQ (processor->dwSequencer.getCurrentStep(), 5);

    // Pre-roll: the pattern runs on backwards from the cycle's end.
    head.set (-1, 96.0);
    // Dividing -1 by the step length and cutting towards zero would give step 0. The position has
    // to be wrapped into the 16-step cycle, which gives 15.
    processSilence (1);
    EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 15);

}

TEST_F (BlockProcessing, KeepsTheLastValidTempo)
{
    head.set (0, 100.0);
    processSilence (1);
    ASSERT_EQ (processor->hostBpm, 100.0f);

    // 1.0e300 is finite as a double but beyond the range of a float, so it would not survive a
    // conversion to one. The nullopt entry is a host that gives a position but no tempo.
    const juce::Optional<double> invalidTempos[] =
    {
        juce::nullopt, 0.0, -120.0, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), 1.0e300
    };

    for (const auto& tempo : invalidTempos)
    {
        head.set (0, tempo);
        processSilence (1);
        EXPECT_EQ (processor->hostBpm, 100.0f);
        EXPECT_EQ (processor->fxSequencer.getSamplesPerBar(), 105840);   // 2400 ms at 44.1 kHz
    }

}

TEST_F (BlockProcessing, WithoutAHostPositionTheTimelineRunsOn)
{
    struct Row
    {
        const char* host;
        juce::AudioPlayHead* playHead;
        bool givesPosition;
    };

    // The order matters: the head gives no position until the last row sets one, and it is shared
    // by all rows, as renew replaces only the processor.
    const Row rows[] = { { "no play head", nullptr, false }, { "no position", &head, false },
                         { "tempo only", &head, true } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.host);
        renew();
        processor->setPlayHead (row.playHead);

        if (row.givesPosition)
            head.set (juce::nullopt, 120.0);

        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer (2, 512);

        // 120 bpm: step 1 of "1/16" starts at sample 5513, inside the eleventh block.
        for (int block = 0; block < 10; ++block)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
        }

        // Ten blocks end at sample 5119, so the step is still 0. The eleventh runs from 5120 to
        // 5631 and passes 5513.
        EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 0);
        processor->processBlock (buffer, midi);
        EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 1);
    }
}

TEST_F (BlockProcessing, AfterAHostPositionTheTimelineContinuesFromIt)
{

    // 120 bpm: step 19 (shown as 3) starts at 104738.
    head.set (104000, 120.0);
    // Samples 104000 to 104511 lie in step 18, shown as 18 mod 16 = 2. The next block must go on
    // at 104512 without help from the host; a timeline starting again at 0 would show step 0.
    processSilence (512);
    EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 2);

    head.position = {};
    processSilence (512);   // 104512 .. 105023
    EXPECT_EQ (processor->fxSequencer.getCurrentStep(), 3);

}

//==============================================================================
TEST_F (BlockProcessing, RetriggerRestartsLfosAtFxStepChangesOnly)
{
    // A 5 Hz square: +1 for 4410 samples, then -1. At 120 bpm "1/16" the second FX step
    // starts at sample 5513, where the free-running square is at -1.
    for (const bool retrigger : { false, true })
    {
        SCOPED_TRACE (retrigger ? "retrigger" : "free running");
        processor->prepareToPlay (rate, 512);
        setInteger (Lfo1A_Wave, (int) LfoWave::Square);
        set (Lfo1A_Rate, 0.5f);
        set (Lfo1A_Retrigger, retrigger ? 1.0f : 0.0f);
        processor->nextBlockPosition = 0;

        // Samples 0 to 5512 are all in step 0, so both passes end alike at -1. One more sample
        // enters step 1: with retrigger the square restarts at phase 0 and gives +1, without it
        // the phase runs on.
        processSilence (5513);
        EXPECT_EQ (processor->lfo1AOutput.load(), -1.0f);

        processSilence (1);
        EXPECT_EQ (processor->lfo1AOutput.load(), retrigger ? 1.0f : -1.0f);
    }

    // A stopped host repeats its position: the step never changes, the LFO runs on.
    processor->prepareToPlay (rate, 1000);
    // Retrigger is still on from the last pass. If a repeated position counted as a step change,
    // the LFO would restart with each block and end at its sample 999, where the square is +1.
    head.set (1000, 120.0);   // every block within step 0

    for (int block = 0; block < 5; ++block)
        processSilence (1000);

    EXPECT_EQ (processor->lfo1AOutput.load(), -1.0f);   // sample 4999 of the free run
}

TEST_F (BlockProcessing, ModulationReachesTheChannelsObjects)
{
    // An LFO at rate 0 holds its first table value: +1 for the square, -1 for the saw up.
    struct Row
    {
        LfoWave wave;
        float source;
        int reducerRun;
    };

    const Row rows[] = { { LfoWave::Square, 1.0f, 40 }, { LfoWave::SawUp, -1.0f, 20 } };
    const auto input = TestSignals::noise (400);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.source);
        processor->prepareToPlay (rate, 512);
        set (Lfo1A_Rate, 0.0f);
        setInteger (Lfo1A_Wave, (int) row.wave);

        set (FilterCut, 0.298748f);   // about 1000 Hz
        setInteger (FilterCutModSrc, (int) ModSource::Lfo1A);
        set (FilterCutModDepth, 1.0f);

        setInteger (Reduction, 30);
        setInteger (ReductionModSrc, (int) ModSource::Lfo1A);
        set (ReductionModDepth, 1.0f);

        set (FilterMorph, 1.0f);   // high-pass: still the input at a cutoff of 0
        // Step 0 is the reducer and fully wet, so the held samples reach the output. The last
        // check works both ways: a new value at each multiple of 20 or 40, and no change in
        // between.
        set (FxSeqStep0, 1.0f);
        set (DWSeqStep0, 1.0f);

        const auto output = processMono (input);

        // The cutoff swings between 0 and twice its base.
        const auto cutoff = row.source > 0 ? 2.0 * (double) processor->filterCut : 0.0;
        EXPECT_NEAR (processor->preFilters[0]->getFrequency(), 2.0 * std::sin (pi * cutoff / (2.0 * rate)), 1.0e-12);

        // Reduction 30 (hold 29) swings between holds of 19 and 39: runs of 20 and 40 samples.
        for (int n = 1; n < 400; ++n)
            ASSERT_EQ (output[(size_t) n] != output[(size_t) n - 1], n % row.reducerRun == 0) << n;
    }
}
