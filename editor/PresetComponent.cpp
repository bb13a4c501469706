#include "PresetComponent.h"

#include "QuellarnAudioProcessor.h"
#include "XmlText.h"


using namespace QuellarnPalette;

namespace
{
    /** An absolute path with the extension exactly ".qvp" that names an existing regular
        file no larger than any preset can be. */
    bool isDroppablePreset (const juce::String& path)
    {
        return juce::File::isAbsolutePath (path)
            && juce::File (path).getFileExtension() == ".qvp"
            && XmlText::isDocumentSizedRegularFile (juce::File (path));
    }
}

PresetComponent::PresetComponent()
    : QuellarnPanel ("Preset Component", 200, 200, 16.0f, 50),
      group (addGroupFrame ("PRESETS")),
      randomLabel (addCaptionLabel ("random label", "RANDOM", { 0.1f, 0.75f, 0.8f, 0.15f }, clearAccent)),
      randomButton (addMomentaryButton ("random button", { 0.1f, 0.75f, 0.8f, 0.15f }, *this, translucentOn)),
      showLabel (addCaptionLabel ("show label", "SHOW", { 0.1f, 0.55f, 0.8f, 0.15f }, clearAccent)),
      showButton (addPushButton ("show button", { 0.1f, 0.55f, 0.8f, 0.15f }, *this, translucentOn)),
      saveLabel (addCaptionLabel ("save label", "SAVE", { 0.1f, 0.35f, 0.8f, 0.15f }, clearAccent)),
      saveButton (addMomentaryButton ("save button", { 0.1f, 0.35f, 0.8f, 0.15f }, *this, translucentOn)),
      presetBox (addComboBox ("preset box", { 0.1f, 0.15f, 0.8f, 0.15f }, {}, *this))
{
    // The buttons carry no text; their captions lie underneath.
    for (auto* button : { &randomButton, &showButton, &saveButton })
    {
        button->setColour (juce::TextButton::textColourOnId, accent);
        button->setColour (juce::TextButton::textColourOffId, accent);
    }

    presetBox.setEditableText (true);
    presetBox.setTextWhenNothingSelected ("Init");

    finishConstruction();

    for (auto colourId : { juce::TextEditor::outlineColourId, juce::TextEditor::highlightColourId,
                           juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        presetBox.setColour (colourId, accent);

    presetBox.setColour (juce::TextEditor::highlightedTextColourId, dark);
}

PresetComponent::~PresetComponent() = default;

//==============================================================================
void PresetComponent::buttonClicked (juce::Button* button)
{
    if (button == &randomButton)
    {
        processor->randomPresetRequested.store (true);
    }
    else if (button == &showButton)
    {
        processor->showPresetFolder();
    }
    else if (button == &saveButton)
    {
        // The processor owns the dialog, so it outlives this panel, and it ignores a
        // second request while one is open.
        if (saveButton.getToggleState())
            processor->savePreset();
    }
}

void PresetComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &presetBox)
        requestPreset (presetBox.getSelectedId(), presetBox.getText());
}

void PresetComponent::requestPreset (int itemId, const juce::String& name)
{
    // Ids are list index + 1, so a pick asks for the preset the engine will load;
    // typed text has id 0 and asks for -1, which loads nothing.
    processor->requestedPresetIndex.store (itemId - 1);
    processor->presetChangeRequested.store (true);

    shownText = name;
    processor->setCurrentPresetName (name);
}

//==============================================================================
bool PresetComponent::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void PresetComponent::filesDropped (const juce::StringArray& files, int, int)
{
    const auto& path = files[0];

    if (isDroppablePreset (path))
        processor->loadPreset (juce::File (path));
}

//==============================================================================
void PresetComponent::firstTickWork()
{
    refillPresetBox();
}

void PresetComponent::pollTick()
{
    if (presetBox.getText() != shownText)
        return;

    const auto refilled = processor->presetListChanged.load();

    if (refilled)
        refillPresetBox();

    // setText selects the first item of that name, or none when no item has it; for a
    // name without an item it repaints the box even when nothing changed, so a name
    // already shown is only set again to select its item in a refilled list.
    const auto name = processor->getCurrentPresetName();

    if (refilled || name != shownText)
        presetBox.setText (name, juce::dontSendNotification);

    shownText = presetBox.getText();
}

void PresetComponent::refillPresetBox()
{
    // The box is editable, so clearing its items keeps the text it shows.
    presetBox.clear (juce::dontSendNotification);

    const auto names = processor->getPresetNames();

    for (int i = 0; i < names.size(); ++i)
        if (names[i].isNotEmpty())
            presetBox.addItem (names[i], i + 1);

    // Picking the item the box already shows sends no change, yet the user means to
    // load that preset again. The list calls the item's action after the box has taken
    // the pick: a box still showing the text it showed before got no other item.
    for (juce::PopupMenu::MenuItemIterator iterator (*presetBox.getRootMenu()); iterator.next();)
    {
        auto& item = iterator.getItem();
        item.action = [safeThis = juce::Component::SafePointer<PresetComponent> (this), id = item.itemID, name = item.text]
        {
            if (safeThis != nullptr && safeThis->presetBox.getText() == safeThis->shownText)
                safeThis->requestPreset (id, name);
        };
    }

    processor->presetListChanged.store (false);
}
