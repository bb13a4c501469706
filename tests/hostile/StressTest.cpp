#include "HostileSupport.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

/*  Three threads on one processor at once, as hosts and the editor really use it: the
    audio thread plays blocks with MIDI (learned and unlearned controllers, program
    changes), a stand-in for the message thread turns knobs through the editor's door
    and polls what the panels poll, and a host thread automates parameters and saves and
    restores the state chunk. Built with ThreadSanitizer it must report no race; in any
    build nothing may crash and every block must be finite.
    Usage: QuellarnStressTest [seconds]
*/
namespace
{
    // A tiny generator per thread, so the threads share nothing but the processor.
    struct Dice
    {
        explicit Dice (std::uint32_t seed) : state (seed) {}

        std::uint32_t next() noexcept   { state = state * 1664525u + 1013904223u; return state >> 8; }
        int below (int n) noexcept      { return (int) (next() % (std::uint32_t) n); }
        float unit() noexcept           { return (float) next() / 16777215.0f; }

        std::uint32_t state;
    };

    struct Totals
    {
        std::atomic<long long> blocks { 0 }, edits { 0 }, polls { 0 }, hostCalls { 0 }, chunks { 0 };
        std::atomic<bool> nonFinite { false };
    };

    void audioThread (QuellarnAudioProcessor& p, const std::atomic<bool>& stop, Totals& totals)
    {
        constexpr int blockSize = 256;
        Hostile::TestPlayHead playHead;
        p.setPlayHead (&playHead);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        std::int64_t position = 0;
        Dice dice (1);

        while (! stop.load())
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, dice.below (128)), dice.below (blockSize));
            midi.addEvent (juce::MidiMessage::controllerEvent (2, 21 + dice.below (8), dice.below (128)), dice.below (blockSize));

            if (dice.below (64) == 0)
                midi.addEvent (juce::MidiMessage::programChange (1, dice.below (4)), dice.below (blockSize));

            playHead.set (dice.below (16) == 0 ? 90.0 : 120.0, position);
            Hostile::fillSine (buffer, position);
            p.processBlock (buffer, midi);
            position += blockSize;

            if (! Hostile::isFinite (buffer))
                totals.nonFinite = true;

            ++totals.blocks;
        }

        p.setPlayHead (nullptr);
    }

    void messageThread (QuellarnAudioProcessor& p, const std::atomic<bool>& stop, Totals& totals)
    {
        Dice dice (2);
        volatile float sink = 0.0f;

        while (! stop.load())
        {
            const int index = dice.below (p.getNumParameters());
            p.setParameterFromEditor (index, dice.unit(), true);

            ++totals.edits;

            // What the panels poll.
            const auto name = p.getLastParameterName();
            const auto text = p.getLastParameterText();
            sink = sink + (float) (name.length() + text.length())
                        + p.lfo1Output.load() + p.lfo2Output.load() + p.lfo1AOutput.load()
                        + p.lfo1BOutput.load() + p.lfo2AOutput.load() + p.lfo2BOutput.load();
            sink = sink + p.getParameter (index);

            switch (dice.below (32))
            {
                case 0: p.midiLearnActive = ! p.midiLearnActive.load(); break;
                case 1: p.midiUnlearnActive = ! p.midiUnlearnActive.load(); break;
                case 2: p.clearMidiMapRequested = true; break;
                case 3: p.randomPresetRequested = true; break;
                case 4: p.requestedPresetIndex = dice.below (4); p.presetChangeRequested = true; break;
                default: break;
            }

            ++totals.polls;
        }
    }

    void hostThread (QuellarnAudioProcessor& p, const std::atomic<bool>& stop, Totals& totals)
    {
        Dice dice (3);
        juce::MemoryBlock chunk;
        volatile int sink = 0;

        while (! stop.load())
        {
            for (int i = 0; i < 16; ++i)
            {
                const int index = dice.below (p.getNumParameters());
                p.setParameter (index, dice.unit());
                sink = sink + p.getParameterText (index).length() + p.getParameterName (index).length();
                ++totals.hostCalls;
            }

            p.getStateInformation (chunk);

            if (dice.below (2) == 0)
                p.setStateInformation (chunk.getData(), (int) chunk.getSize());

            ++totals.chunks;
        }
    }
}

int main (int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof (argv[1]) : 3.0;

    // The processor's settings file and preset folder go to a home of the run's own.
    char folder[] = "/tmp/quellarn-stress-XXXXXX";

    if (mkdtemp (folder) != nullptr)
        setenv ("HOME", folder, 1);

    bool failed = false;

    {
        juce::ScopedJuceInitialiser_GUI framework;
        QuellarnAudioProcessor processor;
        processor.prepareToPlay (44100.0, 256);
        Hostile::activateEverything (processor);

        // Two parameters follow controller 20, so the audio thread sets parameters and
        // the last-touched display through the editor's door as well.
        processor.parameters[FilterCut]->midiCC = 20;
        processor.parameters[MetalizerTime]->midiCC = 20;

        std::atomic<bool> stop { false };
        Totals totals;
        const auto start = std::chrono::steady_clock::now();

        std::thread audio (audioThread, std::ref (processor), std::cref (stop), std::ref (totals));
        std::thread message (messageThread, std::ref (processor), std::cref (stop), std::ref (totals));
        std::thread host (hostThread, std::ref (processor), std::cref (stop), std::ref (totals));

        std::this_thread::sleep_for (std::chrono::duration<double> (seconds));
        stop = true;
        audio.join();
        message.join();
        host.join();

        const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - start;
        std::printf ("[ figures  ] stress: %.1f s, %lld blocks, %lld editor changes, %lld polls, "
                     "%lld host parameter calls, %lld chunk round trips\n",
                     ran.count(), totals.blocks.load(), totals.edits.load(), totals.polls.load(),
                     totals.hostCalls.load(), totals.chunks.load());

        if (totals.nonFinite)
        {
            std::printf ("FAIL: a block gave output that is not finite\n");
            failed = true;
        }

        if (! Hostile::parametersInRange (processor))
        {
            std::printf ("FAIL: a parameter left 0..1\n");
            failed = true;
        }

        if (totals.blocks == 0 || totals.chunks == 0 || totals.edits == 0)
        {
            std::printf ("FAIL: a thread did not get to run\n");
            failed = true;
        }
    }

    juce::File (folder).deleteRecursively();
    return failed ? 1 : 0;
}
