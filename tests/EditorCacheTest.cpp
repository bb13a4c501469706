// What an idle editor repaints, and that the background's cache and the partial
// repaints change no pixel of the window.

#include "EditorTestHelpers.h"
#include "PanelBase.h"
#include "QuellarnAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace
{
    using Bounds = juce::Rectangle<int>;

    /** A desktop window of the test's own: it collects the areas it is asked to repaint
        and, when told to, paints only those into its picture of the screen, as a
        platform's window does. */
    class ScreenPeer  : public juce::ComponentPeer
    {
    public:
        explicit ScreenPeer (juce::Component& c)  : juce::ComponentPeer (c, 0) {}

        juce::RectangleList<int> dirty;
        juce::Image screen;

        void repaint (const Bounds& area) override
        {
            dirty.add (area.getIntersection (component.getLocalBounds()));
        }

        void performAnyPendingRepaintsNow() override
        {
            if (screen.getBounds() != component.getLocalBounds())
            {
                screen = juce::Image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
                dirty = component.getLocalBounds();
            }

            if (dirty.isEmpty())
                return;

            juce::LowLevelGraphicsSoftwareRenderer context (screen, {}, dirty);
            dirty.clear();
            handlePaint (context);
        }

        void* getNativeHandle() const override                          { return nullptr; }
        void setVisible (bool) override                                 {}
        void setTitle (const juce::String&) override                    {}
        void setBounds (const Bounds&, bool) override                   {}
        Bounds getBounds() const override                               { return component.getBounds(); }
        juce::Point<float> localToGlobal (juce::Point<float> p) override { return p; }
        juce::Point<float> globalToLocal (juce::Point<float> p) override { return p; }
        void setMinimised (bool) override                               {}
        bool isMinimised() const override                               { return false; }
        void setFullScreen (bool) override                              {}
        bool isFullScreen() const override                              { return false; }
        void setIcon (const juce::Image&) override                      {}
        bool contains (juce::Point<int> p, bool) const override         { return component.getLocalBounds().contains (p); }
        OptionalBorderSize getFrameSizeIfPresent() const override       { return {}; }
        juce::BorderSize<int> getFrameSize() const override             { return {}; }
        bool setAlwaysOnTop (bool) override                             { return false; }
        void toFront (bool) override                                    {}
        void toBehind (juce::ComponentPeer*) override                   {}
        bool isFocused() const override                                 { return false; }
        void grabFocus() override                                       {}
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
        void setAlpha (float) override                                  {}
        juce::StringArray getAvailableRenderingEngines() override       { return { "Software Renderer" }; }
    };

    /** The editor in a window whose peer is a ScreenPeer. */
    class TestWindow  : public juce::Component
    {
    public:
        explicit TestWindow (QuellarnAudioProcessor& processor)  : editor (processor)
        {
            addAndMakeVisible (editor);
            setSize (editor.getWidth(), editor.getHeight());
            setVisible (true);
            addToDesktop (0);
        }

        ~TestWindow() override
        {
            removeFromDesktop();
        }

        void resized() override
        {
            editor.setBounds (getLocalBounds());
        }

        ScreenPeer& peer()   { return *static_cast<ScreenPeer*> (getPeer()); }

        juce::ComponentPeer* createNewPeer (int, void*) override   { return new ScreenPeer (*this); }

        QuellarnAudioProcessorEditor editor;
    };

    class EditorCacheTest  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // The timing a block would give it: 1/16 steps at 120 BPM.
            processor.fxSequencer.setSampleRate (44100.0);
            processor.fxSequencer.setTempo (120.0f);
            processor.fxSequencer.setRateIndex (11);
            holdOutputs();
        }

        void holdOutputs()
        {
            processor.lfo1Output = 0.6f;
            processor.lfo2Output = -0.35f;
        }

        juce::Component& child (const juce::String& name)
        {
            for (auto* c : window.editor.getChildren())
                if (c->getName() == name)
                    return *c;

            ADD_FAILURE() << "no child " << name;
            return window.editor;
        }

        /** One poll tick of every panel. */
        void tick()
        {
            for (auto* c : window.editor.getChildren())
                if (auto* panel = dynamic_cast<QuellarnPanel*> (c))
                    panel->timerCallback();
        }

        /** A tick, then the window paints what was asked for. */
        void tickAndPaint()
        {
            tick();
            window.peer().performAnyPendingRepaintsNow();
        }

        /** The whole window painted at once, its background drawn afresh, not from its cache. */
        juce::Image fullUncachedPaint()
        {
            auto& background = child ("Background Component");
            background.setBufferedToImage (false);
            const auto image = EditorTest::paint (window);
            background.setBufferedToImage (true);
            return image;
        }

        /** A host's change of a parameter to a quarter or three quarters, whichever it is not near. */
        void flipParameter (int index)
        {
            processor.setParameter (index, processor.getParameter (index) > 0.5f ? 0.25f : 0.75f);
        }

        /** Plays the FX sequencer on until it stands at the step. */
        void moveFxSequencerTo (int step)
        {
            const auto end = sequencerPosition + 2 * (std::int64_t) processor.fxSequencer.getSamplesPerBar();

            for (bool changed = false; processor.fxSequencer.getCurrentStep() != step && sequencerPosition < end; sequencerPosition += 64)
                processor.fxSequencer.getStepAt (sequencerPosition, changed);

            ASSERT_EQ (processor.fxSequencer.getCurrentStep(), step);
        }

        /** The first pixel where two images differ, as text; empty when they are the same. */
        static std::string firstDifference (const juce::Image& a, const juce::Image& b)
        {
            if (a.getBounds() != b.getBounds())
                return "sizes differ";

            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                        return "pixel " + std::to_string (x) + ", " + std::to_string (y) + ": "
                               + a.getPixelAt (x, y).toDisplayString (true).toStdString() + " against "
                               + b.getPixelAt (x, y).toDisplayString (true).toStdString();

            return {};
        }

        QuellarnAudioProcessor processor;
        TestWindow window { processor };
        std::int64_t sequencerPosition = 0;
    };
}

TEST_F (EditorCacheTest, TheCachedWindowMatchesAFullUncachedPaintAtEverySize)
{
    // The smaller size second, so the cache made at a larger size must have been dropped.
    const juce::Point<int> sizes[] = { { 1000, 600 }, { 762, 459 }, { 1992, 1200 } };

    for (const auto size : sizes)
    {
        SCOPED_TRACE (std::to_string (size.x) + " x " + std::to_string (size.y));
        window.setSize (size.x, size.y);
        tickAndPaint();

        EXPECT_EQ (firstDifference (EditorTest::paint (window), fullUncachedPaint()), "");
        EXPECT_EQ (firstDifference (window.peer().screen, fullUncachedPaint()), "");
    }
}

TEST_F (EditorCacheTest, ATickThatFindsNothingChangedRepaintsNothing)
{
    for (const auto size : { juce::Point<int> { 1000, 600 }, juce::Point<int> { 1992, 1200 } })
    {
        window.setSize (size.x, size.y);
        tickAndPaint();
        tickAndPaint();

        // A paint of another part of a panel (around a sequencer's second step, clear of
        // its marker) leaves the marker as it was.
        child ("DW Sequencer Component").repaint (47, 14, 26, 80);
        window.peer().performAnyPendingRepaintsNow();

        for (int i = 0; i < 3; ++i)
        {
            tick();
            EXPECT_TRUE (window.peer().dirty.isEmpty()) << window.peer().dirty.getBounds().toString();
        }
    }
}

TEST_F (EditorCacheTest, ATickRepaintsOnlyWhatMovedAndTheWindowStaysExact)
{
    // Each moment changes one thing the editor shows; the window, painted only where the
    // panels asked, must then look as a full paint of it does.
    struct Moment
    {
        const char* what;
        std::function<void()> change;
        const char* panel;      // the only panel whose pixels may be repainted
    };

    const Moment moments[] = {
        { "LFO 1 output grows",    [this] { processor.lfo1Output = 0.9f; },   "Lfo1 Component" },
        { "LFO 1 output turns",    [this] { processor.lfo1Output = -1.0f; },  "Lfo1 Component" },
        { "LFO 2 output goes odd", [this] { processor.lfo2Output = std::numeric_limits<float>::quiet_NaN(); }, "Lfo2 Component" },
        { "LFO 2 output returns",  [this] { processor.lfo2Output = 0.5f; },   "Lfo2 Component" },
        { "LFO 2 output stops",    [this] { processor.lfo2Output = 0.0f; },   "Lfo2 Component" },
        { "FX step moves",         [this] { moveFxSequencerTo (5); },         "Fx Sequencer Component" },
        { "FX step wraps",         [this] { moveFxSequencerTo (0); },         "Fx Sequencer Component" },
        { "a knob's value",        [this] { flipParameter (ParameterIndex::FilterCut); },       "Filter Component" },
        { "a step's value",        [this] { flipParameter (ParameterIndex::DWSeqStep0 + 3); },  "DW Sequencer Component" },
    };

    for (const auto size : { juce::Point<int> { 1000, 600 }, juce::Point<int> { 762, 459 } })
    {
        window.setSize (size.x, size.y);
        holdOutputs();
        tickAndPaint();

        for (const auto& moment : moments)
        {
            SCOPED_TRACE (std::string (moment.what) + " at " + std::to_string (size.x));
            moment.change();

            tick();

            const auto repainted = window.peer().dirty.getBounds();
            EXPECT_FALSE (repainted.isEmpty());
            EXPECT_TRUE (child (moment.panel).getBounds().contains (repainted)) << repainted.toString();

            window.peer().performAnyPendingRepaintsNow();
            EXPECT_EQ (firstDifference (window.peer().screen, fullUncachedPaint()), "");
        }
    }
}

TEST_F (EditorCacheTest, ATickAfterALatePaintMendsWhatThatPaintMissed)
{
    // The engine moves on between a tick and the paint it asked for, so that paint draws
    // a bar wider than the area it may touch, or misses the marker's new place.
    window.setSize (1000, 600);
    tickAndPaint();

    processor.lfo1Output = 0.2f;
    moveFxSequencerTo (2);
    tickAndPaint();

    processor.lfo1Output = -0.1f;
    moveFxSequencerTo (3);

    tick();

    processor.lfo1Output = 1.0f;
    moveFxSequencerTo (4);
    window.peer().performAnyPendingRepaintsNow();

    tickAndPaint();
    EXPECT_EQ (firstDifference (window.peer().screen, fullUncachedPaint()), "");

    tickAndPaint();
    EXPECT_TRUE (window.peer().dirty.isEmpty());
}
