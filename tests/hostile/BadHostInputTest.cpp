/*
 * Drives the processor object directly, so rows can also read and set its fields. Each row gets a
 * new Rig, which attaches a play head with an ordinary tempo and counts the blocks whose output is
 * not finite. The test body then checks that count and the parameter ranges, returns to a stereo
 * layout with all steps dry, and compares three sine blocks with their input. It does not prepare
 * the processor again, so whatever state the row left is still in place for that comparison.
 */
#include "HostileSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

/*  What a host can throw at the processor, one row each: every row must neither crash
    nor give output that is not finite, and must leave the processor able to play an
    ordinary block that, with every dry/wet step at 0, gives the input back.
*/
namespace
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr float flt_max = std::numeric_limits<float>::max();

    struct Rig
    {
        QuellarnAudioProcessor processor;
        Hostile::TestPlayHead playHead;
        // Sets the phase of the sine only. process leaves the play head alone, so the host's time
        // changes just where a row or the test sets it.
        std::int64_t position = 0;
        int nonFiniteBlocks = 0;

        Rig()
        {
            processor.setPlayHead (&playHead);
            playHead.set (120.0, 0);
        }

        /** Processes one block of the sine (or of the given buffer), counting it when its
            output is not finite. */
        void process (juce::AudioBuffer<float>& buffer)
        {
            // The buffer is processed in place, so a caller that needs the input afterwards must
            // copy it first. A block adds at most 1 to the count, however many channels are bad.
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
            position += buffer.getNumSamples();

            if (! Hostile::isFinite (buffer))
                ++nonFiniteBlocks;
        }

        void process (int numSamples, int numChannels = 2)
        {
            juce::AudioBuffer<float> buffer (numChannels, numSamples);
            Hostile::fillSine (buffer, position);
            process (buffer);
        }
    };

    struct Row
    {
        const char* name;
        std::function<void (Rig&)> run;
    };

    // Spreads the values over a block of 256, at different places in the two channels: the first
    // three go to samples 7, 38 and 69 on the left and 250, 221 and 192 on the right. At most nine
    // fit, the ninth landing on 255 and 18; a tenth would fall outside the buffer.
    void nonFiniteSamples (Rig& rig, std::initializer_list<float> values)
    {
        Hostile::activateEverything (rig.processor);
        juce::AudioBuffer<float> buffer (2, 256);
        Hostile::fillSine (buffer, 0);
        int i = 0;

        for (float value : values)
        {
            buffer.setSample (0, 7 + 31 * i, value);
            buffer.setSample (1, 250 - 29 * i, value);
            ++i;
        }

        rig.process (buffer);
        // Ordinary input, long enough to bring out bad values that an effect stored during the
        // block before.
        rig.process (4096);
    }

    // Sets tempo and position independently of the sine, which still starts from the rig's own
    // position. The processor is not prepared here, so these rows also run without prepareToPlay.
    void timeline (Rig& rig, double bpm, std::int64_t position)
    {
        Hostile::activateEverything (rig.processor);
        rig.playHead.set (bpm, position);
        rig.process (1024);
        rig.process (1024); // the host's position stands still
    }

    const Row rows[] =
    {
        { "ProcessBeforePrepareToPlay", [] (Rig& rig)
            {
                Hostile::activateEverything (rig.processor);
                rig.process (512);
            } },

        { "BlocksLargerThanPrepared", [] (Rig& rig)
            {
                // Prepares for 64 samples, then sends 256 times that, and last one sample more
                // than was announced.
                rig.processor.prepareToPlay (44100.0, 64);
                Hostile::activateEverything (rig.processor);
                rig.process (16384);
                rig.process (65);
            } },

        { "ZeroSampleBlockStillServesRequests", [] (Rig& rig)
            {
                rig.processor.prepareToPlay (44100.0, 512);
                // Read beforehand because the block is expected to flip its sign. Together with
                // the cleared request this shows that a call of no samples still does its
                // per-block work and does not return early.
                const auto before = rig.processor.denormalOffset;
                rig.processor.randomPresetRequested = true;
                rig.process (0);
                EXPECT_FALSE (rig.processor.randomPresetRequested.load());
                EXPECT_EQ (rig.processor.denormalOffset, -before);
            } },

        { "SampleRateChangedBetweenBlocks", [] (Rig& rig)
            {
                Hostile::activateEverything (rig.processor);

                // Goes up and down between rates without a new processor, so buffers sized for one
                // rate meet both higher and lower ones. A valid rate must be stored exactly as
                // given.
                for (double rate : { 44100.0, 96000.0, 8000.0, 192000.0, 48000.0 })
                {
                    rig.processor.prepareToPlay (rate, 512);
                    EXPECT_EQ (rig.processor.sampleRate, rate);
                    rig.process (512);
                }
            } },

        { "SampleRateNotAPositiveNumber", [] (Rig& rig)
            {
                Hostile::activateEverything (rig.processor);

                for (double rate : { 0.0, -44100.0, nan, inf, -inf, 1.0e12 })
                {
                    rig.processor.prepareToPlay (rate, 512);
                    // Asks only that the stored rate be finite and above zero, not which one
                    // replaces a bad value. 1.0e12 meets that as it is, so there the block that
                    // follows is the real trial.
                    EXPECT_TRUE (std::isfinite (rig.processor.sampleRate) && rig.processor.sampleRate > 0.0) << rate;
                    rig.process (512);
                }
            } },

        { "NotANumberInput",        [] (Rig& rig) { nonFiniteSamples (rig, { (float) nan, (float) nan, (float) nan }); } },
        { "InfiniteInput",          [] (Rig& rig) { nonFiniteSamples (rig, { (float) inf, (float) -inf, (float) inf }); } },
        { "HugeAndDenormalInput",   [] (Rig& rig) { nonFiniteSamples (rig, { 1.0e30f, -1.0e30f, 1.0e-40f, -1.0e-44f }); } },

        // Finite, but at a low rate the filter's gain would carry it past the largest float,
        // into the effects' buffers, which would keep it.
        { "LargestFloatInput", [] (Rig& rig)
            {
                // The rate is set first because the filter's gain depends on it. The largest float
                // is about 3.4e38, so 3.0e38 overflows with a gain of just 1.2.
                rig.processor.prepareToPlay (8000.0, 512);
                nonFiniteSamples (rig, { flt_max, -flt_max, 3.0e38f, -1.0e30f });
            } },

        { "NoPlayHead", [] (Rig& rig)
            {
                rig.processor.setPlayHead (nullptr);
                Hostile::activateEverything (rig.processor);
                rig.process (2048);
            } },

        { "PlayHeadWithoutTimeInfo", [] (Rig& rig)
            {
                // The play head stays attached but has nothing to report, unlike the row before,
                // where there is none at all.
                rig.playHead.info = {};
                Hostile::activateEverything (rig.processor);
                rig.process (2048);
                rig.process (2048);
            } },

        { "PositionWithoutTempo", [] (Rig& rig)
            {
                // Only the sample position is filled in; JUCE keeps each field optional, so the
                // tempo reads as absent and not as 0.
                juce::AudioPlayHead::PositionInfo info;
                info.setTimeInSamples (44100);
                rig.playHead.info = info;
                Hostile::activateEverything (rig.processor);
                rig.process (2048);
            } },

        { "TempoZero",              [] (Rig& rig) { timeline (rig, 0.0, 0); } },
        { "TempoNegative",          [] (Rig& rig) { timeline (rig, -120.0, 0); } },
        { "TempoNotANumber",        [] (Rig& rig) { timeline (rig, nan, 0); } },
        { "TempoInfinite",          [] (Rig& rig) { timeline (rig, inf, 0); } },
        { "TempoBeyondAnyBar",      [] (Rig& rig) { timeline (rig, 1.0e12, 0); } },
        { "NegativePosition",       [] (Rig& rig) { timeline (rig, 120.0, -100'000); } },
        { "LowestPosition",         [] (Rig& rig) { timeline (rig, 120.0, std::numeric_limits<std::int64_t>::min()); } },
        { "HighestPosition",        [] (Rig& rig) { timeline (rig, 120.0, std::numeric_limits<std::int64_t>::max() - 100); } },

        { "MonoLayout", [] (Rig& rig)
            {
                // The layout has to be mono before preparing, so that the processor prepares for
                // the single channel it is then given.
                rig.processor.setPlayConfigDetails (1, 1, 44100.0, 512);
                rig.processor.prepareToPlay (44100.0, 512);
                Hostile::activateEverything (rig.processor);
                rig.process (512, 1);
            } },

        { "RefusedSpeakerArrangements", [] (Rig& rig)
            {
                using Set = juce::AudioChannelSet;
                // Builds a layout with one input and one output bus, so that each refusal below
                // differs only in its channel sets.
                const auto layout = [] (Set in, Set out)
                {
                    juce::AudioProcessor::BusesLayout l;
                    l.inputBuses.add (in);
                    l.outputBuses.add (out);
                    return l;
                };

                EXPECT_FALSE (rig.processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
                EXPECT_FALSE (rig.processor.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
                EXPECT_FALSE (rig.processor.checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
                // The checks above only ask; this one tries to apply the layout. The channel
                // counts that follow show that a refused attempt leaves the stereo layout in
                // force.
                EXPECT_FALSE (rig.processor.setBusesLayout (layout (Set::stereo(), Set::mono())));
                EXPECT_EQ (rig.processor.getTotalNumInputChannels(), 2);
                EXPECT_EQ (rig.processor.getTotalNumOutputChannels(), 2);
                rig.process (512);
            } },

        { "ChunksOfZeroAndEightBytes", [] (Rig& rig)
            {
                auto& p = rig.processor;
                // A value and a controller assignment are both changed before the state is saved,
                // so a chunk that resets or overwrites either one is noticed.
                p.setParameter (FilterCut, 0.3f);
                p.parameters[DrillSize]->midiCC = 33;
                juce::MemoryBlock before;
                p.getStateInformation (before);

                const unsigned char magicAndLength[][8] = {
                    { 0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0 },
                    { 0x56, 0x43, 0x32, 0x21, 100, 0, 0, 0 },
                    { 0x56, 0x43, 0x32, 0x21, 0xff, 0xff, 0xff, 0x7f },
                    { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff } };

                // No data at all, then a valid pointer with a size of 0: neither may be read as a
                // state.
                p.setStateInformation (nullptr, 0);
                p.setStateInformation (magicAndLength[0], 0);

                for (const auto* chunk : magicAndLength)
                    p.setStateInformation (chunk, 8);

                EXPECT_EQ (p.getParameter (FilterCut), 0.3f);
                EXPECT_EQ (p.parameters[DrillSize]->midiCC.load(), 33);

                // Comparing the whole saved state also catches changes outside the two settings
                // checked by hand.
                juce::MemoryBlock after;
                p.getStateInformation (after);
                EXPECT_EQ (after, before);
                rig.process (512);
            } },

        // A document nested deeper than any recursive parser's stack allows.
        { "DeeplyNestedChunk", [] (Rig& rig)
            {
                rig.processor.setParameter (FilterCut, 0.3f);
                const auto chunk = Hostile::wrapChunk (Hostile::nestedDocument ("QUELLARN_STATE", 1'000'000));
                rig.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
                // The value must survive: the document is to be turned down as a whole, not loaded
                // in part or replaced by defaults.
                EXPECT_EQ (rig.processor.getParameter (FilterCut), 0.3f);
                rig.process (512);
            } },

        { "DeeplyNestedPresetFile", [] (Rig& rig)
            {
                rig.processor.setParameter (FilterCut, 0.3f);
                // Takes the same depth through the file loader. The file is written, loaded and
                // deleted within the row, so none is left behind for a later run.
                const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("nested.qvp");
                file.replaceWithText (Hostile::nestedDocument ("QUELLARN_PRESET", 1'000'000));
                rig.processor.loadPreset (file.getFullPathName());
                file.deleteFile();
                EXPECT_EQ (rig.processor.getParameter (FilterCut), 0.3f);
                rig.process (512);
            } },
    };

    // Makes GoogleTest show a row by its name; it must stay in the same namespace as Row to be
    // found.
    void PrintTo (const Row& row, std::ostream* os)  { *os << row.name; }

    class BadHostInput  : public testing::TestWithParam<Row> {};
}

TEST_P (BadHostInput, NoCrashFiniteOutputAndAnOrdinaryBlockAfter)
{
    Rig rig;
    GetParam().run (rig);

    EXPECT_EQ (rig.nonFiniteBlocks, 0) << "blocks were not finite";
    EXPECT_TRUE (Hostile::parametersInRange (rig.processor));

    // The next ordinary blocks, all dry: the input plus at most the denormal offset, so
    // nothing the row did may linger in the state.
    rig.processor.setPlayConfigDetails (2, 2, rig.processor.sampleRate, 512);
    rig.playHead.set (120.0, 0);
    // With effect and dry/wet steps at 0 the output should follow the input, which makes leftovers
    // from the row measurable.
    Hostile::setAllSteps (rig.processor, 0.0f, 0.0f);

    for (int block = 0; block < 3; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        // Counts from 0 and not from the rig's position, so the three blocks start at samples 0,
        // 512 and 1024 and are the same for every row.
        Hostile::fillSine (buffer, 512 * block);
        // A deep copy, needed because process overwrites the buffer it is compared with.
        const juce::AudioBuffer<float> input (buffer);
        rig.process (buffer);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_NEAR (buffer.getSample (c, i), input.getSample (c, i), 1.0e-6f)
                    << "channel " << c << ", sample " << i << " of the ordinary block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P (Rows, BadHostInput, testing::ValuesIn (rows),
                          [] (const testing::TestParamInfo<Row>& row) { return std::string (row.param.name); });
