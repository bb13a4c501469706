#include "EditorTestHelpers.h"
#include "PanelBase.h"
#include "TemporaryHome.h"
#include "QuellarnAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <functional>

// Texts of the whole window at the sizes a corner drag reaches: every caption, value text,
// box text and frame title shows whole, and texts and list rows grow with the window.

namespace
{
    struct WindowSize { int width, height; };

    // The smallest size, one between, the nearest a corner drag comes to the first-time
    // size, and the largest.
    constexpr WindowSize dragSizes[] = { { 762, 459 }, { 895, 539 }, { 996, 600 }, { 1992, 1200 } };

    class EditorTextTest  : public testing::Test
    {
    protected:
        EditorTextTest()
        {
            look = dynamic_cast<QuellarnLook*> (&editor.getLookAndFeel());
        }

        /** Every component of the window of that type, depth first. */
        template <typename Type>
        std::vector<Type*> all (std::function<bool (Type&)> keep = {})
        {
            std::vector<Type*> found;
            std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
            {
                for (auto* child : c.getChildren())
                {
                    if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && (! keep || keep (*typed)))
                        found.push_back (typed);

                    visit (*child);
                }
            };

            visit (editor);
            return found;
        }

        std::vector<QuellarnPanel*> panels()   { return all<QuellarnPanel>(); }

        void tickEveryPanel()
        {
            for (auto* panel : panels())
                panel->timerCallback();
        }

        /** The text drawn whole: the framework squeezes a line to its minimum horizontal
            scale before it cuts it with "...". */
        testing::AssertionResult fitsWhole (juce::Label& label, const juce::String& text)
        {
            const auto area = look->getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
            const auto font = look->getLabelFont (label);
            const auto scale = label.getMinimumHorizontalScale() > 0.0f ? label.getMinimumHorizontalScale()
                                                                       : juce::Font::getDefaultMinimumHorizontalScaleFactor();
            const auto needed = font.getStringWidthFloat (text.trim()) * scale;

            if (needed < (float) area.getWidth())
                return testing::AssertionSuccess();

            return testing::AssertionFailure() << "\"" << text << "\" in " << label.getName() << " of "
                                               << label.getParentComponent()->getName() << " needs " << needed
                                               << " px at " << font.getHeight() << " px, its text area is "
                                               << area.getWidth();
        }

        TemporaryHome home;
        QuellarnAudioProcessor processor;
        QuellarnAudioProcessorEditor editor { processor };
        QuellarnLook* look = nullptr;
    };
}

TEST_F (EditorTextTest, EveryCaptionValueTextAndBoxItemShowsWholeAtEverySize)
{
    ASSERT_NE (look, nullptr);

    for (const auto size : dragSizes)
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height));
        editor.setSize (size.width, size.height);

        // Through every position of every parameter, so each value label shows each of
        // its texts ("Saw U", "1/16D", "Mt" ...).
        for (int position = 0; position <= 17; ++position)
        {
            for (int index = 0; index < processor.getNumParameters(); ++index)
                processor.setParameter (index, (float) position / 17.0f);

            tickEveryPanel();

            for (auto* label : all<juce::Label> ([] (juce::Label& l) { return dynamic_cast<juce::ComboBox*> (l.getParentComponent()) == nullptr; }))
                EXPECT_TRUE (fitsWhole (*label, label->getText()));
        }

        // A box's label shows whichever item is picked; the preset box's names are the
        // user's own.
        for (auto* box : all<juce::ComboBox> ([] (juce::ComboBox& b) { return ! b.isTextEditable(); }))
        {
            auto* label = dynamic_cast<juce::Label*> (box->getChildComponent (0));
            ASSERT_NE (label, nullptr);

            for (int i = 0; i < box->getNumItems(); ++i)
                EXPECT_TRUE (fitsWhole (*label, box->getItemText (i))) << box->getName();
        }

        // The display shows the longest names and value texts of all.
        auto* display = all<QuellarnPanel> ([] (QuellarnPanel& p) { return p.getName() == "Param Display Comp"; }).front();

        for (int index = 0; index < processor.getNumParameters(); ++index)
        {
            for (const auto value : { 0.0f, 0.5f, 1.0f })
            {
                processor.setParameterFromEditor (index, value, true);
                display->timerCallback();

                for (auto* label : all<juce::Label> ([display] (juce::Label& l) { return l.getParentComponent() == display; }))
                    EXPECT_TRUE (fitsWhole (*label, label->getText()));
            }
        }
    }
}

TEST_F (EditorTextTest, EveryFrameTitleShowsWholeWithinItsFrame)
{
    for (const auto size : dragSizes)
    {
        editor.setSize (size.width, size.height);

        for (auto* group : all<juce::GroupComponent>())
        {
            SCOPED_TRACE (group->getText() + " at " + juce::String (size.width) + " x " + juce::String (size.height));
            const auto title = look->getGroupTitle (*group, group->getWidth(), group->getHeight(), group->getText(),
                                                    group->getTextLabelPosition());

            EXPECT_LT (title.font.getStringWidthFloat (group->getText()) * QuellarnLook::minimumHorizontalScale,
                       title.textArea.getWidth());
            EXPECT_GE (title.textArea.getX(), 0.0f);
            EXPECT_LE (title.textArea.getRight(), (float) group->getWidth());
        }
    }
}

TEST_F (EditorTextTest, BoxTextsAndTitlesScaleWithTheWindowLikeTheCaptions)
{
    // Panels 115, 150 and 300 pixels tall of a 200-pixel design: captions 16, box texts
    // and titles 15 at the design height.
    struct Row { WindowSize size; float caption, boxText; };
    const Row rows[] = { { { 762, 459 }, 9.2f, 8.625f }, { { 1000, 600 }, 12.0f, 11.25f }, { { 1992, 1200 }, 24.0f, 22.5f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.size.width);
        editor.setSize (row.size.width, row.size.height);

        for (auto* panel : panels())
        {
            if (panel->getDesignHeight() != 200)
                continue;

            SCOPED_TRACE (panel->getName());

            for (auto* group : all<juce::GroupComponent> ([panel] (juce::GroupComponent& g) { return g.getParentComponent() == panel; }))
                EXPECT_FLOAT_EQ (look->getGroupTitle (*group, group->getWidth(), group->getHeight(), group->getText(),
                                                      group->getTextLabelPosition()).font.getHeight(), row.boxText);

            for (auto* box : all<juce::ComboBox> ([panel] (juce::ComboBox& b) { return b.getParentComponent() == panel; }))
                EXPECT_FLOAT_EQ (dynamic_cast<juce::Label*> (box->getChildComponent (0))->getFont().getHeight(), row.boxText)
                    << box->getName();

            // The LFO panels' "A" and "B" have a font of their own.
            for (auto* label : all<juce::Label> ([panel] (juce::Label& l) { return l.getParentComponent() == panel
                                                                                   && ! l.getName().contains ("name label"); }))
                EXPECT_FLOAT_EQ (label->getFont().getHeight(), row.caption) << label->getName();
        }
    }
}

TEST_F (EditorTextTest, ListRowsAreLegibleAtTheSmallestSizeAndGrowWithTheWindow)
{
    struct Row { WindowSize size; int rowHeight; };

    // At least 18 pixels; from there 1.3 times the box's text, as the framework's rows are.
    const Row rows[] = { { { 762, 459 }, 18 }, { { 1000, 600 }, 18 }, { { 1992, 1200 }, 29 } };

    for (const auto& row : rows)
    {
        editor.setSize (row.size.width, row.size.height);

        for (auto* box : all<juce::ComboBox>())
        {
            SCOPED_TRACE (box->getName() + " at " + juce::String (row.size.width));
            auto& label = *dynamic_cast<juce::Label*> (box->getChildComponent (0));
            const auto options = look->getOptionsForComboBoxPopupMenu (*box, label);
            EXPECT_EQ (options.getStandardItemHeight(), row.rowHeight);

            // What the list asks of each row, and the text the row is drawn with.
            int width = 0, height = 0;
            look->getIdealPopupMenuItemSizeWithOptions ("LFO 2B ", false, options.getStandardItemHeight(), width, height, options);
            EXPECT_EQ (height, row.rowHeight);

            const auto text = look->getPopupMenuRowFont (height);
            EXPECT_GE (text.getHeight(), 12.0f);
            EXPECT_GE ((float) width, text.getStringWidthFloat ("LFO 2B ") + 1.25f * (float) height + 4.0f)
                << "the row holds the text beside the tick";
        }
    }

    EXPECT_GT (look->getPopupMenuRowFont (29).getHeight(), look->getPopupMenuRowFont (18).getHeight());
}
