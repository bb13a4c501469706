/*
 * Feeds made-up mouse and key events into the native peer of an editor on the desktop, and
 * compares snapshots of the processor's parameters taken before and after them. SetUp() opens the
 * editor once; a test that needs another size or another processor calls open() again, which
 * builds a new editor, so widget references taken earlier no longer hold. The panels' timers are
 * stopped there, and their polling is done by calling timerCallback() by hand. mouse() and press()
 * dispatch the pending messages before they return, so that posted callbacks have run by the next
 * check.
 */
#include "EditorTestHelpers.h"
#include "Parameters.h"
#include "PersistenceHelpers.h"
#include "QuellarnAudioProcessorEditor.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <array>

// The editor in a window of its own, driven with mouse and key events as its window
// receives them: a key reaches only the widget clicked last, and only one that takes
// keys; drop-down lists are legible and a re-picked preset loads. These need a display:
// run them under xvfb-run.

namespace
{
    using Values = std::array<float, numParameters>;

    class EditorKeysTest  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // A skip in SetUp() keeps the test body from running, but GoogleTest still calls
            // TearDown(), which therefore has to cope with an editor that was never made.
            if (! EditorTest::hasDisplay())
                GTEST_SKIP() << "no display: run under xvfb-run";

            EditorTest::toleratePlainXServer();
            open (1000, 600);
        }

        void TearDown() override
        {
            // A list leaves its modal state by way of posted messages, so these are dispatched
            // while the editor and the box that opened the list still exist.
            juce::PopupMenu::dismissAllActiveMenus();
            EditorTest::dispatchPendingMessages();
            editor.reset();
        }

        void open (int width, int height)
        {
            // The old editor goes before the new one is made, so the processor never has two at a
            // time. The size travels through the processor's last editor size, which has to be set
            // before the constructor runs, as nothing here calls setSize().
            editor.reset();
            processor->lastEditorWidth = (float) width;
            processor->lastEditorHeight = (float) height;
            editor = std::make_unique<QuellarnAudioProcessorEditor> (*processor);
            editor->addToDesktop (0);
            editor->setVisible (true);
            ASSERT_TRUE (EditorTest::runUntil ([this] { return editor->isShowing(); }));

            // The panels' timers would show host values meanwhile; ticks are the test's.
            for (auto* panel : panels())
                panel->stopTimer();

            // One tick by hand, so that the panels have polled the processor before the first
            // gesture or snapshot.
            for (auto* panel : panels())
                panel->timerCallback();
        }

        // Looks at the editor's direct children only and passes over those that are not a
        // QuellarnPanel, such as plain components.
        std::vector<QuellarnPanel*> panels()
        {
            std::vector<QuellarnPanel*> found;

            for (auto* child : editor->getChildren())
                if (auto* panel = dynamic_cast<QuellarnPanel*> (child))
                    found.push_back (panel);

            return found;
        }

        // Finds the panel by its component name, then a Widget of that name inside it, so equal
        // names in two panels do not clash. A function that returns a reference cannot leave
        // through ASSERT; a miss is therefore recorded as a failure and some other Widget is
        // returned, which the editor must have at least one of.
        template <typename Widget>
        Widget& widget (const juce::String& panelName, const juce::String& name)
        {
            auto* panel = EditorTest::findInside<juce::Component> (*editor, [&] (juce::Component& c) { return c.getName() == panelName; });
            auto* found = panel == nullptr ? nullptr
                                           : EditorTest::findInside<Widget> (*panel, [&] (Widget& w) { return w.getName() == name; });

            if (found == nullptr)
            {
                ADD_FAILURE() << "no " << name << " in " << panelName;
                return *EditorTest::findInside<Widget> (*editor, [] (Widget&) { return true; });
            }

            return *found;
        }

        /** A point of a component in the window, where the mouse goes. */
        juce::Point<float> inWindow (juce::Component& c, juce::Point<float> relative) const
        {
            return editor->getLocalPoint (&c, relative);
        }

        juce::Point<float> centreOf (juce::Component& c) const
        {
            return inWindow (c, c.getLocalBounds().getCentre().toFloat());
        }

        // An event carries the state of the buttons, not a press or a release. JUCE works these
        // out from the change since the event before, and takes an unchanged state as a movement;
        // with the left button held that is a drag.
        void mouse (juce::Point<float> position, juce::ModifierKeys buttons)
        {
            editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                                 juce::MouseInputSource::defaultPressure,
                                                 juce::MouseInputSource::defaultOrientation, clock);
            EditorTest::dispatchPendingMessages();
        }

        /** Press, move by the offset in steps of 5 pixels, release; far enough in time
            from the last one that no two make a double-click. */
        void drag (juce::Point<float> from, juce::Point<float> offset = {})
        {
            clock += 2000;
            mouse (from, juce::ModifierKeys::leftButtonModifier);
            // An offset of (0, 50) makes 10 moves of 5 pixels, 20 ms apart. A zero offset still
            // gives one step, but the loop's second condition skips it, so a plain click is a
            // press and a release with no move between.
            const auto steps = juce::jmax (1, juce::roundToInt (offset.getDistanceFromOrigin() / 5.0f));

            for (int i = 1; i <= steps && offset != juce::Point<float>(); ++i)
            {
                clock += 20;
                mouse (from + offset * ((float) i / (float) steps), juce::ModifierKeys::leftButtonModifier);
            }

            // The last move already stood at the full offset, so the release adds no distance of
            // its own.
            clock += 20;
            mouse (from + offset, {});
        }

        void click (juce::Point<float> at)   { drag (at); }

        void press (const juce::KeyPress& key)
        {
            // The peer offers the key to the focused component and then to its parents until one
            // uses it. While an open list blocks that component, the list gets the key instead.
            editor->getPeer()->handleKeyPress (key);
            EditorTest::dispatchPendingMessages();
        }

        Values values()
        {
            Values v {};

            for (int i = 0; i < numParameters; ++i)
                v[(size_t) i] = processor->getParameter (i);

            return v;
        }

        /** The parameters whose values differ. */
        static std::vector<int> changed (const Values& before, const Values& after)
        {
            std::vector<int> indices;

            // The comparison is exact, so even the smallest nudge counts as a change. Indices come
            // out in ascending order, and an expected list must have the same order.
            for (int i = 0; i < numParameters; ++i)
                if (before[(size_t) i] != after[(size_t) i])
                    indices.push_back (i);

            return indices;
        }

        // Counts the modal components of the whole application, which is why each test closes its
        // list before it goes on to another box or editor.
        static bool isOpen()   { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }

        /** The open drop-down list's window. */
        static juce::Component* openList()
        {
            // Index 0 is the modal component in front.
            return isOpen() ? juce::ModalComponentManager::getInstance()->getModalComponent (0) : nullptr;
        }

        // The order of these members matters: the home is set up before the processor is built and
        // outlives it, and the editor is destroyed before the processor it was built on.
        TemporaryHome home;
        std::unique_ptr<QuellarnAudioProcessor> processor = std::make_unique<QuellarnAudioProcessor>();
        std::unique_ptr<QuellarnAudioProcessorEditor> editor;
        // Event time in milliseconds. It starts at the real time and then moves on in drag()
        // alone, so a slow machine cannot alter what counts as a double-click.
        juce::int64 clock = juce::Time::currentTimeMillis();
    };

    // Keys a host's user presses: transport, arrows, Return, Tab.
    const juce::KeyPress hostKeys[] = { juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '),
                                        juce::KeyPress (juce::KeyPress::returnKey),
                                        juce::KeyPress (juce::KeyPress::downKey), juce::KeyPress (juce::KeyPress::upKey),
                                        juce::KeyPress (juce::KeyPress::leftKey), juce::KeyPress (juce::KeyPress::rightKey),
                                        juce::KeyPress (juce::KeyPress::tabKey), juce::KeyPress (juce::KeyPress::downKey) };
}

// Every row starts with the focus on a combo box and must end with it on the editor. The list of
// changes names the parameters the gesture itself may alter; an empty one means that the mouse
// alone must change nothing either.
TEST_F (EditorKeysTest, AfterAClickOrDragOnAWidgetThatTakesNoKeysNoKeyChangesAnything)
{
    // Where the mouse goes down, as fractions of the widget, and how far it moves.
    struct Gesture { const char* panel; const char* widget; juce::Point<float> at, offset; std::vector<int> changes; };
    const juce::Point<float> centre { 0.5f, 0.5f };
    const Gesture gestures[] = {
        { "Filter Component",       "cutoff knob",         centre,          { 0.0f, 50.0f },  { FilterCut } },
        { "Filter Component",       "morph knob",          centre,          { 0.0f, -50.0f }, { FilterMorph } },
        { "Lfo1 Component",         "lfo1 morph knob",     centre,          {},               {} },
        { "Lfo1 Component",         "lfo1A retrig button", centre,          {},               { Lfo1A_Retrigger } },
        { "Fx Sequencer Component", "step 3",              { 0.5f, 0.02f }, {},               { FxSeqStep0 + 3 } },
        { "Fx Sequencer Component", "random button",       centre,          {},               { FxSeqRandom } },
        { "Reducer Component",      "reduction label",     centre,          {},               {} },
        { "Metalizer Component",    "group",               { 0.03f, 0.97f }, {},              {} },
        { "Background Component",   "Quellarn logo",       centre,          {},               {} },
        { nullptr,                  "the gap between the rows", { 0.6f, 0.553f }, {},         {} },
    };

    for (const auto& gesture : gestures)
    {
        SCOPED_TRACE (gesture.widget);
        // The row without a panel measures its fractions against the editor: at 1000 x 600, (0.6,
        // 0.553) is the point (600, 331.8). Its name serves only the trace.
        auto& target = gesture.panel != nullptr ? widget<juce::Component> (gesture.panel, gesture.widget)
                                                : static_cast<juce::Component&> (*editor);

        // A box clicked before holds the focus, as the look shows it.
        auto& box = widget<juce::ComboBox> ("Driller Component", "size mod src box");
        click (centreOf (box));
        // The click has also opened the box's list, which would block the gesture that follows for
        // as long as it is modal.
        juce::PopupMenu::dismissAllActiveMenus();
        EditorTest::dispatchPendingMessages();
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &box);

        const auto before = values();
        drag (inWindow (target, gesture.at * juce::Point<float> ((float) target.getWidth(), (float) target.getHeight())),
              gesture.offset);
        // A second snapshot keeps what the mouse changed apart from what the keys change.
        const auto afterMouse = values();
        EXPECT_EQ (changed (before, afterMouse), gesture.changes);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), editor.get()) << "the window holds the focus";

        // The second Down comes after Tab on purpose: if Tab had moved the focus to a box, that
        // Down could change the box's value.
        for (const auto& key : hostKeys)
            press (key);

        EXPECT_EQ (changed (afterMouse, values()), std::vector<int>()) << "a key changed a parameter";
        // Return opens the list of a focused JUCE combo box without changing its value, so the
        // values alone would not show it.
        EXPECT_FALSE (isOpen()) << "a key opened a list";
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), editor.get()) << "the window holds the focus";
    }
}

TEST_F (EditorKeysTest, AClickedBoxTakesTheArrowKeysUntilAnotherWidgetIsClicked)
{
    auto& box = widget<juce::ComboBox> ("Filter Component", "cutoff mod src box");
    click (centreOf (box));
    ASSERT_TRUE (isOpen()) << "a click opens the list";
    juce::PopupMenu::dismissAllActiveMenus();
    EditorTest::dispatchPendingMessages();

    ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &box);
    const auto before = values();
    press (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (changed (before, values()), std::vector<int> { FilterCutModSrc });
    // The expected value is the item's index over 6: the box goes from index 0 to index 1.
    EXPECT_FLOAT_EQ (processor->getParameter (FilterCutModSrc), 1.0f / 6.0f) << "one item down: LFO 1";

    // Tab hands the focus to no other box.
    press (juce::KeyPress (juce::KeyPress::tabKey));
    const auto afterTab = values();
    // Had Tab moved the focus to another box, this key would change that box's parameter or none,
    // not the same source again.
    press (juce::KeyPress (juce::KeyPress::downKey));
    const auto afterDown = values();
    EXPECT_EQ (changed (afterTab, afterDown), std::vector<int> { FilterCutModSrc });

    // The window loses the focus to another and, after a drag on a knob of another
    // panel, gets it back: the box, which had it last, gives the keys up.
    editor->getPeer()->handleFocusLoss();
    drag (centreOf (widget<juce::Slider> ("Lfo2 Component", "lfo2 morph knob")), { 0.0f, -20.0f });
    const auto afterDrag = values();
    EXPECT_EQ (changed (afterDown, afterDrag), std::vector<int> { Lfo2_Morph_Mod });
    // On a focus gain JUCE gives the focus back to the component that had it at the loss. If that
    // were still the box, the arrow keys below would change the modulation source.
    editor->getPeer()->handleFocusGain();
    EditorTest::dispatchPendingMessages();
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), editor.get());

    for (const auto& key : hostKeys)
        press (key);

    EXPECT_EQ (changed (afterDrag, values()), std::vector<int>());
}

TEST_F (EditorKeysTest, ListRowsAreAtLeast18PixelsAndGrowWithTheWindow)
{
    struct Size { int width, height, rowHeight; };

    for (const auto size : { Size { 762, 459, 18 }, Size { 1992, 1200, 29 } })
    {
        SCOPED_TRACE (size.width);
        open (size.width, size.height);
        // open() has just replaced the editor, so the box is looked up anew for each size.
        auto& box = widget<juce::ComboBox> ("Reducer Component", "reduction mod src box");
        click (centreOf (box));
        ASSERT_TRUE (EditorTest::runUntil ([] { return openList() != nullptr; }));

        // The rows are the list window's items: seven, one under another.
        std::vector<juce::Rectangle<int>> rows;
        // A std::function, because the lambda has to call itself to walk down the whole tree.
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                // A row is known by its shape: a component without children, 1 to 99 pixels tall.
                // Containers and empty components are passed over, though the walk still goes into
                // them.
                if (child->getHeight() > 0 && child->getHeight() < 100 && child->getNumChildComponents() == 0)
                    rows.push_back (child->getBounds());

                collect (*child);
            }
        };

        collect (*openList());
        // Without this check, a walk that found no row would let the loop below pass with nothing
        // tested.
        ASSERT_EQ (rows.size(), 7u);

        for (const auto& row : rows)
            EXPECT_EQ (row.getHeight(), size.rowHeight);

        juce::PopupMenu::dismissAllActiveMenus();
        EditorTest::dispatchPendingMessages();
    }
}

TEST_F (EditorKeysTest, PickingTheTickedPresetInItsListLoadsItAgain)
{
    for (auto* name : { "Bass", "Lead" })
        writeBytes (home.presetFolder() / (std::string (name) + ".qvp"),
                    "<QUELLARN_PRESET PresetName=\"" + std::string (name) + "\" FilterMorph=\"0.5\"/>");

    // The fixture's processor was built before the preset files were written, so a new one is made
    // now that they are in place. The editor goes first because it was built on the old processor.
    editor.reset();
    processor = std::make_unique<QuellarnAudioProcessor>();
    processor->prepareToPlay (44100.0, 64);
    open (1000, 600);

    // One silent block of the 64 samples announced to prepareToPlay(), then a tick: the processor
    // runs first, and the panels then poll what it has become.
    const auto runBlock = [this]
    {
        juce::AudioBuffer<float> audio (2, 64);
        audio.clear();
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);

        for (auto* panel : panels())
            panel->timerCallback();
    };

    processor->setCurrentPresetName ("Lead");
    runBlock();
    auto& box = widget<juce::ComboBox> ("Preset Component", "preset box");
    // Bass has index 0 and Lead index 1. JUCE keeps id 0 for no selection, so ids are one higher:
    // Lead is id 2 here and index 1 in the request below.
    ASSERT_EQ (box.getSelectedId(), 2);

    // The user turns a knob, opens the list by its arrow and takes the ticked Lead.
    processor->setParameter (FilterMorph, 0.9f);
    // Half the box's height in from its right edge: in a box of 100 x 20 that would be (90, 10).
    click (inWindow (box, { box.getWidth() - box.getHeight() * 0.5f, box.getHeight() * 0.5f }));
    ASSERT_TRUE (EditorTest::runUntil ([] { return openList() != nullptr; }));
    // No arrow key comes first, so Return takes the row the list opened on, which is the selected
    // item.
    press (juce::KeyPress (juce::KeyPress::returnKey));
    // A JUCE combo box sends no change when the item picked is the one already selected, so the
    // request has to come about even without such a change.
    ASSERT_TRUE (EditorTest::runUntil ([this] { return processor->presetChangeRequested.load(); }));
    EXPECT_EQ (processor->requestedPresetIndex.load(), 1);

    runBlock();
    // The knob's 0.9 has given way to the 0.5 in the file.
    EXPECT_FLOAT_EQ (processor->getParameter (FilterMorph), 0.5f);
    EXPECT_EQ (box.getText(), "Lead");
}
