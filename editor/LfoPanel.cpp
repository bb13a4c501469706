/*
 * Builds an LFO panel from a description and two lists of widgets, and draws the LFO's output as a
 * bar that grows from the centre. addChild() stores each widget in a table by role and side, and
 * the binding steps fetch it from there, so creation has to come first. User changes leave through
 * the listener callbacks. pollTick() and paint() each read the output from the processor, turn it
 * into a rectangle with barFor() and share shownBar to keep repaints small.
 */
#include "LfoPanel.h"

#include "QuellarnAudioProcessor.h"

#include <cmath>

namespace
{
    constexpr int lfoPanelWidth = 600, lfoPanelHeight = 200;
    constexpr int wavePositions = 5, syncedRatePositions = 17;

    /** Left edges of one side's three columns, as fractions of the panel's width. */
    struct SideColumns
    {
        float knobs, toggles, name;
    };

    // Side B mirrors side A about the centre: toggles are 0.07 wide and span 0.2 to 0.27 on A, so
    // on B they start at 1 - 0.27 = 0.73.
    constexpr SideColumns sideAColumns { 0.05f, 0.2f, 0.32f };
    constexpr SideColumns sideBColumns { 0.85f, 0.73f, 0.61f };
}

LfoPanel::LfoPanel (const Description& d, std::initializer_list<Child> createdBeforeMorph,
                    std::initializer_list<Child> createdAfterBWave)
    : QuellarnPanel (d.panelName, lfoPanelWidth, lfoPanelHeight, 16.0f, 10),
      description (d)
{
    addGroupFrame (d.title);

    // These widgets are created in the same order for either LFO; what differs between the panels
    // comes in the lists before and after.
    const std::initializer_list<Child> sharedRun {
        { Role::morphKnob,        Side::middle }, { Role::morphCaption,     Side::middle },
        { Role::retriggerToggle,  Side::a },      { Role::retriggerCaption, Side::a },
        { Role::syncToggle,       Side::a },      { Role::syncCaption,      Side::a },
        { Role::nameLabel,        Side::a },      { Role::nameLabel,        Side::b },
        { Role::retriggerToggle,  Side::b },      { Role::retriggerCaption, Side::b },
        { Role::syncToggle,       Side::b },      { Role::syncCaption,      Side::b },
        { Role::waveKnob,         Side::b },      { Role::waveLabel,        Side::b }
    };

    for (const auto& run : { createdBeforeMorph, sharedRun, createdAfterBWave })
        for (const auto& child : run)
            addChild (child);

    // A tick reads the A side, the middle, then the B side.
    bindSide (Side::a);
    bindSlider (get<juce::Slider> (Role::morphKnob, Side::middle), d.morphIndex);

    // Without a depth parameter the knob was not created either, and get() would dereference a
    // null pointer.
    if (d.morphModIndex >= 0)
        bindSlider (get<juce::Slider> (Role::morphModKnob, Side::middle), d.morphModIndex);

    bindSide (Side::b);

    finishConstruction();

    // The free and the synced rate knob occupy the same rectangle, so one pair is hidden from the
    // start. The sync toggle's callback switches them later.
    showSyncedRate (Side::a, false);
    showSyncedRate (Side::b, false);
}

// Returns the table slot itself, so that addChild() can fill it. A slot stays null when its role
// is in none of the lists.
juce::Component*& LfoPanel::widget (Role role, Side side) noexcept
{
    return widgets[(size_t) side][(size_t) role];
}

// The cast is unchecked: the caller must ask for the type that addChild() made for this role, or a
// base of it. A missing widget is caught by the assertion in debug builds alone.
template <typename WidgetType>
WidgetType& LfoPanel::get (Role role, Side side) noexcept
{
    auto* w = widget (role, side);
    jassert (w != nullptr);
    return static_cast<WidgetType&> (*w);
}

void LfoPanel::addChild (Child child)
{
    const auto [role, side] = child;
    const auto number = juce::String (description.lfoNumber);
    const auto sideLetter = juce::String (side == Side::a ? "A" : "B");
    // LFO 1's side A gives "lfo1A" and "Lfo1A"; the component names use both spellings, depending
    // on the role.
    const auto lower = "lfo" + number + sideLetter;
    const auto upper = "Lfo" + number + sideLetter;
    const auto middle = "lfo" + number;
    const auto& columns = side == Side::a ? sideAColumns : sideBColumns;
    const auto accent = QuellarnPalette::accent;

    const juce::Rectangle<float> knobs { columns.knobs, 0.57f, 0.1f, 0.3f },
                                 underKnobs { columns.knobs, 0.87f, 0.1f, 0.08f };

    // A reference into the table, so the assignment in each case below also registers the widget.
    auto& w = widget (role, side);

    switch (role)
    {
        case Role::waveKnob:
            w = &addKnob (lower + " wave knob", { columns.knobs, 0.09f, 0.1f, 0.3f }, *this, wavePositions);
            break;
        case Role::waveLabel:
            w = &addCaptionLabel (lower + " wave label", "Wave", { columns.knobs, 0.39f, 0.1f, 0.08f }, accent);
            break;
        case Role::rateKnob:
            w = &addKnob (upper + " Rate knob", knobs, *this);
            break;
        case Role::rateCaption:
            w = &addCaptionLabel (upper + " rate label", "Rate", underKnobs, accent);
            break;
        case Role::syncedRateKnob:
            w = &addKnob (upper + " SyncRate knob", knobs, *this, syncedRatePositions);
            break;
        case Role::syncedRateLabel:
            // Created without text, since bindSide() ties it to the synced rate's value text.
            w = &addCaptionLabel (upper + (side == Side::a ? " syncRate label" : " SyncRate label"), {}, underKnobs, accent);
            break;
        case Role::retriggerToggle:
            w = &addToggleButton (lower + " retrig button", { columns.toggles, 0.24f, 0.07f, 0.1f }, *this, accent);
            break;
        case Role::retriggerCaption:
            w = &addCaptionLabel (lower + " retrig label", "Retrig", { columns.toggles, 0.39f, 0.07f, 0.08f }, accent);
            break;
        case Role::syncToggle:
            w = &addToggleButton (lower + " sync button", { columns.toggles, 0.72f, 0.07f, 0.1f }, *this, accent);
            break;
        case Role::syncCaption:
            w = &addCaptionLabel (lower + " sync label", "Sync", { columns.toggles, 0.87f, 0.07f, 0.08f }, accent);
            break;
        case Role::nameLabel:
            w = &addCaptionLabel (lower + " name label", sideLetter, { columns.name, 0.75f, 0.07f, 0.2f }, accent, nameFont);
            break;
        case Role::morphKnob:
            w = &addKnob (middle + " morph knob", { description.morphLeft, 0.09f, 0.2f, 0.4f }, *this);
            break;
        case Role::morphCaption:
            w = &addCaptionLabel (middle + " morph label", "Morph", { description.morphLeft, 0.49f, 0.2f, 0.08f }, accent);
            break;
        case Role::morphModKnob:
            w = &addKnob (middle + " morph mod knob", { 0.56f, 0.14f, 0.1f, 0.3f }, *this);
            break;
        case Role::morphModCaption:
            w = &addCaptionLabel (middle + " morph mod label", "Mod", { 0.56f, 0.49f, 0.1f, 0.08f }, accent);
            break;
    }
}

void LfoPanel::bindSide (Side side)
{
    const auto first = side == Side::a ? description.sideAFirstIndex : description.sideBFirstIndex;
    // A side's five parameters must stay adjacent and in this order in the table: if the wave is
    // at 20, retrigger is at 24.
    const auto wave = first, sync = first + 1, rate = first + 2, syncedRate = first + 3, retrigger = first + 4;

    bindSlider (get<juce::Slider> (Role::waveKnob, side), wave);
    bindValueText (get<juce::Label> (Role::waveLabel, side), wave);
    bindSlider (get<juce::Slider> (Role::rateKnob, side), rate);
    bindSlider (get<juce::Slider> (Role::syncedRateKnob, side), syncedRate);
    bindValueText (get<juce::Label> (Role::syncedRateLabel, side), syncedRate);
    bindToggle (get<juce::Button> (Role::syncToggle, side), sync, ToggleShows::whenTruncatedNonZero,
                [this, side] (bool isOn) { showSyncedRate (side, isOn); });
    bindToggle (get<juce::Button> (Role::retriggerToggle, side), retrigger, ToggleShows::whenTruncatedNonZero);
}

// Swaps knob and caption together, so exactly one rate pair of the side is visible.
void LfoPanel::showSyncedRate (Side side, bool synced)
{
    get<juce::Component> (Role::rateKnob, side).setVisible (! synced);
    get<juce::Component> (Role::rateCaption, side).setVisible (! synced);
    get<juce::Component> (Role::syncedRateKnob, side).setVisible (synced);
    get<juce::Component> (Role::syncedRateLabel, side).setVisible (synced);
}

void LfoPanel::sliderValueChanged (juce::Slider* slider)
{
    sendSliderValue (slider);
}

void LfoPanel::buttonClicked (juce::Button* button)
{
    sendButtonState (button);
}

void LfoPanel::pollTick()
{
    // Only the bar's pixels: a whole repaint would draw every knob and label again 100
    // times a second.
    const auto output = (processor->*description.output).load (std::memory_order_relaxed);
    repaint (shownBar.areaToRepaint (barFor (output), barBand()));
}

juce::Rectangle<int> LfoPanel::barFor (float output) const noexcept
{
    // NaN or infinity has no usable length, so it gives an empty bar.
    if (! std::isfinite (output))
        return {};

    const auto width = (float) getWidth(), height = (float) getHeight();
    const auto centre = juce::roundToInt (0.5f * width);
    const auto top = juce::roundToInt (0.7f * height);
    const auto barHeight = juce::roundToInt (0.04f * height);
    // Full output takes 5 % of the width. At 600 pixels an output of 1 gives 30, and -0.5 gives
    // 15, reaching from 285 to the centre at 300.
    const auto length = juce::roundToInt (std::abs (output) * 0.05f * width);

    // A negative bar starts left of the centre and ends there, which keeps the width positive.
    return { output < 0.0f ? centre - length : centre, top, length, barHeight };
}

juce::Rectangle<int> LfoPanel::barBand() const noexcept
{
    // Covers every bar for outputs from -1 to 1; at 600 x 200 that is x from 270 to 330 and y from
    // 140 to 148.
    return barFor (-1.0f).getUnion (barFor (1.0f));
}

void LfoPanel::paint (juce::Graphics& g)
{
    // The output may have moved since the last tick, so it is read again, and shownBar is then
    // told which bar was really drawn.
    const auto bar = barFor ((processor->*description.output).load (std::memory_order_relaxed));

    g.setColour (QuellarnPalette::accent);
    g.fillRect (bar);
    shownBar.painted (*this, g, bar, barBand());
}
