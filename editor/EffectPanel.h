#pragma once

#include "PanelBase.h"

#include <initializer_list>

/** The panel of one of the engine's sound blocks: a row of modulation columns, one per
    modulated target, inside a frame titled with the block's name. A column stacks the
    target's value knob, its caption, the mod-source box, the mod-depth knob and a "Mod"
    caption; they drive the target's parameter and the source and depth that follow it
    in the parameter table. */
class EffectPanel  : public QuellarnPanel,
                     public juce::Slider::Listener,
                     public juce::ComboBox::Listener
{
public:
    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override;

protected:
    /** One column: the target's caption text, the stem of its widgets' component names
        and the target's parameter index. */
    struct Column
    {
        const char* caption;
        const char* nameStem;
        int valueIndex;
    };

    /** Where a panel's columns sit, as fractions of its width: the left edge of each
        column's widgets and of its mod-depth knob, and the two widths. */
    struct ColumnLayout
    {
        float left[3];
        float depthLeft[3];
        float width, depthWidth;
    };

    static const ColumnLayout threeColumns, twoColumns, oneColumn;

    /** Builds the frame and the columns, left to right, and starts polling. */
    EffectPanel (const juce::String& panelName, const juce::String& title, int width,
                 std::initializer_list<Column> columns, const ColumnLayout& layout);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectPanel)
};
