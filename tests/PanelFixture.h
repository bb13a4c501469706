#pragma once

#include "EditorTestHelpers.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

/** One panel of the editor on a processor made under a temporary home. The panel's
    timer is stopped, so a tick happens only when the test calls tick(). */
template <typename Panel>
class PanelFixture  : public testing::Test
{
protected:
    PanelFixture()
    {
        openPanel();
    }

    /** A new panel on the processor, as when the host opens the editor again. */
    void openPanel()
    {
        panel.reset();
        panel = std::make_unique<Panel>();
        panel->stopTimer();
        panel->processor = processor.get();
    }

    /** A new processor, which reads the preset folder and the settings anew, and a new
        panel on it. */
    void restart()
    {
        panel.reset();
        processor.reset();
        processor = std::make_unique<QuellarnAudioProcessor>();
        openPanel();
    }

    void tick()   { panel->timerCallback(); }

    /** One audio block of silence, as a host runs it: it serves the panel's requests. */
    void runBlock()
    {
        processor->prepareToPlay (44100.0, 64);
        juce::AudioBuffer<float> audio (2, 64);
        audio.clear();
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
    }

    /** A click as the framework delivers it: the latching toggle and the listener call. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        EditorTest::dispatchPendingMessages();
    }

    /** The panel's child of that kind and component name; fails the test when missing. */
    template <typename Widget>
    Widget& child (const juce::String& name) const
    {
        for (auto* c : panel->getChildren())
            if (auto* widget = dynamic_cast<Widget*> (c); widget != nullptr && c->getName() == name)
                return *widget;

        // Every later step would use it: nothing sensible is left to test.
        std::cerr << "the panel has no child named " << name.toStdString() << std::endl;
        std::abort();
    }

    struct ChildRow
    {
        const char* name;
        const char* text;
        juce::Rectangle<int> bounds;
    };

    /** The children bottom to top: component names, texts (labels and frames; buttons
        carry none) and bounds in pixels. */
    template <size_t numRows>
    void expectChildren (const ChildRow (&rows)[numRows]) const
    {
        ASSERT_EQ ((size_t) panel->getNumChildComponents(), numRows);

        for (size_t i = 0; i < numRows; ++i)
        {
            const auto* c = panel->getChildComponent ((int) i);
            SCOPED_TRACE (rows[i].name);
            EXPECT_EQ (c->getName(), rows[i].name);
            EXPECT_EQ (c->getBounds(), rows[i].bounds);

            juce::String text;

            if (auto* label = dynamic_cast<const juce::Label*> (c))
                text = label->getText();
            else if (auto* frame = dynamic_cast<const juce::GroupComponent*> (c))
                text = frame->getText();
            else if (auto* button = dynamic_cast<const juce::Button*> (c))
                text = button->getButtonText();

            EXPECT_EQ (text, rows[i].text);
        }
    }

    TemporaryHome home;
    std::unique_ptr<QuellarnAudioProcessor> processor = std::make_unique<QuellarnAudioProcessor>();
    std::unique_ptr<Panel> panel;
};
