/*
 * Paints single widgets and the editor's background into images and checks chosen pixels against
 * geometry worked out by hand. The fixture's parent component carries the look, and a widget
 * placed in it inherits that look, so painting the widget runs the look's drawing methods; two
 * tests call those methods directly instead. The background and logo tests need neither the parent
 * nor the look. Many probes come in pairs on both sides of an edge, so a shape that is a pixel too
 * large fails just as one too small does.
 */
#include "EditorTestHelpers.h"
#include "BackgroundComponent.h"
#include "QuellarnLook.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    const juce::Colour accent { 0xff6495ed };
    const juce::Colour dark { 0xff383838 };

    /** A widget drawn through the look, alone on a transparent image. */
    class EditorLookTest  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            look.setColour (juce::ComboBox::backgroundColourId, dark);
            parent.setLookAndFeel (&look);
            parent.setSize (200, 200);
        }

        void TearDown() override
        {
            // The widgets are locals of the test bodies and are gone by now. The parent lets go of
            // the look here because JUCE expects no component to use a look when it is destroyed.
            parent.removeAllChildren();
            parent.setLookAndFeel (nullptr);
        }

        // Being a child of the parent is what gives the widget the look; the parent does not own
        // it. The widget sits at the origin and is returned, so that a call can be nested in
        // makeKnob().
        template <typename WidgetType>
        WidgetType& place (WidgetType& widget, int width, int height)
        {
            parent.addAndMakeVisible (widget);
            widget.setBounds (0, 0, width, height);
            return widget;
        }

        // The range of 0 to 1 makes a value the share of the band that is filled. Without a text
        // box, the knob has its whole bounds to itself. Outline and thumb are red so that either
        // colour, if it were drawn at a probed pixel, would fail the check for accent or
        // transparent.
        static void makeKnob (juce::Slider& knob)
        {
            knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            knob.setRange (0.0, 1.0, 0.001);
            knob.setColour (juce::Slider::rotarySliderFillColourId, accent);
            knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::red);
            knob.setColour (juce::Slider::thumbColourId, juce::Colours::red);
        }

        /** The point at a radius and a clockwise angle (degrees from 12 o'clock) of the centre. */
        static juce::Point<int> polar (float radius, float degrees)
        {
            // The centre is fixed at (50, 50), so this suits a 100 x 100 knob only. Since y grows
            // downwards, 0 degrees at radius 41 gives (50, 9) and 90 degrees gives (91, 50).
            const auto a = juce::degreesToRadians (degrees);
            return { juce::roundToInt (50.0f + radius * std::sin (a)), juce::roundToInt (50.0f - radius * std::cos (a)) };
        }

        QuellarnLook look;
        juce::Component parent;
    };

    // Compares each channel, alpha included, and allows each one to be off by the tolerance, which
    // takes up rounding in blending. The differences are taken as int, so a channel below the
    // expected one gives a negative number and does not wrap.
    testing::AssertionResult isColour (juce::Colour actual, juce::Colour expected, int tolerance = 1)
    {
        if (std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance
            && std::abs (actual.getRed() - expected.getRed()) <= tolerance
            && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
            && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance)
            return testing::AssertionSuccess();

        return testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
    }
}

TEST_F (EditorLookTest, KnobBandGrowsClockwiseOver288DegreesAroundAnAlwaysDrawnDot)
{
    // 100 x 100: radius 48, band from 33.6 to 48, dot of radius 9.6 on the centre.
    juce::Slider knob;
    makeKnob (place (knob, 100, 100));

    // A sweep of 288 degrees centred on 12 o'clock runs from 216 over 0 to 144 degrees. At value 1
    // the probes at 221 and 139 therefore lie 5 degrees inside its ends, while 210 and 150 lie 6
    // degrees outside. At 0.5 the band ends at 0 degrees, so 355 is filled and 5 is not.
    struct Probe { double value; float degrees; bool inBand; };
    const Probe probes[] = {
        { 0.0, 0.0f, false }, { 0.0, 220.0f, false }, { 0.0, 90.0f, false },
        { 1.0, 0.0f, true }, { 1.0, 90.0f, true }, { 1.0, 270.0f, true }, { 1.0, 221.0f, true }, { 1.0, 139.0f, true },
        { 1.0, 180.0f, false }, { 1.0, 150.0f, false }, { 1.0, 210.0f, false },
        { 0.5, 355.0f, true }, { 0.5, 5.0f, false },           // half way is 12 o'clock
    };

    for (const auto& probe : probes)
    {
        knob.setValue (probe.value, juce::dontSendNotification);
        const auto image = EditorTest::paint (knob);
        // About halfway across the band, as (33.6 + 48) / 2 is 40.8, so the smoothed edges stay
        // away from the probe.
        const auto p = polar (41.0f, probe.degrees);

        EXPECT_TRUE (isColour (image.getPixelAt (p.x, p.y), probe.inBand ? accent : juce::Colours::transparentBlack))
            << "value " << probe.value << " at " << probe.degrees << " degrees";
        // The dot has to be there at value 0 too, when there is no band.
        EXPECT_TRUE (isColour (image.getPixelAt (50, 50), accent));

        // Nothing between the dot and the band, and nothing outside the band.
        const auto gap = polar (21.0f, probe.degrees);
        // About halfway between the dot's edge and the band's inner edge: (9.6 + 33.6) / 2 is
        // 21.6.
        const auto outside = polar (49.5f, probe.degrees);
        EXPECT_TRUE (isColour (image.getPixelAt (gap.x, gap.y), juce::Colours::transparentBlack));
        EXPECT_TRUE (isColour (image.getPixelAt (outside.x, outside.y), juce::Colours::transparentBlack));
    }
}

TEST_F (EditorLookTest, DisabledKnobIsGreyAlsoInsideADisabledParent)
{
    juce::Slider knob;
    makeKnob (place (knob, 100, 100));
    knob.setValue (1.0, juce::dontSendNotification);
    // Half transparent, so alpha is part of what the probes check.
    const juce::Colour grey { 0x80808080 };

    knob.setEnabled (false);
    auto image = EditorTest::paint (knob);
    EXPECT_TRUE (isColour (image.getPixelAt (50, 50), grey));
    // At value 1 the band is full, and this pixel lies on it at 12 o'clock; the one at (90, 50)
    // further down lies on it at 3 o'clock.
    EXPECT_TRUE (isColour (image.getPixelAt (50, 9), grey));

    // The knob is enabled again first, so that only the parent's state can turn it grey. JUCE
    // counts a component as disabled when one of its parents is.
    knob.setEnabled (true);
    parent.setEnabled (false);
    image = EditorTest::paint (knob);
    EXPECT_TRUE (isColour (image.getPixelAt (50, 50), grey));
    EXPECT_TRUE (isColour (image.getPixelAt (90, 50), grey));
    parent.setEnabled (true);
}

TEST_F (EditorLookTest, KnobTooSmallForARingDrawsNothing)
{
    // Radius = min (w / 2, h / 2) - 2: -1 at 3 pixels, 0 at 4, 1 at 6.
    const struct { int size; bool drawsSomething; } sizes[] = { { 1, false }, { 3, false }, { 4, false }, { 5, false }, { 6, true } };

    for (const auto& size : sizes)
    {
        juce::Slider knob;
        makeKnob (place (knob, size.size, size.size));
        // At full value the dot and the whole band would both be drawn, so a single pixel with any
        // alpha shows that the look has drawn something.
        knob.setValue (1.0, juce::dontSendNotification);
        const auto image = EditorTest::paint (knob);
        bool drawn = false;

        for (int y = 0; y < size.size; ++y)
            for (int x = 0; x < size.size; ++x)
                drawn = drawn || image.getPixelAt (x, y).getAlpha() != 0;

        EXPECT_EQ (drawn, size.drawsSomething) << size.size;
        parent.removeChildComponent (&knob);
    }
}

TEST_F (EditorLookTest, ButtonIsOutlinedTenthOfItsHeightWhileOffAndFilledWhileOn)
{
    // The thickness is the height / 10 rounded down, and the heights sit on both sides of its
    // steps: 19 still gives 1 and 20 gives 2. At 9 it is 0, and the button has no outline at all.
    const struct { int height, thickness; } cases[] = { { 9, 0 }, { 10, 1 }, { 19, 1 }, { 20, 2 }, { 29, 2 }, { 30, 3 } };

    for (const auto& c : cases)
    {
        // Without a text there is no label to cover the probed pixels.
        juce::TextButton button ({}, {});
        place (button, 40, c.height);
        button.setColour (juce::TextButton::buttonColourId, accent);
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x5d6495ed));

        auto image = EditorTest::paint (button);

        // One counter walks inwards from two edges: down from the top at column 20, and right from
        // the left edge along the middle row. It stops at half the height, before the opposite
        // outline.
        for (int y = 0; y < c.height / 2; ++y)
        {
            EXPECT_TRUE (isColour (image.getPixelAt (20, y), y < c.thickness ? accent : juce::Colours::transparentBlack))
                << "height " << c.height << ", row " << y;
            EXPECT_TRUE (isColour (image.getPixelAt (y, c.height / 2), y < c.thickness ? accent : juce::Colours::transparentBlack))
                << "height " << c.height << ", column " << y;
        }

        button.setToggleState (true, juce::dontSendNotification);
        image = EditorTest::paint (button);
        // The tolerance is 2 because the image stores colours multiplied by their alpha. With an
        // alpha of 0x5d (93), the blue of 237 is kept as about 86 and read back as about 236.
        EXPECT_TRUE (isColour (image.getPixelAt (20, c.height / 2), juce::Colour (0x5d6495ed), 2));
        parent.removeChildComponent (&button);
    }
}

TEST_F (EditorLookTest, ButtonShowsNoHoverOrPress)
{
    juce::TextButton button ({}, {});
    place (button, 40, 20);

    const auto draw = [&] (bool over, bool down)
    {
        juce::Image image (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (image);
        // Calling the look directly lets the test set both flags at will, without a mouse. The
        // image has the button's own size, 40 x 20.
        look.drawButtonBackground (g, button, accent, over, down);
        return image;
    };

    const auto plain = draw (false, false);

    for (const auto& flags : { std::pair (true, false), std::pair (false, true), std::pair (true, true) })
    {
        // The button stays the same throughout, so the flags are all that could make a difference.
        // ASSERT ends the test at the first pixel that differs, where EXPECT could report all 800.
        const auto other = draw (flags.first, flags.second);

        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ (other.getPixelAt (x, y), plain.getPixelAt (x, y)) << x << ", " << y;
    }
}

TEST_F (EditorLookTest, ComboBoxFillsItsArrowAreaAndDrawsTwoDarkTrianglesWhileEnabled)
{
    // 100 x 20: the text label ends at x 84 (1 + 100 + 3 - 20), so the arrow area is (84, 0, 16, 20);
    // the up triangle spans y 5..9 and the down one y 11..15, both between x 88.8 and 95.2.
    juce::ComboBox box;
    place (box, 100, 20);
    // Red sets the outline apart from the dark fill and the accent arrow area. The probes at (40,
    // 0) and (40, 1) show that it is one pixel thick.
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);

    // Only the four points inside the triangles have two different colours: (92, 8) is dark while
    // the box is enabled, and accent while it is disabled, when the triangles are not to be seen.
    struct Probe { int x, y; juce::Colour enabled, disabled; };
    const Probe probes[] = {
        { 85, 2, accent, accent }, { 98, 10, accent, accent }, { 86, 10, accent, accent },   // arrow area
        { 92, 8, dark, accent }, { 90, 8, dark, accent }, { 92, 12, dark, accent }, { 93, 12, dark, accent },
        { 92, 10, accent, accent },                                                          // between them
        { 92, 4, accent, accent }, { 92, 16, accent, accent },
        { 40, 0, juce::Colours::red, juce::Colours::red }, { 40, 19, juce::Colours::red, juce::Colours::red },
        { 0, 10, juce::Colours::red, juce::Colours::red }, { 40, 1, dark, dark }, { 40, 10, dark, dark },
    };

    for (const bool enabled : { true, false })
    {
        box.setEnabled (enabled);
        const auto image = EditorTest::paint (box);

        for (const auto& probe : probes)
            EXPECT_TRUE (isColour (image.getPixelAt (probe.x, probe.y), enabled ? probe.enabled : probe.disabled, 2))
                << (enabled ? "enabled" : "disabled") << " at " << probe.x << ", " << probe.y;
    }
}

TEST_F (EditorLookTest, VerticalStepSliderIsALevelBarFromTheBottom)
{
    // 20 x 100, 0..3: the framework insets the track area by its thumb radius 9, to y 9..91;
    // the bar spans x 6..13 (0.3 and 0.4 of the width) from 9 + (1 - v / 3) * 82 down to 91.
    juce::Slider step (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    place (step, 20, 100);
    step.setRange (0.0, 3.0, 1.0);
    step.setColour (juce::Slider::thumbColourId, accent);
    // With an alpha of 0, anything drawn in the track colour leaves the pixels transparent, as the
    // probes outside the bar expect.
    step.setColour (juce::Slider::trackColourId, juce::Colour (0x006495ed));

    // At value 1 the bar starts at 9 + (2 / 3) * 82, about y 63.7, so row 62 is empty and row 65
    // is filled. At 3 it covers rows 9 to 90, and at 0 it has no height.
    struct Probe { double value; int x, y; bool inBar; };
    const Probe probes[] = {
        { 0.0, 10, 90, false }, { 0.0, 10, 50, false },
        { 3.0, 10, 9, true }, { 3.0, 10, 90, true }, { 3.0, 6, 50, true }, { 3.0, 13, 50, true },
        { 3.0, 5, 50, false }, { 3.0, 14, 50, false }, { 3.0, 10, 8, false }, { 3.0, 10, 91, false },
        { 1.0, 10, 62, false }, { 1.0, 10, 65, true }, { 1.0, 10, 90, true },
    };

    for (const auto& probe : probes)
    {
        step.setValue (probe.value, juce::dontSendNotification);
        const auto image = EditorTest::paint (step);
        EXPECT_TRUE (isColour (image.getPixelAt (probe.x, probe.y), probe.inBar ? accent : juce::Colours::transparentBlack))
            << "value " << probe.value << " at " << probe.x << ", " << probe.y;
    }
}

TEST_F (EditorLookTest, PopupMenuRowsUseTheTwoColours)
{
    juce::Image image (juce::Image::ARGB, 120, 60, true);
    {
        // The inner block ends the Graphics before the pixels are read. Its three rows are 20
        // pixels tall: a highlighted item from y 0, a separator from 20 and a ticked item from 40.
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, 120, 60);
        look.drawPopupMenuItem (g, { 0, 0, 120, 20 }, false, true, true, false, false, "Lead", {}, nullptr, nullptr);
        look.drawPopupMenuItem (g, { 0, 20, 120, 20 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        look.drawPopupMenuItem (g, { 0, 40, 120, 20 }, false, true, false, true, false, "Pad", {}, nullptr, nullptr);
    }

    EXPECT_TRUE (isColour (image.getPixelAt (2, 2), accent)) << "highlight bar";
    EXPECT_TRUE (isColour (image.getPixelAt (0, 0), dark)) << "the bar leaves a 1-pixel margin";
    EXPECT_TRUE (isColour (image.getPixelAt (110, 25), dark)) << "menu background";
    EXPECT_TRUE (isColour (image.getPixelAt (3, 30), dark)) << "the separator starts at 5.5";

    // The separator's two lines lie on y 30 and 31, a dark one above a light one.
    EXPECT_LT (image.getPixelAt (60, 29).getRed(), 0x38);
    // 0x38 is the red of the menu background, so these checks ask only for darker or lighter than
    // that, not for exact colours. Rows 28 and 33 must be plain background again.
    EXPECT_GT (image.getPixelAt (60, 31).getRed(), 0x38);
    EXPECT_TRUE (isColour (image.getPixelAt (60, 28), dark));
    EXPECT_TRUE (isColour (image.getPixelAt (60, 33), dark));

    // The ticked row carries the tick in its left border (25 pixels), in the accent colour.
    bool tickFound = false;

    // Searches an area instead of one pixel, so the tick's exact outline does not matter. The wide
    // tolerance also accepts pixels that its smoothed edges have blended a little with the
    // background.
    for (int y = 40; y < 60; ++y)
        for (int x = 2; x < 21; ++x)
            tickFound = tickFound || isColour (image.getPixelAt (x, y), accent, 40);

    EXPECT_TRUE (tickFound);
}

//==============================================================================
TEST (EditorBackgroundTest, FixturesAtTheStartSize)
{
    BackgroundComponent background;
    background.setSize (1000, 600);
    const auto image = EditorTest::paint (background);

    const auto blue = [&image] (int x, int y) { return image.getPixelAt (x, y).getBlue(); };
    // Blue minus red is 0 for the grey fill, however much the frames darken it, and 237 - 100 =
    // 137 for the full accent colour. Small limits below thus mean plain background, and larger
    // ones a blue tint.
    const auto blueness = [&image] (int x, int y) { auto c = image.getPixelAt (x, y); return c.getBlue() - c.getRed(); };

    // The hairlines: 6 pixels tall at y 342 and 522, in the accent colour's range.
    for (const int x : { 30, 500, 960 })
    {
        for (const int top : { 342, 522 })
        {
            // The rows directly above and below have to be grey, which pins the height to 6 pixels
            // exactly.
            EXPECT_LE (blueness (x, top - 1), 5) << x << ", " << top - 1;
            for (int y = top; y < top + 6; ++y)
                EXPECT_GT (blueness (x, y), 30) << x << ", " << y;
            EXPECT_LE (blueness (x, top + 6), 5) << x << ", " << top + 6;
        }
    }

    // The hairlines end at 0.02 W and 0.97 W.
    EXPECT_LE (blueness (19, 344), 5);
    // 0.02 * 1000 makes column 20 the first tinted one, and 0.97 * 1000 makes 970 the first plain
    // one.
    EXPECT_GT (blueness (20, 344), 30);
    EXPECT_GT (blueness (969, 344), 30);
    EXPECT_LE (blueness (970, 344), 5);

    // The halves meet at 0.52 W in nearly the same colour (the gradient axis is slanted).
    EXPECT_NEAR (blue (519, 344), blue (520, 344), 8);
    EXPECT_NEAR (blue (519, 524), blue (520, 524), 8);

    // The top glow: 24 pixels, fading from the top.
    EXPECT_GT (blueness (300, 0), 60);
    EXPECT_GT (blueness (300, 0), blueness (300, 12));
    EXPECT_GT (blueness (300, 12), blueness (300, 20));
    EXPECT_GT (blueness (300, 20), 8);
    EXPECT_LE (blueness (300, 24), 2);

    // The display glow: a rounded rectangle (410, 534, 220, 60) with a corner of 8, brightest at (520, 564).
    EXPECT_GT (blueness (520, 534), 60);
    // The glow takes up rows 534 to 593, as 534 + 60 is 594, the first row below it.
    EXPECT_LE (blueness (520, 533), 2);
    EXPECT_GT (blueness (520, 593), 60);
    EXPECT_LE (blueness (520, 594), 2);
    EXPECT_GT (blueness (520, 564), blueness (470, 564));
    // Level with the centre, the tint has to fall off from x 520 towards the left edge at 410.
    EXPECT_GT (blueness (470, 564), blueness (430, 564));
    EXPECT_LE (blueness (411, 535), 2) << "rounded corner";
    // Column 408 lies left of the edge at 410, and 632 lies right of the other one at 410 + 220 =
    // 630.
    EXPECT_LE (blueness (408, 564), 2);
    EXPECT_LE (blueness (632, 564), 2);

    // Everywhere the dark fill, darkened a little by the frames.
    EXPECT_EQ (image.getPixelAt (500, 200).getAlpha(), 255);
    // The frames may take up to 8 levels off the fill's red of 0x38.
    EXPECT_LE (image.getPixelAt (500, 200).getRed(), 0x38);
    EXPECT_GE (image.getPixelAt (500, 200).getRed(), 0x30);
}

TEST (EditorBackgroundTest, LogosSitAtTheirFractions)
{
    BackgroundComponent background;

    for (const auto& size : { juce::Point<int> (1000, 600), juce::Point<int> (1992, 1200) })
    {
        // The same object is resized, so the second round also checks that the children are laid
        // out again.
        background.setSize (size.x, size.y);
        // Stops here on a wrong count, since getChildComponent() gives a null pointer for an index
        // out of range. The children are told apart by their order.
        ASSERT_EQ (background.getNumChildComponents(), 2);

        const auto* vormo = background.getChildComponent (0);
        const auto* quellarn = background.getChildComponent (1);
        EXPECT_EQ (quellarn->getName(), "Quellarn logo");

        if (size.x == 1000)
        {
            EXPECT_EQ (vormo->getBounds(), juce::Rectangle<int> (900, 534, 60, 60));
            EXPECT_EQ (quellarn->getBounds(), juce::Rectangle<int> (820, 0, 150, 30));
        }
        else
        {
            // The fractions come from the smaller size, rounded to the nearest pixel: x is 0.9 *
            // 1992 = 1792.8, so 1793. For the other logo, 0.82 * 1992 = 1633.4 gives x 1633 and
            // 0.15 * 1992 = 298.8 a width of 299.
            EXPECT_EQ (vormo->getBounds(), juce::Rectangle<int> (1793, 1068, 120, 120));
            EXPECT_EQ (quellarn->getBounds(), juce::Rectangle<int> (1633, 0, 299, 60));
        }
    }
}

TEST (EditorBackgroundTest, QuellarnLogoBarsAndStrokesAreOnePixelOutlinesOnItsGrid)
{
    // 150 x 30: bars at y 9 and 18, 135 long, 2 tall; the letter band from y 10 to 18,
    // strokes 8 wide (7.5 rounded to even).
    QuellarnLogo logo;
    logo.setSize (150, 30);
    const auto image = EditorTest::paint (logo);
    // Any alpha counts as drawn, so an expected gap has to be fully transparent.
    const auto at = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 0; };

    // A bar 135 pixels long that starts at x 0 ends at 134. Being 2 tall, the lower one fills rows
    // 18 and 19 and leaves row 20 empty.
    EXPECT_TRUE (at (0, 9));
    EXPECT_TRUE (at (134, 9));
    EXPECT_FALSE (at (135, 9));
    EXPECT_FALSE (at (70, 8));
    EXPECT_TRUE (at (70, 18));
    EXPECT_TRUE (at (70, 19));
    EXPECT_FALSE (at (70, 20));

    // The first stroke, the Q's left side (column 0, five rows): an outline from x 0 to 7.
    EXPECT_TRUE (at (0, 14));
    // A stroke 8 wide covers x 0 to 7, so its two sides are drawn at 0 and 7, with nothing between
    // them.
    EXPECT_TRUE (at (7, 14));
    EXPECT_FALSE (at (3, 14)) << "outlined, not filled";

    // Nothing of the word outside the band and the bars.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 150; ++x)
            ASSERT_FALSE (at (x, y)) << x << ", " << y;

    // Column 136 lies just right of the bars' last pixel, so nothing of the letters may reach
    // beyond the bars there either.
    for (int y = 10; y < 30; ++y)
        ASSERT_FALSE (at (136, y)) << y;
}
