/*
 * Drives the editor's module panels from both sides: as a user who moves widgets and as a host
 * that sets parameters. A user's change must reach the host recorder once and at once; a host's
 * change must show after the next tick and send nothing back. Most tests walk a table and make a
 * new panel for each row on the fixture's one processor, so parameter values carry over from row
 * to row. Layout, fonts and painting are checked in exact pixels at fixed sizes.
 */
#include "EditorTestHelpers.h"

#include "DWSequencerComponent.h"
#include "DrillerComponent.h"
#include "FilterComponent.h"
#include "FxSequencerComponent.h"
#include "Lfo1Component.h"
#include "Lfo2Component.h"
#include "MetalizerComponent.h"
#include "QuellarnAudioProcessorEditor.h"
#include "ReducerComponent.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    using Bounds = juce::Rectangle<int>;

    // Lets a table row name its panel by value, so that a new one can be made for each row.
    enum class PanelKind { filter, driller, metalizer, reducer, lfo1, lfo2, fxSequencer, dwSequencer };

    std::unique_ptr<QuellarnPanel> makePanel (PanelKind kind)
    {
        // There is no default label, so a compiler that checks enum switches can report a kind
        // added without its case.
        switch (kind)
        {
            case PanelKind::filter:       return std::make_unique<FilterComponent>();
            case PanelKind::driller:      return std::make_unique<DrillerComponent>();
            case PanelKind::metalizer:    return std::make_unique<MetalizerComponent>();
            case PanelKind::reducer:      return std::make_unique<ReducerComponent>();
            case PanelKind::lfo1:         return std::make_unique<Lfo1Component>();
            case PanelKind::lfo2:         return std::make_unique<Lfo2Component>();
            case PanelKind::fxSequencer:  return std::make_unique<FxSequencerComponent>();
            case PanelKind::dwSequencer:  return std::make_unique<DWSequencerComponent>();
        }

        // Each enumerator returns above; this line only gives the function a result on the path
        // after the switch.
        return {};
    }

    /** The panel's child of that component name and type, or null. */
    template <typename WidgetType>
    WidgetType* findChild (juce::Component& panel, const juce::String& name)
    {
        // The first child with the name decides: if it is of another type the result is null, and
        // later children are not tried. Asking for juce::Component accepts any kind of widget.
        for (auto* child : panel.getChildren())
            if (child->getName() == name)
                return dynamic_cast<WidgetType*> (child);

        return nullptr;
    }

    /** Stands in for a user's change: the value set with a synchronous notification.
        A box takes an item index, a toggle 1 for on. */
    void userSets (juce::Component& widget, double value)
    {
        // Synchronous, so the panel's listener has run and the host has its change when this
        // returns. JUCE sends nothing when the value is already the current one, so a caller has
        // to pick a different value to see traffic.
        if (auto* slider = dynamic_cast<juce::Slider*> (&widget))
            slider->setValue (value, juce::sendNotificationSync);
        else if (auto* box = dynamic_cast<juce::ComboBox*> (&widget))
            box->setSelectedItemIndex ((int) value, juce::sendNotificationSync);
        else if (auto* button = dynamic_cast<juce::Button*> (&widget))
            button->setToggleState (value != 0.0, juce::sendNotificationSync);
    }

    /** What the widget shows: a slider's value, a box's item index, a toggle's 1 or 0. */
    double shown (juce::Component& widget)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&widget))
            return slider->getValue();

        if (auto* box = dynamic_cast<juce::ComboBox*> (&widget))
            return box->getSelectedItemIndex();

        if (auto* button = dynamic_cast<juce::Button*> (&widget))
            return button->getToggleState() ? 1.0 : 0.0;

        // Labels and other kinds end here. A box with nothing selected gives -1 as well.
        return -1.0;
    }

    /** One widget's traffic: the user's change and what it sends, then a host change and
        what the next tick shows. */
    struct TrafficCase
    {
        PanelKind panel;
        const char* widget;
        int index;
        // In the widget's own units: a knob position, an item index, or 1 for on.
        double userValue;
        // The value from 0 to 1 that the host must receive. Item 4 of a box with items 0 to 6 goes
        // out as 4/6, and position 17 of a knob from 0 to 17 as 1.
        float sent;
        float hostValue;
        // Back in the widget's units, after snapping: 0.12345 on a knob with a grid of 0.001 shows
        // 0.123.
        double shownAfterHost;
    };

    // Holds one processor with a recorder that plays the host. Panels belong to the tests as
    // locals, so they are destroyed before the processor they point to. A tick is a direct call of
    // timerCallback().
    class PanelTest  : public testing::Test
    {
    protected:
        std::unique_ptr<QuellarnPanel> open (PanelKind kind)
        {
            // The panel gets its processor only after construction, so its constructor cannot read
            // parameters. Until the first tick it therefore shows placeholders, which some tests
            // look at on purpose.
            auto panel = makePanel (kind);
            panel->processor = &processor;
            return panel;
        }

        /** The panel after its first tick, which it needs before it shows anything. */
        std::unique_ptr<QuellarnPanel> openAndTick (PanelKind kind)
        {
            auto panel = open (kind);
            panel->timerCallback();
            return panel;
        }

        // A direct setParameter() call plays the host's automation. JUCE marks it as deprecated,
        // so the warning is silenced for this one function.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        void hostSets (int index, float value)   { processor.setParameter (index, value); }
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE

        void checkTraffic (const TrafficCase& row)
        {
            SCOPED_TRACE (row.widget);
            auto panel = openAndTick (row.panel);
            auto* widget = findChild<juce::Component> (*panel, row.widget);
            // A failed ASSERT leaves only this function; the caller's loop goes on with the next
            // row.
            ASSERT_NE (widget, nullptr);

            // Forgets whatever opening the panel caused, so the counts below belong to the user's
            // change alone.
            host.changes.clear();
            host.gestures = 0;
            userSets (*widget, row.userValue);
            // Stops here on a wrong count, because the next lines read element 0.
            ASSERT_EQ (host.changes.size(), 1u);
            EXPECT_EQ (host.changes[0].index, row.index);
            EXPECT_FLOAT_EQ (host.changes[0].value, row.sent);
            EXPECT_EQ (host.gestures, 1);

            // The tick after the user's change leaves the widget where the user put it.
            panel->timerCallback();
            EXPECT_DOUBLE_EQ (shown (*widget), row.userValue);

            hostSets (row.index, row.hostValue);
            // Cleared after the host's change, so anything recorded from here on was sent by the
            // tick.
            host.changes.clear();
            panel->timerCallback();
            EXPECT_NEAR (shown (*widget), row.shownAfterHost, 1.0e-9);
            // If the tick set the widget with a notification, the panel would send the snapped
            // value back and overwrite the host's: 0.123 in place of 0.12345.
            EXPECT_TRUE (host.changes.empty());
            // Still the one gesture of the user's change: showing a host value must not begin
            // another.
            EXPECT_EQ (host.gestures, 1);
        }

        QuellarnAudioProcessor processor;
        EditorTest::HostRecorder host { processor };
        QuellarnLook look;
    };
}

//==============================================================================
TEST_F (PanelTest, EffectPanelWidgetsSendAndShowTheirParameters)
{
    // A source box turns a host value into an item by multiplying by 6 and dropping the fraction:
    // 0.5 gives 3, 0.16 gives 0.96 and so item 0, and 0.99 gives 5.94 and so item 5. Only 1.0
    // reaches item 6.
    const TrafficCase cases[] = {
        { PanelKind::filter,    "morph knob",            38, 0.5,   0.5f,        0.12345f, 0.123 },
        { PanelKind::filter,    "cutoff knob",           41, 0.25,  0.25f,       0.9999f,  1.0 },
        { PanelKind::filter,    "cutoff mod src box",    42, 4,     4.0f / 6.0f, 0.5f,     3 },
        { PanelKind::filter,    "res mod knob",          46, 0.001, 0.001f,      1.0f,     1.0 },
        { PanelKind::filter,    "morph mod src box",     39, 2,     0.33333334f, 0.16f,    0 },
        { PanelKind::driller,   "size knob",             47, 0.001, 0.001f,      0.999f,   0.999 },
        { PanelKind::driller,   "ratio mod src box",     51, 6,     1.0f,        0.99f,    5 },
        { PanelKind::metalizer, "feed mod knob",         58, 0.75,  0.75f,       0.0f,     0.0 },
        { PanelKind::metalizer, "time mod src box",      54, 1,     1.0f / 6.0f, 1.0f,     6 },
        { PanelKind::reducer,   "reduction knob",        59, 0.3,   0.3f,        0.5f,     0.5 },
        { PanelKind::reducer,   "reduction mod src box", 60, 5,     5.0f / 6.0f, 0.34f,    2 },
    };

    for (const auto& row : cases)
        checkTraffic (row);
}

TEST_F (PanelTest, LfoPanelWidgetsSendAndShowTheirParameters)
{
    // Wave knobs run from 0 to 5 and synced rates from 0 to 17, again dropping the fraction: 0.5
    // shows wave 2 (2.5) and rate 8 (8.5). The sync and retrigger buttons light only at the very
    // top: 0.99 still shows as off.
    const TrafficCase cases[] = {
        { PanelKind::lfo2, "lfo2A wave knob",      75, 3,    0.6f,        0.5f,   2 },
        { PanelKind::lfo2, "Lfo2A Rate knob",      77, 0.5,  0.5f,        0.1f,   0.1 },
        { PanelKind::lfo2, "Lfo2A SyncRate knob",  78, 17,   1.0f,        0.5f,   8 },
        { PanelKind::lfo2, "lfo2A sync button",    76, 1,    1.0f,        0.5f,   0 },
        { PanelKind::lfo2, "lfo2 morph knob",      73, 0.25, 0.25f,       0.75f,  0.75 },
        { PanelKind::lfo2, "lfo2 morph mod knob",  74, 0.1,  0.1f,        1.0f,   1.0 },
        { PanelKind::lfo2, "lfo2B retrig button",  84, 1,    1.0f,        0.99f,  0 },
        { PanelKind::lfo2, "Lfo2B SyncRate knob",  83, 9,    0.52941176f, 1.0f,   17 },
        { PanelKind::lfo1, "lfo1 morph knob",      62, 0.2,  0.2f,        0.5f,   0.5 },
        { PanelKind::lfo1, "lfo1A retrig button",  67, 1,    1.0f,        0.0f,   0 },
        { PanelKind::lfo1, "lfo1B wave knob",      68, 1,    0.2f,        0.75f,  3 },
        { PanelKind::lfo1, "Lfo1B Rate knob",      70, 0.9,  0.9f,        0.0f,   0.0 },
        { PanelKind::lfo1, "lfo1B sync button",    69, 1,    1.0f,        1.0f,   1 },
        { PanelKind::lfo1, "Lfo1A SyncRate knob",  66, 0,    0.0f,        0.99f,  16 },
    };

    for (const auto& row : cases)
        checkTraffic (row);
}

TEST_F (PanelTest, ValueLabelsShowTheParameterTextFromTheFirstTick)
{
    struct Case { PanelKind panel; const char* label; int index; float hostValue; const char* before; const char* after; };
    const Case cases[] = {
        { PanelKind::lfo2,        "lfo2A wave label",     75, 0.6f,   "Wave", "Saw D" },
        { PanelKind::lfo1,        "lfo1B wave label",     68, 1.0f,   "Wave", "S&H" },
        { PanelKind::lfo1,        "Lfo1B SyncRate label", 71, 1.0f,   "",     "1/128" },
        { PanelKind::lfo2,        "Lfo2A syncRate label", 78, 0.0f,   "",     "8 bars" },
        { PanelKind::fxSequencer, "step 3 text",          6,  0.5f,   "FX",   "Dr" },
        { PanelKind::fxSequencer, "step 15 text",         18, 1.0f,   "FX",   "Rd" },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.label);
        // Opened without a tick, so that the placeholder text can be seen first.
        auto panel = open (row.panel);
        auto* label = findChild<juce::Label> (*panel, row.label);
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), row.before);

        hostSets (row.index, row.hostValue);
        // This is the panel's first tick, and it alone must replace the placeholder. For step 3 a
        // value of 0.5 gives 0.5 * 3 = 1.5, so entry 1, shown as "Dr".
        panel->timerCallback();
        EXPECT_EQ (label->getText(), row.after);
    }
}

TEST_F (PanelTest, TheSyncToggleSwapsTheVisibleRateKnobAndLabel)
{
    auto panel = openAndTick (PanelKind::lfo2);

    // Tells whether one side shows its free rate, and fails unless exactly one of the two pairs
    // counts as shown. The free pair needs both widgets while one synced widget is enough, so a
    // synced knob left visible beside the free pair makes both true and fails.
    const auto freeRateShown = [&panel] (const char* side)
    {
        const juce::String s (side);
        const auto visible = [&panel] (const juce::String& name) { return findChild<juce::Component> (*panel, name)->isVisible(); };
        const bool free = visible ("Lfo2" + s + " Rate knob") && visible ("Lfo2" + s + " rate label");
        // Side A spells its label "syncRate" and side B "SyncRate". The name comparison is
        // case-sensitive and the result is used without a null check, so the spelling has to
        // match.
        const bool synced = visible ("Lfo2" + s + " SyncRate knob") || visible ("Lfo2" + s + (s == "A" ? " syncRate label" : " SyncRate label"));
        EXPECT_NE (free, synced) << side;
        return free;
    };

    EXPECT_TRUE (freeRateShown ("A"));
    EXPECT_TRUE (freeRateShown ("B"));

    // The user's click swaps at once, before any tick, and sends the switch.
    userSets (*findChild<juce::Button> (*panel, "lfo2A sync button"), 1);
    EXPECT_FALSE (freeRateShown ("A"));
    // Nothing was cleared since the test began, so a count of 1 also shows that opening the panel
    // and its first tick sent nothing.
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].index, Lfo2A_Sync);
    EXPECT_EQ (host.changes[0].value, 1.0f);

    panel->timerCallback();
    EXPECT_EQ (findChild<juce::Label> (*panel, "Lfo2A syncRate label")->getText(), "1/4");

    // A host's switch swaps within a tick and sends nothing back; 0.5 is still off.
    host.changes.clear();
    hostSets (Lfo2B_Sync, 0.5f);
    panel->timerCallback();
    EXPECT_TRUE (freeRateShown ("B"));
    hostSets (Lfo2B_Sync, 1.0f);
    panel->timerCallback();
    EXPECT_FALSE (freeRateShown ("B"));
    hostSets (Lfo2A_Sync, 0.0f);
    panel->timerCallback();
    EXPECT_TRUE (freeRateShown ("A"));
    // Covers all three host changes above, in both directions.
    EXPECT_TRUE (host.changes.empty());

    userSets (*findChild<juce::Button> (*panel, "lfo2B sync button"), 0);
    EXPECT_TRUE (freeRateShown ("B"));
    // The list was empty just before, so this one change comes from the click.
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].value, 0.0f);
}

TEST_F (PanelTest, APickQueuedBehindATickStillReachesTheProcessor)
{
    // A pick from the drop-down list comes as an asynchronous change message; a tick may
    // run before it is delivered, and must neither undo the pick nor let it send the old value.
    struct Case { PanelKind panel; const char* box; int index; int pick; float sent; };
    // A picked item goes out as its share of the last index: item 3 of a box with items 0 to 15 is
    // 3/15 = 0.2.
    const Case cases[] = {
        { PanelKind::filter,      "cutoff mod src box", FilterCutModSrc, 4, 4.0f / 6.0f },
        { PanelKind::fxSequencer, "length box",         FxSeqLength,     3, 0.2f },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.box);
        auto panel = openAndTick (row.panel);
        auto& box = *findChild<juce::ComboBox> (*panel, row.box);
        host.changes.clear();

        // The box shows the pick at once, but its change message waits in the queue and the
        // processor still holds the old value.
        box.setSelectedItemIndex (row.pick, juce::sendNotificationAsync);
        // The tick now meets a box and a parameter that disagree. Copying the parameter into the
        // box here would lose the pick, and the queued message would then send the old item.
        panel->timerCallback();
        EXPECT_EQ (box.getSelectedItemIndex(), row.pick);

        // Delivers the waiting message. Only now may the host hear of the pick, and only once.
        EditorTest::dispatchPendingMessages();
        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].index, row.index);
        EXPECT_FLOAT_EQ (host.changes[0].value, row.sent);

        // With the pick sent, box and parameter agree, so this tick has nothing to move.
        panel->timerCallback();
        EXPECT_EQ (box.getSelectedItemIndex(), row.pick);

        // Once sent, the box follows the host again.
        hostSets (row.index, 0.0f);
        panel->timerCallback();
        EXPECT_EQ (box.getSelectedItemIndex(), 0);
        // The count stays at the one pick: following the host sent nothing.
        EXPECT_EQ (host.changes.size(), 1u);
    }
}

TEST_F (PanelTest, KnobsReturnToTheirDefaultOnADoubleClickOnlyAfterTheFirstTick)
{
    // returnValue is the default as the knob stores it, sent is what the host gets after the
    // knob's grid: 0.13043478 goes out as 0.13.
    struct Case { PanelKind panel; const char* knob; int index; double returnValue; float sent; };
    const Case cases[] = {
        { PanelKind::filter,      "cutoff knob",         FilterCut,          1.0,  1.0f },
        { PanelKind::metalizer,   "time knob",           MetalizerTime,      0.13043478, 0.13f },
        { PanelKind::lfo1,        "lfo1 morph knob",     Lfo1_Morph,         0.5,  0.5f },
        // The square-law default 1 Hz of 20 is sqrt (0.05); the knob's grid snaps it.
        { PanelKind::lfo1,        "Lfo1A Rate knob",     Lfo1A_Rate,         0.2236068, 0.224f },
        { PanelKind::lfo2,        "Lfo2B SyncRate knob", Lfo2B_SyncedRate,   7.0,  0.41176471f },
        { PanelKind::lfo2,        "lfo2 morph mod knob", Lfo2_Morph,         0.5,  0.5f },
        { PanelKind::lfo2,        "lfo2 morph knob",     Lfo2_Morph_Mod,     0.0,  0.0f },
        { PanelKind::fxSequencer, "step 7",              FxSeqStep7,         0.0,  0.0f },
        { PanelKind::dwSequencer, "step 0",              DWSeqStep0,         0.0,  0.0f },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.knob);
        // No tick yet, so the knob has not been told its default.
        auto panel = open (row.panel);
        auto& knob = *findChild<juce::Slider> (*panel, row.knob);
        const auto click = EditorTest::mouseEvent (knob, { 2.0f, 2.0f }, { 2.0f, 2.0f }, {}, 2);
        host.changes.clear();

        // Moves the knob off its default without telling the host: 0.6 on a knob from 0 to 1,
        // which differs even from a default of 0.5. From the default itself, a double click would
        // change nothing and prove nothing.
        knob.setValue (knob.getMaximum() / 2.0 + 0.1, juce::dontSendNotification);
        knob.mouseDoubleClick (click);
        // Before the first tick the double click has no value to return to and must stay silent.
        EXPECT_TRUE (host.changes.empty());

        panel->timerCallback();
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        EXPECT_NEAR (knob.getDoubleClickReturnValue(), row.returnValue, 1.0e-6);

        // Moves the knob away once more, since the tick may have put it back on the parameter's
        // value.
        knob.setValue (knob.getMaximum() / 2.0 + 0.1, juce::sendNotificationSync);
        // Drops the change just sent, so that only the double click's own change is counted.
        host.changes.clear();
        knob.mouseDoubleClick (click);
        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].index, row.index);
        EXPECT_FLOAT_EQ (host.changes[0].value, row.sent);
    }
}

namespace
{
    // The opaque colour of both the LFO bar and the step marker. Pixels are compared exactly, so a
    // blended edge would not count as part of either.
    const juce::Colour accent { 0xff6495ed };

    /** The rows y..y+h-1 and columns x..x+w-1 that hold the colour in a snapshot,
        as the bounding box of those pixels within a search area. */
    Bounds areaOf (const juce::Image& image, juce::Colour colour, Bounds searchArea)
    {
        // Collects one small rectangle per matching pixel. Merging them would be wasted work, as
        // only the overall bounds are read.
        juce::RectangleList<int> found;

        for (int y = searchArea.getY(); y < searchArea.getBottom(); ++y)
            for (int x = searchArea.getX(); x < searchArea.getRight(); ++x)
                if (image.getPixelAt (x, y) == colour)
                    found.addWithoutMerging ({ x, y, 1, 1 });

        // With no matching pixel this is the empty rectangle, which is what the row for output 0
        // expects. A gap inside the shape does not show in the bounds.
        return found.getBounds();
    }
}

TEST_F (PanelTest, TheLfoBarGrowsFromTheCentreWithTheOutput)
{
    // The member pointer names which of the processor's outputs the row sets.
    struct Case { PanelKind panel; std::atomic<float> QuellarnAudioProcessor::* output; float value; Bounds bar; };
    // The panel is 450 wide, so its centre is 225. Full output draws 22 pixels to the right, or to
    // the left from 225 - 22 = 203; half output draws 11.
    const Case cases[] = {
        { PanelKind::lfo1, &QuellarnAudioProcessor::lfo1Output,  1.0f, { 225, 105, 22, 6 } },
        { PanelKind::lfo1, &QuellarnAudioProcessor::lfo1Output, -1.0f, { 203, 105, 22, 6 } },
        { PanelKind::lfo2, &QuellarnAudioProcessor::lfo2Output,  0.5f, { 225, 105, 11, 6 } },
        { PanelKind::lfo2, &QuellarnAudioProcessor::lfo2Output,  0.0f, {} },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.value);
        auto panel = openAndTick (row.panel);
        panel->setSize (450, 150);

        // The other output must not show.
        processor.lfo1Output = 0.9f;
        processor.lfo2Output = 0.9f;
        // Written last, over the 0.9 just stored in this output. A panel that read the other
        // output would draw a bar for 0.9 and fail.
        processor.*row.output = row.value;

        // Between the morph caption and the name labels nothing else is drawn.
        const auto image = EditorTest::paint (*panel);
        // No tick runs between the store and the snapshot, so the bar has to come from the output
        // as it is when the panel paints.
        EXPECT_EQ (areaOf (image, accent, { 140, 90, 170, 22 }), row.bar);
    }
}

TEST_F (PanelTest, PanelsPlaceTheirChildrenAtTheirFractions)
{
    // Sizes as in a 1000 x 600 window; pixels by hand, halves rounded to even.
    struct Case { PanelKind panel; int width, height; const char* child; Bounds expected; };
    // Rounding halves to even takes 127.5 to 128 but 382.5 to 382, so a pixel may seem one off
    // from ordinary rounding. Step columns start at 25 * (k + 1): step 0 at 25, step 15 at 400.
    const Case cases[] = {
        { PanelKind::filter,      300, 150, "cutoff knob",         { 120, 14, 60, 45 } },
        { PanelKind::filter,      300, 150, "res mod knob",        { 240, 100, 30, 30 } },
        { PanelKind::filter,      300, 150, "morph mod src box",   { 15, 78, 60, 15 } },
        { PanelKind::driller,     200, 150, "ratio mod label",     { 110, 130, 80, 12 } },
        { PanelKind::reducer,     100, 150, "reduction mod knob",  { 30, 100, 40, 30 } },
        { PanelKind::lfo1,        450, 150, "lfo1 morph knob",     { 180, 14, 90, 60 } },
        { PanelKind::lfo2,        450, 150, "lfo2 morph knob",     { 153, 14, 90, 60 } },
        { PanelKind::lfo2,        450, 150, "lfo2 morph mod knob", { 252, 21, 45, 45 } },
        { PanelKind::lfo2,        450, 150, "Lfo2B SyncRate knob", { 382, 86, 45, 45 } },
        { PanelKind::lfo1,        450, 150, "lfo1B name label",    { 274, 112, 32, 30 } },
        { PanelKind::lfo1,        450, 150, "lfo1A retrig button", { 90, 36, 32, 15 } },
        { PanelKind::fxSequencer, 500, 150, "step 15",             { 400, 15, 20, 105 } },
        { PanelKind::fxSequencer, 500, 150, "step 2 text",         { 75, 128, 20, 15 } },
        { PanelKind::dwSequencer, 500, 150, "step 0",              { 25, 15, 20, 120 } },
        { PanelKind::dwSequencer, 500, 150, "random button",       { 435, 120, 50, 15 } },
        { PanelKind::dwSequencer, 500, 150, "length box",          { 435, 75, 50, 15 } },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.child);
        auto panel = open (row.panel);
        // JUCE lays the children out within this call, so their bounds can be read at once,
        // without a tick.
        panel->setSize (row.width, row.height);
        auto* child = findChild<juce::Component> (*panel, row.child);
        ASSERT_NE (child, nullptr);
        EXPECT_EQ (child->getBounds(), row.expected);
    }

    // These two panels share one layout. The size is not a round multiple of the design, so
    // differing fractions would tend to show up in the rounding.
    auto driller = open (PanelKind::driller), metalizer = open (PanelKind::metalizer);
    driller->setSize (152, 115);
    metalizer->setSize (152, 115);

    // Compared by position in the child list, so both panels have to add their matching widgets in
    // the same order.
    for (int i = 0; i < driller->getNumChildComponents(); ++i)
        EXPECT_EQ (driller->getChildComponent (i)->getBounds(), metalizer->getChildComponent (i)->getBounds()) << i;
}

TEST_F (PanelTest, LabelFontsFollowThePanelHeight)
{
    struct Case { PanelKind panel; const char* label; float atDesign, at150; };
    // The design height is 200: at 150 a font of 16 becomes 16 * 0.75 = 12 and one of 20 becomes
    // 15; at 300 they grow to 24 and 30.
    const Case cases[] = {
        { PanelKind::filter,      "cutoff mod label", 16.0f, 12.0f },
        { PanelKind::lfo1,        "lfo1A name label", 20.0f, 15.0f },
        { PanelKind::lfo2,        "Lfo2B rate label", 16.0f, 12.0f },
        { PanelKind::fxSequencer, "step 9 text",      16.0f, 12.0f },
        { PanelKind::dwSequencer, "random label",     16.0f, 12.0f },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.label);
        auto panel = open (row.panel);
        auto& label = *findChild<juce::Label> (*panel, row.label);
        // Read before any resize, so the panel must already have its design size and fonts when it
        // is constructed.
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), row.atDesign);

        // The width is passed back unchanged, so that only the height can cause the new font size.
        panel->setSize (panel->getWidth(), 150);
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), row.at150);

        panel->setSize (panel->getWidth(), 300);
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), row.atDesign * 1.5f);
    }
}

TEST_F (PanelTest, EveryParameterCanBeDrivenAndSeenFromTheWindow)
{
    QuellarnAudioProcessorEditor editor (processor);
    const juce::StringArray modulePanels { "Fx Sequencer Component", "DW Sequencer Component", "Lfo1 Component",
                                           "Lfo2 Component", "Filter Component", "Driller Component",
                                           "Metalizer Component", "Reducer Component" };
    // Plain pointers: the editor owns the panels, and both live until the end of the test.
    std::vector<QuellarnPanel*> panels;

    // The editor has other children too, so the module panels are picked by component name.
    for (auto* child : editor.getChildren())
        if (modulePanels.contains (child->getName()))
            panels.push_back (dynamic_cast<QuellarnPanel*> (child));

    ASSERT_EQ (panels.size(), 8u);

    // The first tick loads the parameters into the widgets, so the moves below start from real
    // values.
    for (auto* panel : panels)
        panel->timerCallback();

    // Every widget moved away from what it shows; together they must reach every parameter.
    std::set<int> driven;

    for (auto* panel : panels)
    {
        for (auto* widget : panel->getChildren())
        {
            host.changes.clear();

            // Goes to 0, or to the maximum when already at 0. The value must really change,
            // because setting the current one sends nothing.
            if (auto* slider = dynamic_cast<juce::Slider*> (widget))
                userSets (*slider, slider->getValue() > 0.0 ? 0.0 : slider->getMaximum());
            else if (auto* box = dynamic_cast<juce::ComboBox*> (widget))
                userSets (*box, box->getSelectedItemIndex() > 0 ? 0 : 1);
            else if (auto* button = dynamic_cast<juce::Button*> (widget))
                userSets (*button, button->getToggleState() ? 0 : 1);
            else
                continue;

            // Labels and frames have been skipped by now, so each widget that gets here has to
            // send exactly one change.
            EXPECT_EQ (host.changes.size(), 1u) << widget->getName();

            // insert() reports false for an index already in the set, which catches two widgets
            // that drive the same parameter.
            for (const auto& change : host.changes)
                EXPECT_TRUE (driven.insert (change.index).second) << widget->getName() << " drives " << change.index;
        }
    }

    // As the set holds no index twice, its size is the number of different parameters reached.
    EXPECT_EQ ((int) driven.size(), numParameters);

    // And every parameter shows: a host's change to it alone changes some widget within a
    // tick, and nothing is sent back.
    const auto everythingShown = [&panels]
    {
        // A text snapshot of all widgets, in a fixed order, so that comparing two of them reveals
        // any visible difference.
        juce::StringArray state;

        for (auto* panel : panels)
        {
            for (auto* widget : panel->getChildren())
            {
                // Hidden widgets are included with their values, so a rate knob that is out of
                // sight must still follow the host. Visibility is recorded as well, since the sync
                // switches change it.
                if (auto* label = dynamic_cast<juce::Label*> (widget))
                    state.add (label->getText());
                else
                    state.add (juce::String (shown (*widget)) + (widget->isVisible() ? "" : " hidden"));
            }
        }

        return state;
    };

    host.changes.clear();

    for (int index = 0; index < numParameters; ++index)
    {
        const auto before = everythingShown();
        // Jumps to the far end, at least half the range away, so that an item index or a switch
        // changes too and not just a fine knob position. Earlier parameters keep their new values;
        // each comparison is against the state just before.
        hostSets (index, processor.getParameter (index) < 0.5f ? 1.0f : 0.0f);

        // Any panel may be the one that shows this parameter, so all of them tick.
        for (auto* panel : panels)
            panel->timerCallback();

        EXPECT_NE (everythingShown(), before) << "parameter " << index;
    }

    // Checked once for the whole loop: no tick answered any of the host's changes.
    EXPECT_TRUE (host.changes.empty());
}

TEST_F (PanelTest, SequencerPanelWidgetsSendAndShowTheirParameters)
{
    // Effect steps have four states, 0 to 3, so 0.5 gives 1.5 and shows 1. The random buttons
    // light for any of the values used above zero, even 0.001, unlike the sync buttons, where 0.5
    // still shows as off.
    const TrafficCase cases[] = {
        { PanelKind::fxSequencer, "step 3",        FxSeqStep3,   1,     0.33333334f, 0.5f,     1 },
        { PanelKind::fxSequencer, "step 0",        FxSeqStep0,   3,     1.0f,        0.66f,    1 },
        { PanelKind::fxSequencer, "rate box",      FxSeqRate,    1,     1.0f / 6.0f, 0.99f,    5 },
        { PanelKind::fxSequencer, "length box",    FxSeqLength,  7,     7.0f / 15.0f, 0.5f,    7 },
        { PanelKind::fxSequencer, "random button", FxSeqRandom,  1,     1.0f,        0.5f,     1 },
        { PanelKind::dwSequencer, "step 15",       DWSeqStep15,  0.25,  0.25f,       0.12345f, 0.123 },
        { PanelKind::dwSequencer, "rate box",      DWSeqRate,    6,     1.0f,        0.0f,     0 },
        { PanelKind::dwSequencer, "length box",    DWSeqLength,  0,     0.0f,        1.0f,     15 },
        { PanelKind::dwSequencer, "random button", DWSeqRandom,  1,     1.0f,        0.001f,   1 },
    };

    for (const auto& row : cases)
        checkTraffic (row);
}

TEST_F (PanelTest, SequencerBoxesShowTheDefaultRateAndLength)
{
    for (auto kind : { PanelKind::fxSequencer, PanelKind::dwSequencer })
    {
        // Neither host nor user has changed anything, so the tick loads the parameters' defaults
        // into the boxes.
        auto panel = openAndTick (kind);
        EXPECT_EQ (findChild<juce::ComboBox> (*panel, "rate box")->getText(), "1/16");
        EXPECT_EQ (findChild<juce::ComboBox> (*panel, "length box")->getText(), "16");
    }
}

TEST_F (PanelTest, StepColumnsAndTheMarkerFollowTheSequencer)
{
    const juce::Colour grey { 0xff808080 };

    // markerTop lies 3 pixels below the column's lower edge: 15 + 105 + 3 = 123, and 15 + 120 + 3
    // = 138.
    struct Case { PanelKind panel; StepSequencer QuellarnAudioProcessor::* sequencer; int columnHeight, markerTop; };
    const Case cases[] = {
        { PanelKind::fxSequencer, &QuellarnAudioProcessor::fxSequencer, 105, 123 },
        { PanelKind::dwSequencer, &QuellarnAudioProcessor::dwSequencer, 120, 138 },
    };

    for (const auto& row : cases)
    {
        auto panel = openAndTick (row.panel);
        // The step knobs are drawn through the look, so it has to be set before the first
        // snapshot.
        panel->setLookAndFeel (&look);
        panel->setSize (500, 150);

        // Before any block the marker stands under step 0.
        auto image = EditorTest::paint (*panel);

        for (int k = 0; k < 16; ++k)
        {
            SCOPED_TRACE (k);
            const Bounds column { 25 * (k + 1), 15, 20, row.columnHeight };
            // Columns are 20 wide and start 25 apart, leaving gaps of 5. Looking 2 pixels beyond
            // the edge catches a column drawn too large without touching its neighbour.
            EXPECT_EQ (areaOf (image, grey, column.expanded (2)), column);

            // Every fourth column is solid; the others are 3-pixel outlines.
            const auto inside = column.reduced (3).getCentre();
            // The centre lies inside the 3-pixel outline: grey there means a filled column, and
            // any other colour a hollow one. Columns 0, 4, 8 and 12 are filled.
            EXPECT_EQ (image.getPixelAt (inside.x, inside.y) == grey, k % 4 == 0);
            // The third pixel from the left edge, the innermost one of the outline. It is grey in
            // both kinds of column.
            EXPECT_EQ (image.getPixelAt (column.getX() + 2, column.getCentreY()), grey);
        }

        // Spans all 16 columns, with 2 rows above the 4-pixel marker and 1 below. On the effect
        // panel it ends at y 127, just above the step texts that begin at 128.
        const Bounds markerRow { 20, row.markerTop - 2, 410, 7 };
        EXPECT_EQ (areaOf (image, accent, markerRow), Bounds (25, row.markerTop, 20, 4));

        // Step 5 at 1/16 and 120 bpm: 5 steps of 5512.5 samples and a little.
        auto& sequencer = processor.*row.sequencer;
        sequencer.setRateIndex ((int) SyncedRate::Sixteenth);
        bool changed = false;
        // The call is made for its effect: the sequencer remembers the step, and the panel reads
        // it from there. Sample 27660 is just past the start of step 5 at 27562.5, far from the
        // next at 33075.
        sequencer.getStepAt (5 * 5512 + 100, changed);

        panel->timerCallback();
        image = EditorTest::paint (*panel);
        // Step 5 stands at 25 * (5 + 1) = 150. As the bounds are exactly one marker wide, the old
        // one under step 0 must be gone.
        EXPECT_EQ (areaOf (image, accent, markerRow), Bounds (150, row.markerTop, 20, 4));

        // The panel does not own the look, so it lets go of it before it is destroyed at the end
        // of this pass.
        panel->setLookAndFeel (nullptr);
    }
}
