/*
 * Builds an effect's controls from a short list of columns and ties each column to three
 * neighbouring parameters. Widgets are created and knobs bound column by column, while the boxes
 * are bound in a second pass. Later changes by the user arrive in the two listener callbacks,
 * which pass them to the base class to send.
 */
#include "EffectPanel.h"

#include <utility>
#include <vector>

namespace
{
    // The item index is the engine's modulation source number. The last text's blank is
    // the box's own; the parameter's value text has none.
    const juce::StringArray modSourceItems { "None", "LFO 1", "LFO 1A", "LFO 1B", "LFO 2", "LFO 2A", "LFO 2B " };

    constexpr int effectPanelHeight = 200;
    constexpr float captionHeight = 0.08f;
}

const EffectPanel::ColumnLayout EffectPanel::threeColumns { { 0.05f, 0.4f, 0.75f }, { 0.1f, 0.45f, 0.8f }, 0.2f, 0.1f };
const EffectPanel::ColumnLayout EffectPanel::twoColumns   { { 0.05f, 0.55f },      { 0.15f, 0.65f },     0.4f, 0.2f };
const EffectPanel::ColumnLayout EffectPanel::oneColumn    { { 0.1f },              { 0.3f },             0.8f, 0.4f };

EffectPanel::EffectPanel (const juce::String& panelName, const juce::String& title, int width,
                          std::initializer_list<Column> columns, const ColumnLayout& layout)
    : QuellarnPanel (panelName, width, effectPanelHeight, 16.0f, 50)
{
    // The layout arrays hold three entries, so a fourth column would read past their end. Unused
    // entries are zero, so the layout must also suit the number of columns.
    jassert (columns.size() <= 3);

    addGroupFrame (title);

    std::vector<std::pair<juce::ComboBox*, int>> boxes;
    int column = 0;

    for (const auto& [caption, stem, valueIndex] : columns)
    {
        const auto name = juce::String (stem);
        const auto x = layout.left[column];
        const auto w = layout.width;

        auto& valueKnob = addKnob (name + " knob", { x, 0.09f, w, 0.3f }, *this);
        addCaptionLabel (name + " label", caption, { x, 0.39f, w, captionHeight }, QuellarnPalette::accent);
        auto& sourceBox = addComboBox (name + " mod src box", { x, 0.52f, w, 0.1f }, modSourceItems, *this);
        auto& depthKnob = addKnob (name + " mod knob", { layout.depthLeft[column], 0.67f, layout.depthWidth, 0.2f }, *this);
        addCaptionLabel (name + " mod label", "Mod", { x, 0.87f, w, captionHeight }, QuellarnPalette::accent);

        // Ticks read every knob first, then every box.
        bindSlider (valueKnob, valueIndex);
        // Value, source and depth follow each other in the table: a value at index 10 has its
        // source at 11 and its depth at 12.
        bindSlider (depthKnob, valueIndex + 2);
        boxes.emplace_back (&sourceBox, valueIndex + 1);
        ++column;
    }

    for (auto& [box, sourceIndex] : boxes)
        bindComboBox (*box, sourceIndex);

    finishConstruction();
}

void EffectPanel::sliderValueChanged (juce::Slider* slider)
{
    sendSliderValue (slider);
}

void EffectPanel::comboBoxChanged (juce::ComboBox* box)
{
    sendComboBoxChoice (box);
}
