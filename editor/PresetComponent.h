#pragma once

#include "PanelBase.h"

/** The preset panel: an editable box with the presets of the preset folder and the
    current preset's name, SAVE (the save dialog), SHOW (the folder in the system's file
    browser), RANDOM (randomise every parameter at the next block), and a drop target
    for preset files. It changes no parameter itself: it sets the processor's requests
    and calls its preset operations. */
class PresetComponent  : public QuellarnPanel,
                         public juce::FileDragAndDropTarget,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener
{
public:
    PresetComponent();
    ~PresetComponent() override;

    void buttonClicked (juce::Button*) override;

    /** A pick asks for that preset at the next block; typed text asks for none. Either
        becomes the current preset's name. */
    void comboBoxChanged (juce::ComboBox*) override;

    /** Every drag: the panel always shows itself as a drop target. */
    bool isInterestedInFileDrag (const juce::StringArray& files) override;

    /** Loads the first file at once when its extension is exactly ".qvp" and it is a
        regular file no larger than any preset can be; every other file is ignored. */
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    void firstTickWork() override;
    void pollTick() override;

    void refillPresetBox();

    /** Asks for the preset of a box item (typed text has the id 0, which asks for none)
        and makes the name the current preset's. */
    void requestPreset (int itemId, const juce::String& name);

    juce::GroupComponent& group;
    juce::Label& randomLabel;
    juce::TextButton& randomButton;
    juce::Label& showLabel;
    juce::TextButton& showButton;
    juce::Label& saveLabel;
    juce::TextButton& saveButton;
    juce::ComboBox& presetBox;

    /** The text a tick last gave the box. A box showing another text holds the user's
        pick or typed name, whose change message is still queued; a tick must not
        overwrite it before the panel has sent it. */
    juce::String shownText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetComponent)
};
