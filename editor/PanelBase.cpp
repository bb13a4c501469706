/*
 * Gives a panel its widgets, their layout and their two-way tie to the processor's parameters.
 * Widgets are added with bounds given as fractions of the panel; finishConstruction then sizes the
 * panel and starts the timer. User input goes out through the send functions, which look up the
 * widget's binding and pass on a value from 0 to 1. The way back is the timer tick, which reads
 * the bound parameters and sets the widgets without notifying, so the two directions do not feed
 * each other. ClickFocus works beside this and steers the keyboard focus after clicks.
 */
#include "PanelBase.h"

#include "QuellarnAudioProcessor.h"

#include <functional>
#include <type_traits>

using namespace QuellarnPalette;

juce::Rectangle<int> proportionalBounds (juce::Rectangle<float> fractions, int width, int height) noexcept
{
    // Position and size are rounded separately, not the edges. At width 109, a left of 0.05 and a
    // width of 0.15 give 5 and 16, so the right edge falls on 21 although the exact one is 21.8.
    return (fractions * juce::Point<float> ((float) width, (float) height)).toNearestInt();
}

juce::Point<float> proportionalPoint (float x, float y, int width, int height) noexcept
{
    // Goes through proportionalBounds so that the point falls on the same whole pixel as the
    // corner of a child with the same fractions.
    return proportionalBounds ({ x, y, 0.0f, 0.0f }, width, height).getPosition().toFloat();
}

//==============================================================================
PanelFont::PanelFont (float heightAtDesign)
    : heightAtDesignSize (heightAtDesign),
      font (juce::Font::getDefaultSansSerifFontName(), heightAtDesign, juce::Font::plain)
{
}

void PanelFont::rescale (float heightRatio)
{
    // From the design height, never from the previous height: a panel that was once
    // 0 pixels tall must not carry the framework's minimum height into every later size.
    font.setHeight (heightRatio * heightAtDesignSize);

    // A label keeps its own copy of the font, so changing the height above does not reach it until
    // the font is set again.
    for (auto* label : labels)
        label->setFont (font);
}

void PanelFont::addLabel (juce::Label& label)
{
    // Only the pointer is kept: the label must still exist whenever rescale runs.
    labels.push_back (&label);
    label.setFont (font);
}

//==============================================================================
QuellarnPanel::QuellarnPanel (const juce::String& panelName, int width, int height,
                              float fontHeightAtDesignSize, int periodMs)
    : juce::Component (panelName),
      font (fontHeightAtDesignSize),
      designWidth (width),
      designHeight (height),
      pollPeriodMs (periodMs)
{
    // Registered before any caption exists, so the panel's own font follows every resize and
    // addCaptionLabel does not add it a second time.
    fonts.push_back (&font);

    // A click on a widget that takes no keys would otherwise hand the focus to the
    // first widget here that does, and a key meant for the host would change it. As a
    // focus container the panel is also no place where a click elsewhere in the window
    // lands the focus.
    setMouseClickGrabsKeyboardFocus (false);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

// Answers every question about focus order with nothing, so neither Tab nor a focus request to the
// panel itself picks out a child. A child that takes keys gets them by being clicked.
std::unique_ptr<juce::ComponentTraverser> QuellarnPanel::createKeyboardFocusTraverser()
{
    struct ClickOnly  : public juce::ComponentTraverser
    {
        juce::Component* getDefaultComponent (juce::Component*) override    { return nullptr; }
        juce::Component* getNextComponent (juce::Component*) override       { return nullptr; }
        juce::Component* getPreviousComponent (juce::Component*) override   { return nullptr; }
        std::vector<juce::Component*> getAllComponents (juce::Component*) override   { return {}; }
    };

    return std::make_unique<ClickOnly>();
}

ClickFocus::ClickFocus (juce::Component& focusHolder)
    : holder (focusHolder)
{
    holder.setWantsKeyboardFocus (true);
    // The desktop holds a plain pointer to this listener, which is why the destructor has to take
    // it out again.
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

ClickFocus::~ClickFocus()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

// Counts a part inside the widget as the widget itself, such as a text editor opened within it.
// False while no widget is recorded.
bool ClickFocus::isInLastClicked (const juce::Component* component) const noexcept
{
    return component != nullptr && lastClicked != nullptr
        && (component == lastClicked.getComponent() || lastClicked->isParentOf (component));
}

void ClickFocus::mouseDown (const juce::MouseEvent& e)
{
    // The widget clicked: the panel's child under the mouse, or none for a click
    // between the widgets.
    auto* widget = e.originalComponent;

    // Climbs from the innermost component hit, so a click on a part of a knob counts as the knob.
    // With no panel above, the climb ends at null, which also forgets the widget clicked before.
    while (widget != nullptr && dynamic_cast<QuellarnPanel*> (widget->getParentComponent()) == nullptr)
        widget = widget->getParentComponent();

    // Recorded before the focus moves, because globalFocusChanged judges the move by this record.
    lastClicked = widget;

    // A widget that takes keys has taken the focus for itself or for a part of it.
    if (! isInLastClicked (juce::Component::getCurrentlyFocusedComponent()) && holder.isShowing())
        holder.grabKeyboardFocus();
}

// Corrects focus that lands inside the holder but not on the widget clicked last; focus elsewhere
// is left alone. The grabs below cause another call, which settles: focus on the clicked widget
// returns at the first test, and focus on the holder passes neither branch when that widget cannot
// take it.
void ClickFocus::globalFocusChanged (juce::Component* focused)
{
    if (focused == nullptr || ! (focused == &holder || holder.isParentOf (focused)) || isInLastClicked (focused))
        return;

    // The focus may rest on the widget clicked last when it takes keys, else on the
    // holder; a window manager's focus hand-back can bring either to the other.
    if (lastClicked != nullptr && lastClicked->getWantsKeyboardFocus() && lastClicked->isShowing())
        lastClicked->grabKeyboardFocus();
    else if (focused != &holder && holder.isShowing())
        holder.grabKeyboardFocus();
}

QuellarnPanel::~QuellarnPanel()
{
    // Comes first so that no tick can reach the widgets or bindings while they are taken apart.
    stopTimer();

    // Closing the editor mid-drag: the host must still see the gesture end, and the
    // slider, which reports its drag's end as it is destroyed, must find nobody to tell
    // (the panel's listener part is already gone).
    for (auto& [slider, listener] : sliderListeners)
        slider->removeListener (listener);

    for (auto& binding : bindings)
    {
        if (binding.kind != BindingKind::slider)
            continue;

        auto& slider = static_cast<juce::Slider&> (*binding.widget);
        slider.onDragStart = nullptr;
        slider.onDragEnd = nullptr;

        // Sends one end for each begin still open, so the host sees them paired. A panel closed in
        // the middle of a drag has a count of 1 and sends one end; an idle slider sends none.
        for (; binding.openGestures > 0; --binding.openGestures)
            processor->endEditorGesture (binding.parameterIndex);
    }

    for (auto& child : children)
        child.reset();
}

// Creates a widget, takes ownership of it and records its fractions. The bounds themselves are set
// in resized, so a widget added after finishConstruction has no size until the panel is next
// resized. The order of calls is also the stacking order: later widgets lie over earlier ones.
template <typename WidgetType, typename... Args>
WidgetType& QuellarnPanel::addChild (juce::Rectangle<float> fractions, Args&&... args)
{
    auto owned = std::make_unique<WidgetType> (std::forward<Args> (args)...);
    // Taken before the pointer is moved away; the widget stays at its address on the heap, so the
    // reference remains good while the list grows.
    auto& widget = *owned;
    children.push_back (std::move (owned));

    // Only the boxes take keys. A knob or a button that took them would turn a host's
    // space, Return or arrow into a parameter change.
    if constexpr (! std::is_base_of_v<juce::ComboBox, WidgetType>)
    {
        widget.setWantsKeyboardFocus (false);
        widget.setMouseClickGrabsKeyboardFocus (false);
    }

    addAndMakeVisible (widget);
    placements.push_back ({ &widget, fractions });
    return widget;
}

juce::GroupComponent& QuellarnPanel::addGroupFrame (const juce::String& title)
{
    // Fills the whole panel, so it belongs before the other widgets, which then lie over it and
    // receive the mouse.
    auto& group = addChild<juce::GroupComponent> ({ 0.0f, 0.0f, 1.0f, 1.0f }, "group", title);
    group.setTextLabelPosition (juce::Justification::centredRight);
    group.setColour (juce::GroupComponent::outlineColourId, accent);
    group.setColour (juce::GroupComponent::textColourId, accent);
    return group;
}

juce::Slider& QuellarnPanel::addSlider (const juce::String& name, juce::Rectangle<float> fractions,
                                        juce::Slider::Listener& listener, int positions,
                                        juce::Slider::SliderStyle style)
{
    auto& slider = addChild<juce::Slider> (fractions, name);
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // With positions at 4 the range is 0 to 4 in whole steps, which makes five settings; with 0 it
    // is a continuous 0 to 1. sliderPositions later tells the two kinds apart by this interval
    // alone, so the continuous step has to stay below 1.
    slider.setRange (0.0, positions > 0 ? (double) positions : 1.0, positions > 0 ? 1.0 : 0.001);
    slider.setColour (juce::Slider::thumbColourId, accent);
    slider.setColour (juce::Slider::rotarySliderFillColourId, accent);
    slider.addListener (&listener);
    // Remembered for the destructor, which has to detach the listener before the slider is
    // destroyed.
    sliderListeners.push_back ({ &slider, &listener });
    return slider;
}

juce::Slider& QuellarnPanel::addKnob (const juce::String& name, juce::Rectangle<float> fractions,
                                      juce::Slider::Listener& listener, int positions)
{
    auto& knob = addSlider (name, fractions, listener, positions, juce::Slider::RotaryVerticalDrag);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, accent);
    return knob;
}

// Needs positions above 0 to have steps; with 0 it becomes a continuous vertical slider.
juce::Slider& QuellarnPanel::addStepSlider (const juce::String& name, juce::Rectangle<float> fractions,
                                            juce::Slider::Listener& listener, int positions)
{
    auto& slider = addSlider (name, fractions, listener, positions, juce::Slider::LinearVertical);
    slider.setColour (juce::Slider::trackColourId, clearAccent);
    return slider;
}

juce::Label& QuellarnPanel::addCaptionLabel (const juce::String& name, const juce::String& text,
                                             juce::Rectangle<float> fractions, std::optional<juce::Colour> outline)
{
    return addCaptionLabel (name, text, fractions, outline, font);
}

juce::Label& QuellarnPanel::addCaptionLabel (const juce::String& name, const juce::String& text,
                                             juce::Rectangle<float> fractions, std::optional<juce::Colour> outline,
                                             PanelFont& labelFont)
{
    auto& label = addChild<juce::Label> (fractions, name, text);
    label.setJustificationType (juce::Justification::centred);

    // The framework's 5 pixels each side leave no room in captions a few tens of pixels
    // wide; two keep the text off the outline.
    label.setBorderSize ({ 1, 2, 1, 2 });
    label.setEditable (false, false);
    label.setColour (juce::Label::textColourId, accent);

    if (outline.has_value())
        label.setColour (juce::Label::outlineColourId, *outline);

    label.setColour (juce::TextEditor::textColourId, editorText);
    label.setColour (juce::TextEditor::backgroundColourId, transparent);

    // A font shared by several labels is listed once, so a resize rescales it once. The list holds
    // a pointer, so labelFont must live as long as the panel can be resized.
    if (std::find (fonts.begin(), fonts.end(), &labelFont) == fonts.end())
        fonts.push_back (&labelFont);

    labelFont.addLabel (label);
    return label;
}

juce::TextButton& QuellarnPanel::addButton (const juce::String& name, juce::Rectangle<float> fractions,
                                            juce::Button::Listener& listener, juce::Colour onColour)
{
    auto& button = addChild<juce::TextButton> (fractions, name, juce::String());
    // The framework starts a button with its name as its text; replacing that leaves the name to
    // identify the component only.
    button.setButtonText ({});
    button.setColour (juce::TextButton::buttonColourId, accent);
    button.setColour (juce::TextButton::buttonOnColourId, onColour);
    button.addListener (&listener);
    return button;
}

juce::TextButton& QuellarnPanel::addToggleButton (const juce::String& name, juce::Rectangle<float> fractions,
                                                  juce::Button::Listener& listener, juce::Colour onColour)
{
    auto& button = addButton (name, fractions, listener, onColour);
    // Being on this list is what makes the button latch, and finishConstruction acts on it. A
    // button added later would not flip when clicked.
    latchingButtons.push_back (&button);
    return button;
}

// A latching button that the tick switches off again: a click lights it, and the end of the next
// tick darkens it.
juce::TextButton& QuellarnPanel::addMomentaryButton (const juce::String& name, juce::Rectangle<float> fractions,
                                                     juce::Button::Listener& listener, juce::Colour onColour)
{
    auto& button = addToggleButton (name, fractions, listener, onColour);
    momentaryButtons.push_back (&button);
    return button;
}

// Stays off the latching list, so a click reaches the listener without changing the toggle state.
juce::TextButton& QuellarnPanel::addPushButton (const juce::String& name, juce::Rectangle<float> fractions,
                                                juce::Button::Listener& listener, juce::Colour onColour)
{
    return addButton (name, fractions, listener, onColour);
}

juce::ComboBox& QuellarnPanel::addComboBox (const juce::String& name, juce::Rectangle<float> fractions,
                                            const juce::StringArray& items, juce::ComboBox::Listener& listener)
{
    auto& box = addChild<juce::ComboBox> (fractions, name);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setTextWhenNothingSelected ({});
    box.setTextWhenNoChoicesAvailable ("(no choices)");

    // Item ids start at 1 because the framework reserves 0 for no selection. The rest of the code
    // works with indices from 0.
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);

    box.addListener (&listener);
    comboBoxes.push_back (&box);
    return box;
}

// Changes the record only; the child moves at the next resized. A component that was not added
// through addChild is ignored.
void QuellarnPanel::setFractions (juce::Component& child, juce::Rectangle<float> fractions)
{
    for (auto& placement : placements)
        if (placement.child == &child)
            placement.fractions = fractions;
}

// Has to run after the widgets are added: setSize calls resized, which places them, and the loops
// below reach just the widgets already listed.
void QuellarnPanel::finishConstruction()
{
    setSize (designWidth, designHeight);

    for (auto* panelFont : fonts)
        panelFont->rescale (1.0f);

    for (auto* box : comboBoxes)
    {
        box->setColour (juce::ComboBox::textColourId, accent);
        box->setColour (juce::ComboBox::outlineColourId, accent);
    }

    for (auto* button : latchingButtons)
        button->setClickingTogglesState (true);

    firstTick = true;
    // The first tick arrives through the message loop, after the constructor has returned, so its
    // virtual calls reach the finished subclass.
    startTimer (pollPeriodMs);
}

juce::Rectangle<int> QuellarnPanel::boundsOf (juce::Rectangle<float> fractions) const noexcept
{
    return proportionalBounds (fractions, getWidth(), getHeight());
}

// Works from the stored fractions and the current size, never from the previous bounds, so
// rounding does not build up over many resizes.
void QuellarnPanel::resized()
{
    for (auto& placement : placements)
        placement.child->setBounds (boundsOf (placement.fractions));

    for (auto* panelFont : fonts)
        panelFont->rescale (getTextScale());

    // A box's text height follows the panel's, which can change while the box keeps its
    // rounded size; the look sets the text when the box lays itself out.
    for (auto* box : comboBoxes)
        box->resized();
}

//==============================================================================
void QuellarnPanel::bindSlider (juce::Slider& slider, int parameterIndex, DoubleClickReturns doubleClick)
{
    Binding binding { BindingKind::slider, &slider, parameterIndex };
    binding.doubleClick = doubleClick;
    // The drag callbacks below hold the slider and look its binding up on each call, so later
    // additions to the list cannot leave them with a stale pointer.
    bindings.push_back (std::move (binding));

    // The framework brackets a drag, a wheel step and a double-click reset with these.
    slider.onDragStart = [this, &slider] { sliderGesture (slider, true); };
    slider.onDragEnd = [this, &slider] { sliderGesture (slider, false); };
}

// Keeps a count of open gestures per slider, so that the destructor knows how many ends are still
// owed. An end without a begin is dropped and the host does not hear of it.
void QuellarnPanel::sliderGesture (juce::Slider& slider, bool starts)
{
    auto* binding = findBinding (&slider, BindingKind::slider);

    if (binding == nullptr)
        return;

    if (starts)
    {
        ++binding->openGestures;
        processor->beginEditorGesture (binding->parameterIndex);
    }
    else if (binding->openGestures > 0)
    {
        --binding->openGestures;
        processor->endEditorGesture (binding->parameterIndex);
    }
}

void QuellarnPanel::bindComboBox (juce::ComboBox& box, int parameterIndex)
{
    bindings.push_back ({ BindingKind::comboBox, &box, parameterIndex });
}

void QuellarnPanel::bindToggle (juce::Button& button, int parameterIndex, ToggleShows shows,
                                std::function<void (bool)> onToggled)
{
    Binding binding { BindingKind::toggle, &button, parameterIndex };
    binding.shows = shows;
    // Runs on a click, from sendButtonState, and also when a tick finds that the parameter has
    // changed the button, so anything that depends on the toggle follows both ways.
    binding.onToggled = std::move (onToggled);
    bindings.push_back (std::move (binding));
}

void QuellarnPanel::bindValueText (juce::Label& label, int parameterIndex)
{
    // Display only: the tick writes the parameter's text into the label, and no send function
    // looks for this kind.
    bindings.push_back ({ BindingKind::valueText, &label, parameterIndex });
}

// Matches widget and kind together and returns the first hit, so a second binding of the same kind
// on one widget would not be found here. Null means unbound, which the send functions report to
// their caller as false.
QuellarnPanel::Binding* QuellarnPanel::findBinding (const juce::Component* widget, BindingKind kind) noexcept
{
    for (auto& binding : bindings)
        if (binding.widget == widget && binding.kind == kind)
            return &binding;

    return nullptr;
}

namespace
{
    /** Positions of a stepped slider (0..n in whole steps), or 0 for a continuous one. */
    int sliderPositions (const juce::Slider& slider) noexcept
    {
        return slider.getInterval() >= 1.0 ? juce::roundToInt (slider.getMaximum()) : 0;
    }
}

void QuellarnPanel::sendValue (int parameterIndex, float value)
{
    processor->setParameterFromEditor (parameterIndex, value, true);
}

bool QuellarnPanel::sendSliderValue (juce::Slider* slider)
{
    auto* binding = findBinding (slider, BindingKind::slider);

    if (binding == nullptr)
        return false;

    // A stepped slider is scaled down to 0 to 1: position 3 of 4 is sent as 0.75. A continuous one
    // already holds the value to send.
    const auto positions = sliderPositions (*slider);
    sendValue (binding->parameterIndex, positions > 0 ? (float) (slider->getValue() / positions)
                                                      : (float) slider->getValue());
    return true;
}

bool QuellarnPanel::sendComboBoxChoice (juce::ComboBox* box)
{
    auto* binding = findBinding (box, BindingKind::comboBox);

    if (binding == nullptr)
        return false;

    const auto index = box->getSelectedItemIndex();
    const auto lastIndex = box->getNumItems() - 1;

    // Nothing is sent without a selection, or with fewer than two items, where the division below
    // would be by zero or less. The result is still true, since the box is bound.
    if (index < 0 || lastIndex < 1)
        return true;

    // Tells the tick that this choice has been handed on, so showParameter may set the box again.
    // With five items, the third has index 2 and is sent as 2 / 4 = 0.5.
    binding->shownIndex = index;
    sendValue (binding->parameterIndex, (float) index / (float) lastIndex);
    return true;
}

bool QuellarnPanel::sendButtonState (juce::Button* button)
{
    auto* binding = findBinding (button, BindingKind::toggle);

    if (binding == nullptr)
        return false;

    const auto isOn = button->getToggleState();

    // Called here because the next tick will find the button already in its new state and will not
    // call it.
    if (binding->onToggled)
        binding->onToggled (isOn);

    sendValue (binding->parameterIndex, isOn ? 1.0f : 0.0f);
    return true;
}

// Brings one widget in line with its parameter. Every setter is told not to notify, so a change
// that came from the host or the engine is not sent back as if the user had made it.
void QuellarnPanel::showParameter (Binding& binding)
{
    const auto value = processor->getParameter (binding.parameterIndex);

    switch (binding.kind)
    {
        case BindingKind::slider:
        {
            auto& slider = static_cast<juce::Slider&> (*binding.widget);
            const auto positions = sliderPositions (slider);
            // Truncates rather than rounds: with 4 positions, 0.7 gives 2.8 and shows 2, and the
            // top position appears only at 1.0.
            slider.setValue (positions > 0 ? (double) (int) (value * (float) positions) : (double) value,
                             juce::dontSendNotification);
            break;
        }

        case BindingKind::comboBox:
        {
            auto& box = static_cast<juce::ComboBox&> (*binding.widget);

            // A selection that differs from the one last shown is a choice by the user whose
            // change message has not arrived yet. Setting the box now would undo it before
            // sendComboBoxChoice could read it.
            if (box.getSelectedItemIndex() != binding.shownIndex)
                break;

            const auto lastIndex = juce::jmax (0, box.getNumItems() - 1);
            const auto index = juce::jlimit (0, lastIndex, (int) (value * (float) lastIndex));
            box.setSelectedItemIndex (index, juce::dontSendNotification);
            // Read back from the box instead of taken from index: an empty box keeps no selection,
            // and a record that disagreed with it would make the test above block every later
            // update.
            binding.shownIndex = box.getSelectedItemIndex();
            break;
        }

        case BindingKind::toggle:
        {
            auto& button = static_cast<juce::Button&> (*binding.widget);
            // The two modes differ for values between 0 and 1: 0.5 truncates to 0 and shows off in
            // the first, but shows on in the second.
            const auto isOn = binding.shows == ToggleShows::whenTruncatedNonZero ? (int) value != 0
                                                                                : std::not_equal_to<float>() (value, 0.0f);

            // Acts on a change only, so onToggled does not run again on every tick.
            if (isOn != button.getToggleState())
            {
                button.setToggleState (isOn, juce::dontSendNotification);

                if (binding.onToggled)
                    binding.onToggled (isOn);
            }

            break;
        }

        case BindingKind::valueText:
            static_cast<juce::Label&> (*binding.widget).setText (processor->getParameterText (binding.parameterIndex),
                                                                  juce::dontSendNotification);
            break;
    }
}

// The order matters: one-time setup, then the bound widgets, then the subclass's pollTick, which
// can therefore override what a binding has just shown.
void QuellarnPanel::timerCallback()
{
    if (firstTick)
    {
        for (auto& binding : bindings)
        {
            if (binding.kind != BindingKind::slider)
                continue;

            auto& slider = static_cast<juce::Slider&> (*binding.widget);
            auto returnValue = 0.0;

            if (binding.doubleClick == DoubleClickReturns::parameterDefault)
            {
                const auto positions = sliderPositions (slider);
                const auto defaultValue = processor->parameters[binding.parameterIndex]->defaultNormalised;
                // Scaled to the slider's own range: a default of 0.5 on a slider with 4 positions
                // returns to 2.
                returnValue = positions > 0 ? (double) (defaultValue * (float) positions) : (double) defaultValue;
            }

            // No modifier: the framework's default would also reset on an alt-click.
            slider.setDoubleClickReturnValue (true, returnValue, juce::ModifierKeys());
        }

        firstTickWork();
        firstTick = false;
    }

    for (auto& binding : bindings)
        showParameter (binding);

    pollTick();

    // Last, so that the click stays visible until the tick is done. Without notification,
    // switching off does not count as another click.
    for (auto* button : momentaryButtons)
        button->setToggleState (false, juce::dontSendNotification);
}
