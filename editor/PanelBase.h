#pragma once

#include "QuellarnLook.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QuellarnAudioProcessor;

/** Pixel bounds of fractions (x, y, width, height) of a width and a height, each product
    rounded to the nearest integer, halves to even: the framework's relative bounds, but
    measured against the given size instead of the parent's. */
juce::Rectangle<int> proportionalBounds (juce::Rectangle<float> fractions, int width, int height) noexcept;

/** The pixel point at fractions of a width and a height, rounded like proportionalBounds. */
juce::Point<float> proportionalPoint (float x, float y, int width, int height) noexcept;

//==============================================================================
/** Keeps the keyboard focus off every widget but the one clicked last: a click on
    anything but a box hands the focus to the holder, a component that takes no keys
    itself, so they pass on to the host. The window listens with it to every click
    inside it and is its holder.

    The focus cannot simply go to nobody: a window that the window manager gives the
    focus back to hands it to the component that had it last, which may be a box
    clicked before; such a box gives it up again. */
class ClickFocus  : public juce::MouseListener,
                   private juce::FocusChangeListener
{
public:
    explicit ClickFocus (juce::Component& holder);
    ~ClickFocus() override;

    void mouseDown (const juce::MouseEvent&) override;

private:
    void globalFocusChanged (juce::Component* focused) override;
    bool isInLastClicked (const juce::Component*) const noexcept;

    juce::Component& holder;
    juce::Component::SafePointer<juce::Component> lastClicked;

    JUCE_DECLARE_NON_COPYABLE (ClickFocus)
};

//==============================================================================
/** A font that some labels of a panel share and whose height follows the panel's height. */
class PanelFont
{
public:
    /** heightAtDesignSize: the font height in pixels while the panel has its design height. */
    explicit PanelFont (float heightAtDesignSize);

    /** Gives the font the height for a panel at heightRatio times its design height, and
        hands it to every label that uses it. */
    void rescale (float heightRatio);

    void addLabel (juce::Label&);

    const juce::Font& getFont() const noexcept   { return font; }

    /** The current height in pixels, as the font holds it (within the framework's limits). */
    float getHeight() const noexcept             { return font.getHeight(); }

private:
    float heightAtDesignSize;
    juce::Font font;
    std::vector<juce::Label*> labels;

    JUCE_DECLARE_NON_COPYABLE (PanelFont)
};

//==============================================================================
/** What every panel of the editor is built on: its child widgets of a few fixed kinds,
    their layout by fractions of the panel, a font that scales with the panel's height,
    and the poll timer that mirrors parameters into the widgets while the widgets' own
    changes go to the processor as editor changes.

    A panel derives from this and from the listener interfaces of its widgets, creates its
    children in its constructor with the add... functions (each child is added, made
    visible, configured and placed), binds the ones that drive a parameter, and ends its
    constructor with finishConstruction(). Its listener callbacks hand the widget to
    sendSliderValue, sendComboBoxChoice or sendButtonState.
*/
class QuellarnPanel  : public juce::Component,
                       public juce::Timer
{
public:
    ~QuellarnPanel() override;

    /** The processor the panel shows; not owned. The editor sets it before it adds the
        panel, so before any tick or widget event can arrive. */
    QuellarnAudioProcessor* processor = nullptr;

    /** Places every child at its fractions, then rescales the panel's fonts. */
    void resized() override;

    /** Focus moves only with a click: Tab passes it to no widget the user did not click,
        and no widget stands in for a clicked one that takes no keys. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** One poll tick: the first-tick work once, every bound widget shown without
        notification, the panel's own pollTick(), then every momentary button off. */
    void timerCallback() override;

    /** When a toggle reads as on: the parameter's value truncated is not 0 (the engine's
        switch), or the value is anything but exactly 0. */
    enum class ToggleShows { whenTruncatedNonZero, whenNonZero };

    /** What a double-click sets a bound slider to once the first tick has passed. */
    enum class DoubleClickReturns { parameterDefault, zero };

    int getDesignWidth() const noexcept    { return designWidth; }
    int getDesignHeight() const noexcept   { return designHeight; }

    /** The panel's height over its design height: every text of the panel, its labels',
        its boxes' and its title's, is its design height times this. */
    float getTextScale() const noexcept    { return (float) getHeight() / (float) designHeight; }

protected:
    /** designWidth, designHeight: the size the panel's fractions and fonts are designed at,
        in pixels. fontHeightAtDesignSize: the height of `font` at that size. pollPeriodMs:
        the poll timer's period. */
    QuellarnPanel (const juce::String& panelName, int designWidth, int designHeight,
                   float fontHeightAtDesignSize, int pollPeriodMs);

    //==============================================================================
    // The widget kinds. Each returns the new child, which the panel owns; fractions are
    // (x, y, width, height) of the panel.

    /** A titled frame over the whole panel; create it first, so it lies lowest. */
    juce::GroupComponent& addGroupFrame (const juce::String& title);

    /** A rotary knob: 0..1 in steps of 0.001, or 0..positions in steps of 1. */
    juce::Slider& addKnob (const juce::String& name, juce::Rectangle<float> fractions,
                           juce::Slider::Listener&, int positions = 0);

    /** A vertical step slider drawn as a level bar: 0..1 in steps of 0.001, or
        0..positions in steps of 1. */
    juce::Slider& addStepSlider (const juce::String& name, juce::Rectangle<float> fractions,
                                 juce::Slider::Listener&, int positions = 0);

    /** A centred, non-editable label in the accent colour, drawn in labelFont (the panel's
        `font` when not given; a panel's own further font, such as a name font, is a
        member declared before the widgets that use it). Without an outline colour it
        shows the framework's transparent default frame. */
    juce::Label& addCaptionLabel (const juce::String& name, const juce::String& text,
                                  juce::Rectangle<float> fractions, std::optional<juce::Colour> outline);
    juce::Label& addCaptionLabel (const juce::String& name, const juce::String& text,
                                  juce::Rectangle<float> fractions, std::optional<juce::Colour> outline,
                                  PanelFont& labelFont);

    /** A text-less button that latches on each click: outlined while off, filled in
        onColour while on. */
    juce::TextButton& addToggleButton (const juce::String& name, juce::Rectangle<float> fractions,
                                       juce::Button::Listener&, juce::Colour onColour);

    /** A toggle button that every poll tick switches off again, without notification. */
    juce::TextButton& addMomentaryButton (const juce::String& name, juce::Rectangle<float> fractions,
                                          juce::Button::Listener&, juce::Colour onColour);

    /** A text-less button that never latches: always outlined. */
    juce::TextButton& addPushButton (const juce::String& name, juce::Rectangle<float> fractions,
                                     juce::Button::Listener&, juce::Colour onColour);

    /** A non-editable box with the items in display order, ids 1..n. */
    juce::ComboBox& addComboBox (const juce::String& name, juce::Rectangle<float> fractions,
                                 const juce::StringArray& items, juce::ComboBox::Listener&);

    /** Moves a child to other fractions of the panel; it takes them at the next layout. */
    void setFractions (juce::Component& child, juce::Rectangle<float> fractions);

    /** The constructor's tail: takes the design size (which lays the panel out), gives the
        fonts their design heights, the boxes their accent text and outline and the toggles
        their latching, and starts the poll timer. Call it last in every panel constructor. */
    void finishConstruction();

    //==============================================================================
    // Parameter traffic. A bound widget sends setParameterFromEditor (index, value, true)
    // when the user changes it, and every tick shows the parameter in it without
    // notification. A slider of n positions sends position / n and shows
    // (int) (value * n); a box of n items sends index / (n - 1) and shows
    // (int) (value * (n - 1)); a toggle sends 1 or 0. A bound slider's drag, from
    // mouse-down to mouse-up, is one host gesture that each of its changes joins.

    void bindSlider (juce::Slider&, int parameterIndex,
                     DoubleClickReturns = DoubleClickReturns::parameterDefault);
    void bindComboBox (juce::ComboBox&, int parameterIndex);

    /** onToggled, when given, runs with the new state whenever the toggle changes: on a
        click before the value is sent, and on a tick that changed it. */
    void bindToggle (juce::Button&, int parameterIndex, ToggleShows,
                     std::function<void (bool isOn)> onToggled = {});

    /** A label that shows the parameter's value text. */
    void bindValueText (juce::Label&, int parameterIndex);

    /** Send a user's change of a bound widget; return false (and send nothing) for a
        widget that is not bound in this panel. */
    bool sendSliderValue (juce::Slider*);
    bool sendComboBoxChoice (juce::ComboBox*);
    bool sendButtonState (juce::Button*);

    /** The panel's own work of the first tick (it has the processor by then). */
    virtual void firstTickWork() {}

    /** The panel's own work on every tick, after the bound widgets are shown. */
    virtual void pollTick() {}

    /** Fractions of the panel's current size in pixels, rounded as its layout is. */
    juce::Rectangle<int> boundsOf (juce::Rectangle<float> fractions) const noexcept;

    /** The font of the panel's labels. */
    PanelFont font;

    /** Set from construction until the first tick has done its work. */
    bool firstTick = false;

private:
    struct Placement
    {
        juce::Component* child;
        juce::Rectangle<float> fractions;
    };

    enum class BindingKind { slider, comboBox, toggle, valueText };

    struct Binding
    {
        BindingKind kind;
        juce::Component* widget;
        int parameterIndex;
        DoubleClickReturns doubleClick = DoubleClickReturns::zero;
        ToggleShows shows = ToggleShows::whenTruncatedNonZero;
        std::function<void (bool)> onToggled;

        /** The item index this box was last set to (by a tick or by the user's sent pick).
            A box that shows another one holds a pick whose change message is still
            queued, and a tick must not overwrite it before it is sent. */
        int shownIndex = -1;

        /** The slider's drags (and the framework's other change notifications) under way,
            each an editor gesture of the processor; the panel ends what it began. */
        int openGestures = 0;
    };

    template <typename WidgetType, typename... Args>
    WidgetType& addChild (juce::Rectangle<float> fractions, Args&&... args);

    juce::TextButton& addButton (const juce::String& name, juce::Rectangle<float> fractions,
                                 juce::Button::Listener&, juce::Colour onColour);

    juce::Slider& addSlider (const juce::String& name, juce::Rectangle<float> fractions,
                             juce::Slider::Listener&, int positions, juce::Slider::SliderStyle);

    Binding* findBinding (const juce::Component*, BindingKind) noexcept;
    void showParameter (Binding&);
    void sliderGesture (juce::Slider&, bool starts);
    void sendValue (int parameterIndex, float value);

    const int designWidth, designHeight, pollPeriodMs;

    std::vector<std::unique_ptr<juce::Component>> children;
    std::vector<Placement> placements;
    std::vector<PanelFont*> fonts;
    std::vector<juce::ComboBox*> comboBoxes;
    std::vector<juce::TextButton*> latchingButtons, momentaryButtons;
    std::vector<Binding> bindings;
    std::vector<std::pair<juce::Slider*, juce::Slider::Listener*>> sliderListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellarnPanel)
};
