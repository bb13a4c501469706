#include "AllocationCounter.h"
#include "HostileSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

/*  The audio thread allocates nothing in steady state, nor for learned controllers (a
    person turning a hardware knob sends tens of them a second). Serving a preset request
    is the one thing the plug-in's rules allow to allocate there (it reads and parses the
    preset file); it is counted apart.
*/
namespace
{
    constexpr int blockSize = 512;

    // Writes the preset file that the processors made afterwards list first.
    void writePresetFile (float filterCut)
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                .getChildFile (".Vormo_Patchex/Presets/Quellarn");
        folder.createDirectory();
        folder.getChildFile ("Hostile.qvp")
              .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n"
                                "<QUELLARN_PRESET PresetName=\"Hostile\" FilterCut=\"" + juce::String (filterCut) + "\"/>\r\n");
    }

    /** Counts what a host wrapper would be told, without allocating. */
    struct CountingListener  : public juce::AudioProcessorListener
    {
        explicit CountingListener (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~CountingListener() override                                          { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override          { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override          {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override      { ++gestureBegins; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override        { ++gestureEnds; }

        juce::AudioProcessor& processor;
        int changes = 0, gestureBegins = 0, gestureEnds = 0;
    };

    class RealtimeSafety  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            processor.setPlayHead (&playHead);
            playHead.set (120.0, 0);
            processor.prepareToPlay (44100.0, blockSize);
            Hostile::activateEverything (processor);
        }

        /** One block with the given MIDI, its heap calls counted. */
        AllocationCounter::Counts countedBlock (juce::MidiBuffer& midi)
        {
            Hostile::fillSine (buffer, position);
            AllocationCounter::start();
            processor.processBlock (buffer, midi);
            const auto counts = AllocationCounter::stop();
            position += blockSize;
            return counts;
        }

        QuellarnAudioProcessor processor;
        Hostile::TestPlayHead playHead;
        juce::AudioBuffer<float> buffer { 2, blockSize };
        std::int64_t position = 0;
    };

    // Control changes no parameter has learned, and messages the plug-in ignores, spread
    // over the block; built before counting since filling a MidiBuffer allocates.
    juce::MidiBuffer unlearnedTraffic (int block)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (16, 64, 127), 100);
        midi.addEvent (juce::MidiMessage::controllerEvent (3, 120, 0), 200);
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 300);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 400);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), blockSize - 1);
        return midi;
    }
}

TEST (AllocationCounterTest, SeesTheHeapCallsOfItsThread)
{
    AllocationCounter::start();
    auto* text = new juce::String (juce::String::repeatedString ("heap", 100));
    delete text;
    const auto counts = AllocationCounter::stop();

    EXPECT_GE (counts.allocations, 2);
    EXPECT_GE (counts.frees, 2);
}

TEST_F (RealtimeSafety, SteadyStateBlocksAllocateNothing)
{
    constexpr int warmUpBlocks = 20, countedBlocks = 400;

    std::vector<juce::MidiBuffer> traffic;

    for (int block = 0; block < warmUpBlocks + countedBlocks; ++block)
        traffic.push_back (unlearnedTraffic (block));

    // The host's timeline: playing on, jumping ahead, back, into a pre-roll, and
    // changing tempo.
    const auto jumpFor = [] (int block, std::int64_t& at, double& bpm)
    {
        switch (block % 50)
        {
            case 10: at = 10'000'000; break;
            case 20: at = 0; break;
            case 30: at = -3 * blockSize; break;
            case 40: bpm = bpm == 120.0 ? 93.5 : 120.0; break;
            default: break;
        }
    };

    AllocationCounter::Counts total;
    std::set<float> lfoValues;
    double bpm = 120.0;

    for (int block = 0; block < warmUpBlocks + countedBlocks; ++block)
    {
        jumpFor (block, position, bpm);
        playHead.set (bpm, position);
        const auto counts = countedBlock (traffic[(size_t) block]);
        ASSERT_TRUE (Hostile::isFinite (buffer)) << "block " << block;

        if (block >= warmUpBlocks)
        {
            total.allocations += counts.allocations;
            total.frees += counts.frees;
            lfoValues.insert (processor.lfo2Output.load());
        }
    }

    std::cout << "[ figures  ] steady state: " << countedBlocks << " blocks of " << blockSize
              << " samples, " << total.allocations << " allocations, " << total.frees << " frees" << std::endl;
    RecordProperty ("SteadyStateAllocations", (int) total.allocations);

    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.frees, 0);
    EXPECT_GT (lfoValues.size(), 10u) << "the modulation did not run";
}

// The allowed exception, measured and reported; afterwards steady state is silent again.
TEST_F (RealtimeSafety, ServedPresetRequestIsTheOnlyException)
{
    writePresetFile (0.25f);
    QuellarnAudioProcessor withPreset;
    withPreset.prepareToPlay (44100.0, blockSize);
    withPreset.requestedPresetIndex = 0;
    withPreset.presetChangeRequested = true;

    juce::MidiBuffer none;
    juce::AudioBuffer<float> block (2, blockSize);
    Hostile::fillSine (block, 0);
    AllocationCounter::start();
    withPreset.processBlock (block, none);
    const auto presetCounts = AllocationCounter::stop();

    ASSERT_EQ (withPreset.getParameter (FilterCut), 0.25f) << "the preset request was not served";
    std::cout << "[ figures  ] served preset request: " << presetCounts.allocations << " allocations, "
              << presetCounts.frees << " frees (reading and parsing the file)" << std::endl;

    Hostile::fillSine (block, blockSize);
    AllocationCounter::start();
    withPreset.processBlock (block, none);
    const auto after = AllocationCounter::stop();
    EXPECT_EQ (after.allocations, 0);
    EXPECT_EQ (after.frees, 0);
}

TEST_F (RealtimeSafety, LearnedControllersAllocateNothing)
{
    // One controller drives texts of every kind (two decimals, a list, a count); another
    // is taught to an armed parameter by its first message. A listener stands for the
    // host's wrapper, so every change and gesture is reported as in a host.
    CountingListener listener { processor };

    for (auto index : { FilterCut, Lfo1A_Wave, DWSeqLength })
        processor.parameters[index]->midiCC = 20;

    processor.parameters[MetalizerTimeModDepth]->learnArmed = true;
    processor.midiLearnActive = true;

    constexpr int messagesPerBlock = 32, countedBlocks = 8;
    std::vector<juce::MidiBuffer> traffic ((size_t) countedBlocks);

    for (int block = 0; block < countedBlocks; ++block)
    {
        for (int m = 0; m < messagesPerBlock; ++m)
        {
            const auto at = m * (blockSize / messagesPerBlock);
            traffic[(size_t) block].addEvent (juce::MidiMessage::controllerEvent (1 + m % 16, m % 2 == 0 ? 21 : 20,
                                                                                  (block * 37 + m * 11) % 128), at);
        }
    }

    AllocationCounter::Counts total;

    for (auto& midi : traffic)
    {
        const auto counts = countedBlock (midi);
        total.allocations += counts.allocations;
        total.frees += counts.frees;
    }

    ASSERT_EQ (processor.parameters[MetalizerTimeModDepth]->midiCC.load(), 21) << "the armed parameter was not taught";
    // Half the messages move three parameters, the other half the one taught.
    ASSERT_EQ (listener.changes, countedBlocks * messagesPerBlock / 2 * (3 + 1)) << "not every message moved its parameters";
    ASSERT_EQ (listener.gestureBegins, listener.changes);
    ASSERT_EQ (listener.gestureEnds, listener.changes);

    // The last message: controller 20 at (7 * 37 + 31 * 11) % 128 = 88, last in index
    // order Lfo1A_Wave at 88 / 127 * 5 = 3.46, the falling saw.
    EXPECT_EQ (processor.getLastParameterName(), "Lfo1A_Wave");
    EXPECT_EQ (processor.getLastParameterText(), "Saw D");

    std::cout << "[ figures  ] learned controller: " << countedBlocks * messagesPerBlock << " messages moving "
              << listener.changes << " parameter values, " << total.allocations << " allocations, "
              << total.frees << " frees" << std::endl;
    RecordProperty ("LearnedControllerAllocations", (int) total.allocations);

    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.frees, 0);
}
