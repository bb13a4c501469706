#pragma once

#include "../HostileSupport.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

/*  One processor per fuzzing process, made on first use in a home folder of its own
    (the processor keeps a settings file and a preset folder there). It and the framework
    live until the process ends: destroyed among the exit handlers, the processor would
    start the framework's timer thread while the framework's statics go away.
*/
// libFuzzer's entry, defined by each target.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace Fuzz
{
    inline QuellarnAudioProcessor& processor()
    {
        static const bool homeSet = []
        {
            // In memory where there is such a folder: the preset target writes a file per input.
            static char folder[] = "/dev/shm/quellarn-fuzz-XXXXXX";
            static char fallback[] = "/tmp/quellarn-fuzz-XXXXXX";
            static const char* made = mkdtemp (folder) != nullptr ? folder : mkdtemp (fallback);

            if (made != nullptr)
            {
                setenv ("HOME", made, 1);
                std::atexit ([] { std::error_code ignored; std::filesystem::remove_all (made, ignored); });
            }

            return true;
        }();

        static auto* framework = new juce::ScopedJuceInitialiser_GUI();
        static auto* instance = []
        {
            auto* p = new QuellarnAudioProcessor();
            p->setPlayConfigDetails (2, 2, 44100.0, 512);
            p->prepareToPlay (44100.0, 512);
            return p;
        }();

        juce::ignoreUnused (homeSet, framework);
        return *instance;
    }

    /** Stops the run with a finding that libFuzzer reports like a crash. */
    inline void require (bool condition, const char* what)
    {
        if (! condition)
        {
            std::fprintf (stderr, "Quellarn property violated: %s\n", what);
            std::abort();
        }
    }

    /** The property every input must leave behind: parameters in 0..1, and an ordinary
        short stereo block (a sine, no MIDI, the play head at 120 bpm) that comes out
        finite. Preparing clears seconds of effect buffers and costs more than the rest of
        an input together, so a chunk or preset plays it on the state the last check left,
        at 44.1 kHz; an input that played blocks of its own (afterBlocks) is prepared again
        first, at the rate it left, so the check inherits none of its effect state and
        finds the buffers the right size. */
    inline void checkAfterInput (QuellarnAudioProcessor& p, bool afterBlocks)
    {
        require (Hostile::parametersInRange (p), "a parameter left 0..1");

        constexpr int blockSize = 32;
        const auto rate = afterBlocks ? p.sampleRate : 44100.0;

        if (afterBlocks || p.sampleRate != rate || p.getSampleRate() != rate
             || p.getTotalNumInputChannels() != 2 || p.getTotalNumOutputChannels() != 2)
        {
            p.setPlayConfigDetails (2, 2, rate, blockSize);
            p.prepareToPlay (rate, blockSize);
        }

        static Hostile::TestPlayHead playHead;
        playHead.set (120.0, 0);
        p.setPlayHead (&playHead);

        static juce::AudioBuffer<float> buffer (2, blockSize);
        static juce::MidiBuffer midi;
        Hostile::fillSine (buffer, 0);
        midi.clear();
        p.processBlock (buffer, midi);
        p.setPlayHead (nullptr);

        require (Hostile::isFinite (buffer), "an ordinary block after the input was not finite");
    }

    /** Every parameter back to its default, no learned controller, no request pending,
        the timeline at its start. */
    inline void resetToDefaults (QuellarnAudioProcessor& p)
    {
        for (int i = 0; i < p.getNumParameters(); ++i)
        {
            p.setParameter (i, p.parameters[i]->defaultNormalised);
            p.parameters[i]->midiCC = -1;
            p.parameters[i]->learnArmed = false;
        }

        // What a script's play head leaves behind for the next block without one.
        p.hostBpm = 120.0f;
        p.nextBlockPosition = 0;

        p.midiLearnActive = false;
        p.midiUnlearnActive = false;
        p.presetChangeRequested = false;
        p.clearMidiMapRequested = false;
        p.randomPresetRequested = false;
    }
}
