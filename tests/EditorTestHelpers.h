#pragma once

// Helpers for the editor's headless tests: pixels of a painted component, mouse events
// without a mouse, the message queue run by hand, and what the processor tells a host.

#include "QuellarnAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace juce
{
    // The framework's own queue step on this platform (it runs no modal loops).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace EditorTest
{
    /** Delivers every message already posted (asynchronous change messages among them). */
    inline void dispatchPendingMessages()
    {
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    /** The component painted by the software renderer into a transparent image. */
    inline juce::Image paint (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    /** A mouse event at a position of a component, as the framework builds one. */
    inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position,
                                        juce::Point<float> downPosition, juce::ModifierKeys modifiers,
                                        int numberOfClicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now,
                 numberOfClicks, position != downPosition };
    }

    /** Everything the processor reports to a host: automation values and change gestures. */
    struct HostRecorder  : public juce::AudioProcessorListener
    {
        struct Change { int index; float value; };

        explicit HostRecorder (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~HostRecorder() override                                          { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.push_back ({ index, value });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override   { ++gestures; }

        juce::AudioProcessor& processor;
        std::vector<Change> changes;
        int gestures = 0;
    };
}
