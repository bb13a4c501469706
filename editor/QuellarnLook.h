#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Every colour the editor draws with, as ARGB. */
namespace QuellarnPalette
{
    inline const juce::Colour accent          { 0xff6495ed };
    inline const juce::Colour dark            { 0xff383838 };
    inline const juce::Colour editorText      { 0xff000000 };
    inline const juce::Colour transparent     { 0x00000000 };
    inline const juce::Colour translucentOn   { 0x5d6495ed };
    inline const juce::Colour clearAccent     { 0x006495ed };
    inline const juce::Colour clearCoral      { 0x00ff7f50 };
    inline const juce::Colour displayOutline  { 0xff222222 };
    inline const juce::Colour stepColumn      { 0xff808080 };
    inline const juce::Colour disabledKnob    { 0x80808080 };
    inline const juce::Colour separatorUpper  { 0x33000000 };
    inline const juce::Colour separatorLower  { 0x66ffffff };
    inline const juce::Colour frameCentre     { 0x0b000000 };
    inline const juce::Colour topGlow         { 0x996495ed };
    inline const juce::Colour hairlineFaint   { 0x4c6495ed };
    inline const juce::Colour displayGlow     { 0xb16495ed };
}

/** The editor's only look-and-feel: the accent colour on the dark colour.

    It keeps the framework's classic look for everything it does not redraw, which in
    this framework version is LookAndFeel_V2 (the later looks neither call the linear
    slider parts below nor share its combo-box and thumb geometry).
*/
class QuellarnLook  : public juce::LookAndFeel_V2
{
public:
    QuellarnLook() = default;
    ~QuellarnLook() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                            bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;

    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    /** A drop-down list's rows: as tall as the box's text needs, never less than
        minimumPopupRowHeight. */
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    /** A box's text: the framework's design height scaled with the panel the box is in. */
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text,
                                    const juce::Justification&, juce::GroupComponent&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int arrowX, int arrowY, int arrowW, int arrowH, juce::ComboBox&) override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;

    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    /** The height in pixels of the framework's box texts and frame titles at a panel's
        design size. */
    static constexpr float designTextHeight = 15.0f;

    /** The lowest row of a drop-down list, in pixels. */
    static constexpr int minimumPopupRowHeight = 18;

    /** The font of a drop-down row of that height in pixels: it grows with the row. */
    juce::Font getPopupMenuRowFont (int rowHeight);

    /** Where a frame draws its title: the font, and the area the text is fitted into,
        in the frame's coordinates. */
    struct GroupTitle
    {
        juce::Font font;
        juce::Rectangle<float> textArea;
    };

    GroupTitle getGroupTitle (juce::GroupComponent&, int width, int height, const juce::String& text,
                              juce::Justification);

    /** How far a frame title or a caption may be squeezed to show whole. */
    static constexpr float minimumHorizontalScale = 0.7f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellarnLook)
};
