#pragma once

// Helpers for the editor's headless tests: pixels of a painted component, mouse events
// without a mouse, the message queue run by hand, and what the processor tells a host.

#include "QuellarnAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <thread>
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

    /** Runs the message loop until the condition holds, for a few seconds at most. */
    inline bool runUntil (const std::function<bool()>& condition)
    {
        for (int waited = 0; waited < 5000 && ! condition(); waited += 10)
        {
            dispatchPendingMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        return condition();
    }

    /** Whether windows can be opened: run under xvfb-run for the tests that need them. */
    inline bool hasDisplay()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    }

    /** Xvfb runs no window manager, so atoms that every desktop has are missing and
        the framework's window set-up draws X errors, which Xlib's default handler
        turns into an exit. A host installs its own handler; this one ignores them. */
    inline void toleratePlainXServer()
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW))
            if (auto* setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
                setHandler ([] (void*, void*) { return 0; });
    }

    /** The first component inside the parent, at any depth, of that type that matches. */
    template <typename Widget>
    Widget* findInside (juce::Component& parent, const std::function<bool (Widget&)>& matches)
    {
        for (auto* c : parent.getChildren())
        {
            if (auto* widget = dynamic_cast<Widget*> (c); widget != nullptr && matches (*widget))
                return widget;

            if (auto* found = findInside<Widget> (*c, matches))
                return found;
        }

        return nullptr;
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
