/*
 * Paints flat buttons, menus, combo boxes, frames and sliders from the palette colours and each
 * component's own colour ids. Text heights start from designTextHeight times the scale of the
 * enclosing panel, looked up on each call, so nothing is cached when a panel is resized. Menu rows
 * are linked by one ratio: a combo box turns its label's text height into a row height, and the
 * row painter turns that height back into a font. Title placement and frame drawing both go
 * through frameShape, which keeps the gap in the outline and the title text together.
 */
#include "QuellarnLook.h"

#include "PanelBase.h"

using namespace QuellarnPalette;

namespace
{
    /** How much larger than at its design size the panel holding a component is; 1 for
        a component in no panel. */
    float textScaleOf (const juce::Component& component)
    {
        // The search starts at the parent and stops at the nearest panel, so a component must
        // already be placed in its panel to get the panel's scale.
        if (auto* panel = component.findParentComponentOfClass<QuellarnPanel>())
            return panel->getTextScale();

        return 1.0f;
    }

    // The framework's proportion of a menu row to its text.
    constexpr float popupRowPerTextHeight = 1.3f;
}

// Only the toggle state changes the shape, filled or outlined; the mouse-over and pressed flags
// are ignored.
void QuellarnLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                         bool, bool)
{
    g.setColour (backgroundColour);

    // The outline is a tenth of the height, cut to whole pixels: a button 25 pixels high gets a
    // line of 2.
    if (button.getToggleState())
        g.fillRect (button.getLocalBounds());
    else
        g.drawRect (button.getLocalBounds(), static_cast<int> (button.getHeight() * 0.1));
}

void QuellarnLook::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (dark);
}

// Draws one row in its own coordinates. The colour chosen near the top stays current for the tick,
// the text, the shortcut and the submenu arrow, so a setColour added between them would also
// change what follows.
void QuellarnLook::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                      bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                      bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                      const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Restores origin, colour, opacity and font on each way out, including the early return for
    // separators, so one row can't shift or tint the next.
    juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (area.getPosition());

    const auto width = area.getWidth();
    const auto height = area.getHeight();
    const auto halfH = 0.5f * (float) height;

    if (isSeparator)
    {
        // Two translucent lines one pixel apart, dark above light, read as a groove. In a row 10
        // pixels high they lie at y 5 and 6.
        g.setColour (separatorUpper);
        g.drawLine (5.5f, halfH, (float) width - 5.5f, halfH);
        g.setColour (separatorLower);
        g.drawLine (5.5f, halfH + 1.0f, (float) width - 5.5f, halfH + 1.0f);
        return;
    }

    // The highlight overrides an item's own text colour, because the row is filled with the accent
    // and needs the dark colour on top. Otherwise a null textColour means the accent.
    if (isHighlighted)
    {
        g.setColour (accent);
        g.fillRect (1, 1, width - 2, height - 2);
        g.setColour (dark);
    }
    else
    {
        g.setColour (textColour != nullptr ? *textColour : accent);
    }

    // Must follow the colour choice: setOpacity alters the current fill, and a later setColour
    // would replace it at full strength.
    if (! isActive)
        g.setOpacity (0.3f);

    const auto font = getPopupMenuRowFont (height);
    g.setFont (font);

    // This column is kept free even without an icon or a tick, so that all texts start at the same
    // x. The product comes before the integer division: a row of 18 gives 90 / 4 = 22.
    const auto leftBorder = (5 * height) / 4;
    constexpr int rightBorder = 4;

    // An icon takes the tick's place, so a ticked item that has an icon shows the icon alone.
    if (icon != nullptr)
    {
        icon->drawWithin (g, juce::Rectangle<float> (2.0f, 1.0f, (float) (leftBorder - 4), (float) (height - 2)),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        // The tick is fitted to the height of the text's ascent, keeps its proportions and is
        // centred on the middle of the row.
        const auto ascent = font.getAscent();
        auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (2.0f, halfH - ascent / 2.0f, (float) (leftBorder - 4), ascent, true));
    }

    // Stays on one line and may be squeezed to 70% of its width before it is shortened.
    g.drawFittedText (text, leftBorder, 0, width - leftBorder - rightBorder, height,
                      juce::Justification::centredLeft, 1, 0.7f);

    if (shortcutKeyText.isNotEmpty())
    {
        // A copy, since the row font is const; the shortcut is set at three quarters of its height
        // and slightly narrowed.
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, leftBorder, 0, width - leftBorder - 8, height, juce::Justification::centredRight, true);
    }

    if (hasSubMenu)
    {
        // The arrow's size comes from the menu font and doesn't grow with the row; only its
        // position does. In a row 100 wide and 20 high its base is at x = 100 - 12 = 88.
        const auto a = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) width - 0.6f * (float) height;

        juce::Path arrow;
        arrow.addTriangle (x, halfH - a / 2.0f, x, halfH + a / 2.0f, x + 0.6f * a, halfH);
        g.fillPath (arrow);
    }
}

void QuellarnLook::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    const auto w = (float) width;
    const auto h = (float) height;

    // Solid from the middle outwards and fading towards the rows: to the bottom edge for the up
    // arrow, to the top edge for the down arrow. The clear end keeps the dark RGB, so only the
    // opacity changes. The cast selects the 8-bit overload of withAlpha; a plain 0 would be
    // ambiguous with the float one.
    g.setGradientFill (juce::ColourGradient (dark, 0.0f, 0.5f * h,
                                             dark.withAlpha ((juce::uint8) 0), 0.0f, isScrollUpArrow ? h : 0.0f,
                                             false));
    g.fillRect (1, 1, width - 2, height - 2);

    // For a height of 20 the base is 12 wide; the up arrow runs from y 12 to its tip at 6, the
    // down arrow from 6 to 12.
    const auto hw = 0.5f * w;
    const auto aw = 0.3f * h;
    const auto baseY = isScrollUpArrow ? 0.6f * h : 0.3f * h;
    const auto apexY = isScrollUpArrow ? 0.3f * h : 0.6f * h;

    juce::Path arrow;
    arrow.addTriangle (hw - aw, baseY, hw + aw, baseY, hw, apexY);
    g.setColour (accent);
    g.fillPath (arrow);
}

// The inverse of the row height computed in getOptionsForComboBoxPopupMenu: a row of 39 pixels
// gives text 30 high.
juce::Font QuellarnLook::getPopupMenuRowFont (int rowHeight)
{
    return getPopupMenuFont().withHeight ((float) rowHeight / popupRowPerTextHeight);
}

void QuellarnLook::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                              int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        LookAndFeel_V2::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
        return;
    }

    // A standard height of 0 or less means that none was given. The height has to be settled
    // first, because the width is measured in the font that belongs to it.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : minimumPopupRowHeight;
    // The two extra row heights cover the left column, the right border and the submenu arrow. At
    // a height of 20 that is 40 pixels, of which the borders take 25 + 4.
    idealWidth = getPopupMenuRowFont (idealHeight).getStringWidth (text) + idealHeight * 2;
}

juce::PopupMenu::Options QuellarnLook::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Text 30 high gives rows of 39; text 10 high would give 13 and is raised to the minimum of
    // 18.
    const auto rowHeight = juce::jmax (minimumPopupRowHeight,
                                       juce::roundToInt (label.getFont().getHeight() * popupRowPerTextHeight));

    // The base class chooses the other options; only the row height is replaced, in the copy that
    // withStandardItemHeight returns.
    return LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, label).withStandardItemHeight (rowHeight);
}

// LookAndFeel_V2 gives this font to the box's label at layout, which is how the panel's scale also
// reaches the drop-down rows.
juce::Font QuellarnLook::getComboBoxFont (juce::ComboBox& box)
{
    return { designTextHeight * textScaleOf (box) };
}

namespace
{
    // The framework's frame: inset from the edges, round corners, a gap for the title.
    constexpr float frameIndent = 3.0f, titleEdgeGap = 4.0f, frameCorner = 5.0f;

    // The outline's measures in pixels. The left edge isn't stored because it is frameIndent in
    // every frame, and corner is a radius, not a diameter.
    struct FrameShape
    {
        float top, width, height, corner;
    };

    FrameShape frameShape (const juce::Font& titleFont, int width, int height) noexcept
    {
        // The top line runs through the title rather than above it: an ascent of 12 puts it at y
        // 9, while the title's box starts at 0.
        const auto top = titleFont.getAscent() - 3.0f;
        const auto w = juce::jmax (0.0f, (float) width - frameIndent * 2.0f);
        const auto h = juce::jmax (0.0f, (float) height - top - frameIndent);
        // The radius never exceeds half of either side, so opposite corners can't overlap: a
        // component 10 wide leaves a frame of 4 and a radius of 2.
        return { top, w, h, juce::jmin (frameCorner, w * 0.5f, h * 0.5f) };
    }
}

// Works out the title's place without drawing. Horizontal positions are measured from the frame's
// left edge until frameIndent is added at the end.
QuellarnLook::GroupTitle QuellarnLook::getGroupTitle (juce::GroupComponent& group, int width, int height,
                                                      const juce::String& text, juce::Justification position)
{
    const juce::Font font (designTextHeight * textScaleOf (group));
    const auto frame = frameShape (font, width, height);
    const auto cs = frame.corner, cs2 = 2.0f * frame.corner, w = frame.width;

    // The text plus a gap on both sides, limited to the straight part of the top edge. A component
    // 106 wide has a frame of 100 with corners of 5, so the limit is 100 - 10 - 8 = 82, and a text
    // of 50 gets a box of 58. The inner jmax keeps the upper limit from falling below the lower
    // one.
    const auto boxWidth = text.isEmpty() ? 0.0f
                                         : juce::jlimit (0.0f, juce::jmax (0.0f, w - cs2 - titleEdgeGap * 2.0f),
                                                         font.getStringWidthFloat (text) + titleEdgeGap * 2.0f);
    // Left placement is the default when neither flag below is set. With a frame of 100 and a box
    // of 58, left gives 9, centred 21 and right 33.
    auto boxX = cs + titleEdgeGap;

    if (position.testFlags (juce::Justification::horizontallyCentred))
        boxX = cs + (w - cs2 - boxWidth) * 0.5f;
    else if (position.testFlags (juce::Justification::right))
        boxX = w - cs - boxWidth - titleEdgeGap;

    const juce::Rectangle<float> box { frameIndent + boxX, 0.0f, boxWidth, font.getHeight() };
    // Takes the gaps off again, leaving the text alone. Half the box's width is the most that may
    // go from each side, so a narrow or empty box ends at width 0, not below.
    return { font, box.reduced (juce::jmin (titleEdgeGap, boxWidth * 0.5f), 0.0f) };
}

void QuellarnLook::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text,
                                              const juce::Justification& position, juce::GroupComponent& group)
{
    const auto [font, textArea] = getGroupTitle (group, width, height, text, position);
    const auto frame = frameShape (font, width, height);
    const auto x = frameIndent, y = frame.top, w = frame.width, h = frame.height;
    const auto cs = frame.corner, cs2 = 2.0f * frame.corner;
    // Adds back the gap that getGroupTitle removed, so the line stops short of the text on both
    // sides. Without a title both ends meet at the end of the top left corner and the outline has
    // no break.
    const auto gapLeft = text.isEmpty() ? x + cs : textArea.getX() - titleEdgeGap;
    const auto gapRight = text.isEmpty() ? x + cs : textArea.getRight() + titleEdgeGap;

    juce::Path p;
    // Runs clockwise from the right of the title to its left and is deliberately not closed, since
    // closing would draw a line through the text. Arc angles count clockwise from twelve o'clock,
    // and each arc takes the corner's diameter, hence cs2.
    p.startNewSubPath (gapRight, y);
    p.lineTo (x + w - cs, y);
    p.addArc (x + w - cs2, y, cs2, cs2, 0, juce::MathConstants<float>::halfPi);
    p.lineTo (x + w, y + h - cs);
    p.addArc (x + w - cs2, y + h - cs2, cs2, cs2, juce::MathConstants<float>::halfPi, juce::MathConstants<float>::pi);
    p.lineTo (x + cs, y + h);
    p.addArc (x, y + h - cs2, cs2, cs2, juce::MathConstants<float>::pi, juce::MathConstants<float>::pi * 1.5f);
    p.lineTo (x, y + cs);
    p.addArc (x, y, cs2, cs2, juce::MathConstants<float>::pi * 1.5f, juce::MathConstants<float>::twoPi);
    p.lineTo (gapLeft, y);

    const auto alpha = group.isEnabled() ? 1.0f : 0.5f;
    g.setColour (group.findColour (juce::GroupComponent::outlineColourId).withMultipliedAlpha (alpha));
    g.strokePath (p, juce::PathStrokeType (2.0f));

    // Fitted, not cut with an ellipsis: a narrow panel squeezes its title instead.
    g.setColour (group.findColour (juce::GroupComponent::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    // Rounded outwards to whole pixels, so a fractional edge doesn't take width from the text.
    g.drawFittedText (text, textArea.getSmallestIntegerContainer(), juce::Justification::centred, 1,
                      minimumHorizontalScale);
}

void QuellarnLook::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                 int arrowX, int arrowY, int arrowW, int arrowH, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);

    // The argument false excludes focus held by a child component; only focus on the box itself
    // thickens the frame.
    if (box.isEnabled() && box.hasKeyboardFocus (false))
    {
        g.setColour (accent);
        g.drawRect (0, 0, width, height, 2);
    }
    else
    {
        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        g.drawRect (0, 0, width, height, 1);
    }

    // Painted after the frame, so it covers the border wherever the two overlap. A disabled box
    // keeps this field but gets no arrows.
    g.setColour (accent);
    g.fillRect (arrowX, arrowY, arrowW, arrowH);

    if (! box.isEnabled())
        return;

    const auto ax = (float) arrowX, ay = (float) arrowY, aw = (float) arrowW, ah = (float) arrowH;

    juce::Path arrows;
    // In a field 100 by 100 the upper arrow spans y 25 to 45 and the lower one 55 to 75, both from
    // x 30 to 70.
    arrows.addTriangle (ax + 0.5f * aw, ay + (0.45f - 0.2f) * ah,
                        ax + 0.7f * aw, ay + 0.45f * ah,
                        ax + 0.3f * aw, ay + 0.45f * ah);
    arrows.addTriangle (ax + 0.5f * aw, ay + 0.75f * ah,
                        ax + 0.7f * aw, ay + 0.55f * ah,
                        ax + 0.3f * aw, ay + 0.55f * ah);
    g.setColour (dark);
    g.fillPath (arrows);
}

// Deliberately empty: the thumb method paints the whole bar, and the inherited version would put
// its track behind it.
void QuellarnLook::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                               juce::Slider::SliderStyle, juce::Slider&)
{
}

void QuellarnLook::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPos, float minSliderPos, float maxSliderPos,
                                          juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto colour = slider.findColour (juce::Slider::thumbColourId);
    g.setColour (colour);

    // The bar fills from the value down to the bottom: with y 0, height 100 and sliderPos 30 it is
    // 70 high.
    if (style == juce::Slider::LinearVertical)
    {
        const auto left = (float) (x + 0.3 * width);
        const auto barWidth = (float) (0.4 * width);
        g.fillRect (juce::Rectangle<float> (left, sliderPos, barWidth, (float) (y + height) - sliderPos));
        return;
    }

    // Three strips, each a fifth of the height. The outer two grow from the left and the middle
    // one from the right: at 30 of 100 pixels they cover 0 to 30 and 70 to 100.
    if (style == juce::Slider::LinearHorizontal)
    {
        const auto barHeight = (float) (0.2 * height);
        const auto length = sliderPos - (float) x;
        g.fillRect (juce::Rectangle<float> ((float) x, (float) y, length, barHeight));
        g.fillRect (juce::Rectangle<float> ((float) (x + width) - length, (float) (y + 0.4 * height), length, barHeight));
        g.fillRect (juce::Rectangle<float> ((float) x, (float) (y + 0.8 * height), length, barHeight));
        return;
    }

    // The two- and three-value styles keep the classic glass shapes, in the plain thumb colour.
    const auto radius = (float) (getSliderThumbRadius (slider) - 2);
    const auto outline = slider.isEnabled() ? 0.8f : 0.3f;
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    if (style == juce::Slider::ThreeValueVertical)
        drawGlassSphere (g, fx + fw * 0.5f - radius, sliderPos - radius, radius * 2.0f, colour, outline);
    else if (style == juce::Slider::ThreeValueHorizontal)
        drawGlassSphere (g, sliderPos - radius, fy + fh * 0.5f - radius, radius * 2.0f, colour, outline);

    if (style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical)
    {
        // Limited to 40% of the width, so the pointer's offset shrinks along with a narrow slider.
        const auto sr = juce::jmin (radius, fw * 0.4f);
        drawGlassPointer (g, juce::jmax (0.0f, fx + fw * 0.5f - radius * 2.0f), minSliderPos - radius,
                          radius * 2.0f, colour, outline, 1);
        drawGlassPointer (g, juce::jmin (fx + fw - radius * 2.0f, fx + fw * 0.5f), maxSliderPos - sr,
                          radius * 2.0f, colour, outline, 3);
    }
    else if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal)
    {
        const auto sr = juce::jmin (radius, fh * 0.4f);
        drawGlassPointer (g, minSliderPos - sr, juce::jmax (0.0f, fy + fh * 0.5f - radius * 2.0f),
                          radius * 2.0f, colour, outline, 2);
        drawGlassPointer (g, maxSliderPos - radius, juce::jmin (fy + fh - radius * 2.0f, fy + fh * 0.5f),
                          radius * 2.0f, colour, outline, 4);
    }
}

void QuellarnLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                     float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                     juce::Slider& slider)
{
    // The smaller side decides, less a margin of 2 pixels: 60 by 50 gives 23.
    const auto radius = (float) juce::jmin (width / 2, height / 2) - 2.0f;

    // A knob a few pixels small has no ring to draw; a negative radius would mirror the shapes.
    if (radius <= 0.0f)
        return;

    const auto centreX = (float) x + 0.5f * (float) width;
    const auto centreY = (float) y + 0.5f * (float) height;
    const auto rx = centreX - radius;
    const auto ry = centreY - radius;
    const auto rw = 2.0f * radius;
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    g.setColour (slider.isEnabled() ? slider.findColour (juce::Slider::rotarySliderFillColourId) : disabledKnob);

    juce::Path band;
    // The last argument is the inner radius as a share of the outer one, so the band is the outer
    // 30%. At the start angle it is empty and only the dot remains.
    band.addPieSegment (rx, ry, rw, rw, rotaryStartAngle, angle, 0.7f);
    g.fillPath (band);

    // Centres the dot: a radius of 20 gives an inset of 16 and a size of 8, so it spans 16 to 24
    // around 20.
    const auto dotInset = (float) ((double) radius - 0.2 * (double) radius);
    const auto dotSize = (float) (0.2 * (double) rw);
    g.fillEllipse (rx + dotInset, ry + dotInset, dotSize, dotSize);
}
