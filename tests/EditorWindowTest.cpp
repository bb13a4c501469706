/*
 * Checks the plug-in window's geometry: where its children sit at three sizes, how far a corner
 * drag can go, and which stored sizes are accepted on opening. The size outlives an editor in two
 * floats of the processor. open() writes them and builds an editor from them, dragCorner() feeds
 * made-up mouse events to the resize corner, and the tests compare the editor's bounds with the
 * floats it wrote back.
 */
#include "EditorTestHelpers.h"
#include "QuellarnAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using Bounds = juce::Rectangle<int>;

    class EditorWindowTest  : public testing::Test
    {
    protected:
        // The size has to be stored before construction, because the new editor opens at it. The
        // caller owns the editor; as a local of the test body it is destroyed before the fixture's
        // processor, which it refers to.
        std::unique_ptr<QuellarnAudioProcessorEditor> open (float storedWidth, float storedHeight)
        {
            processor.lastEditorWidth = storedWidth;
            processor.lastEditorHeight = storedHeight;
            return std::make_unique<QuellarnAudioProcessorEditor> (processor);
        }

        static juce::ResizableCornerComponent& resizerOf (juce::Component& editor)
        {
            // A fixed place in the child order, which the first test below checks; a child
            // inserted beneath the corner would break the drag tests.
            return *dynamic_cast<juce::ResizableCornerComponent*> (editor.getChildComponent (1));
        }

        /** Drags the resize corner by (dx, dy) pixels, as the mouse does. */
        static void dragCorner (juce::Component& editor, int dx, int dy)
        {
            juce::Component& corner = resizerOf (editor);
            const juce::Point<float> start { 5.0f, 5.0f };
            // The drag distance is the event position minus the down position, so the three events
            // share one start and its 5, 5 cancels out: dx = 200 asks for a window 200 pixels
            // wider, before the limits apply.
            const auto end = start + juce::Point<float> ((float) dx, (float) dy);
            corner.mouseDown (EditorTest::mouseEvent (corner, start, start, juce::ModifierKeys::leftButtonModifier));
            corner.mouseDrag (EditorTest::mouseEvent (corner, end, start, juce::ModifierKeys::leftButtonModifier));
            corner.mouseUp (EditorTest::mouseEvent (corner, end, start, {}));
        }

        QuellarnAudioProcessor processor;
    };
}

TEST_F (EditorWindowTest, PlacesEveryChildAtItsFractionsInTheirOrder)
{
    // Children bottom to top: background, resize corner, then the panels as they are added.
    const char* const names[] = { "Background Component", "", "Fx Sequencer Component", "DW Sequencer Component",
                                  "Lfo1 Component", "Lfo2 Component", "Filter Component", "Driller Component",
                                  "Metalizer Component", "Reducer Component", "Preset Component",
                                  "Param Display Comp", "" };

    struct Size { int width, height; Bounds expected[13]; };
    // Position and size are each rounded from a fraction of the window: 0.02 of 762 is 15.24, so
    // 15, and 0.25 of 459 is 114.75, so 115. As they are rounded separately, neighbours can
    // overlap by a pixel: at 1992 the filter panel ends at 40 + 598 = 638 and the next one starts
    // at 637.
    const Size sizes[] = {
        { 1000, 600, { { 0, 0, 1000, 600 }, { 970, 576, 30, 24 }, { 20, 30, 500, 150 }, { 20, 180, 500, 150 },
                       { 520, 30, 450, 150 }, { 520, 180, 450, 150 }, { 20, 360, 300, 150 }, { 320, 360, 200, 150 },
                       { 520, 360, 200, 150 }, { 720, 360, 100, 150 }, { 820, 360, 150, 150 },
                       { 420, 540, 200, 48 }, { 20, 540, 400, 48 } } },
        { 762, 459, { { 0, 0, 762, 459 }, { 739, 441, 23, 18 }, { 15, 23, 381, 115 }, { 15, 138, 381, 115 },
                      { 396, 23, 343, 115 }, { 396, 138, 343, 115 }, { 15, 275, 229, 115 }, { 244, 275, 152, 115 },
                      { 396, 275, 152, 115 }, { 549, 275, 76, 115 }, { 625, 275, 114, 115 },
                      { 320, 413, 152, 37 }, { 15, 413, 305, 37 } } },
        { 1992, 1200, { { 0, 0, 1992, 1200 }, { 1932, 1152, 60, 48 }, { 40, 60, 996, 300 }, { 40, 360, 996, 300 },
                        { 1036, 60, 896, 300 }, { 1036, 360, 896, 300 }, { 40, 720, 598, 300 }, { 637, 720, 398, 300 },
                        { 1036, 720, 398, 300 }, { 1434, 720, 199, 300 }, { 1633, 720, 299, 300 },
                        { 837, 1080, 398, 96 }, { 40, 1080, 797, 96 } } },
    };

    for (const auto& size : sizes)
    {
        auto editor = open ((float) size.width, (float) size.height);
        ASSERT_EQ (editor->getNumChildComponents(), 13);
        EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (editor->getChildComponent (1)), nullptr);

        for (int i = 0; i < 13; ++i)
        {
            const auto* child = editor->getChildComponent (i);
            EXPECT_EQ (child->getName(), juce::String (names[i])) << i;
            EXPECT_EQ (child->getBounds(), size.expected[i]) << size.width << " x " << size.height << ", child " << i;
            EXPECT_TRUE (child->isVisible()) << i;
        }
    }
}

TEST_F (EditorWindowTest, CornerDragsStayWithinTheLimitsAtTheFixedRatio)
{
    struct Drag { int dx, dy; int width, height; };
    // The ratio is about 1.66: 1200 / 1.66 is 722.9, so 723. At the top the height limit decides,
    // since 1200 * 1.66 gives a width of 1992.
    const Drag drags[] = { { -300, -200, 762, 459 },      // towards 700 x 400
                           { 1500, 900, 1992, 1200 },     // towards 2500 x 1500
                           { 200, 0, 1200, 723 } };       // wider only: the height follows the ratio

    for (const auto& drag : drags)
    {
        auto editor = open (1000.0f, 600.0f);
        dragCorner (*editor, drag.dx, drag.dy);
        EXPECT_EQ (editor->getWidth(), drag.width) << drag.dx;
        EXPECT_EQ (editor->getHeight(), drag.height) << drag.dx;

        // Stored on every change, not only on close.
        EXPECT_EQ (processor.lastEditorWidth, (float) drag.width);
        EXPECT_EQ (processor.lastEditorHeight, (float) drag.height);
    }
}

TEST_F (EditorWindowTest, OpensAtTheStoredSizeWithoutLimits)
{
    struct Stored { float width, height; int openWidth, openHeight; };
    // Fractions are cut off, not rounded: 1200.7 x 723.9 opens as 1200 x 723. Neither the ratio
    // (800 x 500 is 1.6) nor the drag limits (5000 x 100) change a stored size.
    const Stored cases[] = { { 1000.0f, 600.0f, 1000, 600 },
                             { 800.0f, 500.0f, 800, 500 },
                             { 5000.0f, 100.0f, 5000, 100 },
                             { 1200.7f, 723.9f, 1200, 723 } };

    for (const auto& stored : cases)
    {
        auto editor = open (stored.width, stored.height);
        EXPECT_EQ (editor->getWidth(), stored.openWidth);
        EXPECT_EQ (editor->getHeight(), stored.openHeight);

        // Opening stores the size at once.
        EXPECT_EQ (processor.lastEditorWidth, (float) stored.openWidth);
        EXPECT_EQ (processor.lastEditorHeight, (float) stored.openHeight);
    }

    // The first drag of an unusual stored size brings it within the limits.
    auto editor = open (5000.0f, 100.0f);
    // One pixel is enough, since the limits apply to the whole new size and not to the distance
    // moved.
    dragCorner (*editor, 1, 1);
    EXPECT_GE (editor->getWidth(), 762);
    EXPECT_LE (editor->getWidth(), 2000);
    EXPECT_GE (editor->getHeight(), 459);
    EXPECT_LE (editor->getHeight(), 1200);
}

TEST_F (EditorWindowTest, AStoredSizeThatIsNoWindowOpensAtTheFirstTimeSize)
{
    // Such sizes come only from an edited settings file ("abc" reads as 0).
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();
    // One bad dimension discards both: -800 x 500 opens as 1000 x 600, not 1000 x 500. A height of
    // 0.5 is bad because it would be cut to 0. NaN, infinity and 1e30 have to be caught while
    // still floats, as converting them to int is undefined.
    const float sizes[][2] = { { 0.0f, 0.0f }, { 0.0f, 600.0f }, { 1000.0f, 0.5f }, { nan, 600.0f },
                               { 1e30f, 1e30f }, { -800.0f, 500.0f }, { infinity, 600.0f }, { 1000.0f, 20000.0f } };

    for (const auto& size : sizes)
    {
        auto editor = open (size[0], size[1]);
        EXPECT_EQ (editor->getBounds(), Bounds (0, 0, 1000, 600)) << size[0] << " x " << size[1];
        EXPECT_TRUE (EditorTest::paint (*editor).isValid());
    }
}

TEST_F (EditorWindowTest, TheSizeSurvivesClosingAndANewInstance)
{
    {
        auto editor = open (1000.0f, 600.0f);
        editor->setSize (1200, 723);
    }

    EXPECT_EQ (processor.lastEditorWidth, 1200.0f);
    EXPECT_EQ (processor.lastEditorHeight, 723.0f);

    // Built directly, because open() would overwrite the stored size under test.
    QuellarnAudioProcessorEditor reopened (processor);
    EXPECT_EQ (reopened.getBounds(), Bounds (0, 0, 1200, 723));
}

TEST_F (EditorWindowTest, EveryChildDrawsThroughTheLook)
{
    auto editor = open (1000.0f, 600.0f);
    auto* look = dynamic_cast<QuellarnLook*> (&editor->getLookAndFeel());
    ASSERT_NE (look, nullptr);
    EXPECT_EQ (look->findColour (juce::ComboBox::backgroundColourId), juce::Colour (0xff383838));

    // A component without a look of its own returns its nearest ancestor's, so comparing addresses
    // reveals a child that was given another one.
    for (auto* child : editor->getChildren())
        EXPECT_EQ (&child->getLookAndFeel(), look) << child->getName();

    // A window squeezed to nothing and back lays out and paints without harm.
    editor->setSize (0, 0);
    editor->setSize (1000, 600);
    const auto image = EditorTest::paint (*editor);

    // The snapshot starts out transparent, so an alpha of 255 at the first, middle and last pixel
    // means that something opaque was painted there after the layout had shrunk to nothing.
    for (const auto& point : { juce::Point<int> (0, 0), juce::Point<int> (500, 300), juce::Point<int> (999, 599) })
        EXPECT_EQ (image.getPixelAt (point.x, point.y).getAlpha(), 255) << "the background covers the window";
}
