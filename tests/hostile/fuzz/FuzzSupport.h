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
            static char folder[] = "/tmp/quellarn-fuzz-XXXXXX";

            if (mkdtemp (folder) != nullptr)
            {
                setenv ("HOME", folder, 1);
                std::atexit ([] { std::error_code ignored; std::filesystem::remove_all (folder, ignored); });
            }

            return true;
        }();

        static auto* framework = new juce::ScopedJuceInitialiser_GUI();
        static auto* instance = new QuellarnAudioProcessor();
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
        stereo block at 44.1 kHz that comes out finite. */
    inline void checkAfterInput (QuellarnAudioProcessor& p)
    {
        require (Hostile::parametersInRange (p), "a parameter left 0..1");

        Hostile::TestPlayHead playHead;
        playHead.set (120.0, 0);
        p.setPlayHead (&playHead);
        p.setPlayConfigDetails (2, 2, 44100.0, 256);
        p.prepareToPlay (44100.0, 256);

        juce::AudioBuffer<float> buffer (2, 256);
        Hostile::fillSine (buffer, 0);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        p.setPlayHead (nullptr);

        require (Hostile::isFinite (buffer), "an ordinary block after the input was not finite");
    }

    /** Every parameter back to its default, no learned controller, no request pending. */
    inline void resetToDefaults (QuellarnAudioProcessor& p)
    {
        for (int i = 0; i < p.getNumParameters(); ++i)
        {
            p.setParameter (i, p.parameters[i]->defaultNormalised);
            p.parameters[i]->midiCC = -1;
            p.parameters[i]->learnArmed = false;
        }

        p.midiLearnActive = false;
        p.midiUnlearnActive = false;
        p.presetChangeRequested = false;
        p.clearMidiMapRequested = false;
        p.randomPresetRequested = false;
    }
}
