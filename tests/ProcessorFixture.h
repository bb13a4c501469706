/*
 * Gives tests a processor that runs under a temporary home and a listener that records, in order,
 * the parameter changes and gestures it reports. Tests act on the processor and then read its
 * values or the recorded events. reopen() swaps the processor but keeps the home and the events so
 * far.
 */
#pragma once

#include "QuellarnAudioProcessor.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <vector>

namespace juce
{
    /* Googletest finds these by argument-dependent lookup, so they must stand in namespace juce. */
    inline void PrintTo (const String& s, std::ostream* out)   { *out << '"' << s.toStdString() << '"'; }
    inline void PrintTo (const File& f, std::ostream* out)     { *out << f.getFullPathName().toStdString(); }
}

/** What the host wrapper would be told: gestures and automation, in order. */
class HostRecorder  : public juce::AudioProcessorListener
{
public:
    enum Kind { begin, change, end };

    struct Event
    {
        Kind kind;
        int index;
        float value;

        bool operator== (const Event& other) const
        {
            return kind == other.kind && index == other.index && value == other.value;
        }
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ({ change, index, value });
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        /* Gestures carry no value; a fixed 0 lets events be compared whole. */
        events.push_back ({ begin, index, 0.0f });
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ end, index, 0.0f });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<Event> events;
};

inline std::ostream& operator<< (std::ostream& out, const HostRecorder::Event& e)
{
    return out << "{" << (int) e.kind << ", " << e.index << ", " << e.value << "}";
}

/** A processor made under a temporary home, with a recorder in the host's place. */
class ProcessorTest  : public testing::Test
{
protected:
    ProcessorTest()
    {
        processor->addListener (&host);
    }

    ~ProcessorTest() override
    {
        /* The recorder is declared after the processor and so destroyed first; it has to be
           unhooked before that. */
        if (processor != nullptr)
            processor->removeListener (&host);
    }

    /** Destroys the processor and makes a new one, as when a host reopens the plug-in. */
    void reopen()
    {
        processor->removeListener (&host);
        /* Destroyed before the new one is made; plain assignment would let the two overlap. */
        processor.reset();
        processor = std::make_unique<QuellarnAudioProcessor>();
        processor->addListener (&host);
    }

    float valueOf (int index) const   { return processor->parameters[index]->normalisedValue(); }
    int controllerOf (int index) const   { return processor->parameters[index]->midiCC.load(); }

    /* Declared first, so the home exists before the processor starts and outlives it. */
    TemporaryHome home;
    std::unique_ptr<QuellarnAudioProcessor> processor = std::make_unique<QuellarnAudioProcessor>();
    HostRecorder host;
};
