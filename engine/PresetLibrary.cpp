/*
 * Finds the preset folder for the operating system, and reads and writes the XML elements that
 * hold the parameter values. Saving runs asynchronously: the dialog's answer goes to savePresetAs,
 * directly or after a question about replacing, and that writes the file and relists the folder.
 * Loading parses a file and hands its element to applyDocument. One flag on the element's reader
 * and writer decides whether learned MIDI controllers are part of it, and presets leave them out.
 */
#include "QuellarnAudioProcessor.h"

#include "XmlText.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr const char* presetTag = "QUELLARN_PRESET";
    constexpr const char* presetExtension = "qvp";

    /** The file a preset chosen as `chosen` is written to: a.txt and a become a.qvp. */
    juce::File presetFileFor (const juce::File& chosen)
    {
        // The extension test ignores case, so a.QVP is kept as it is and not renamed to a.qvp.
        return chosen.hasFileExtension (presetExtension) ? chosen : chosen.withFileExtension (presetExtension);
    }
}

void QuellarnAudioProcessor::openPresetList()
{
    const auto os = juce::SystemStats::getOperatingSystemType();
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();

    // The Windows and macOS values carry a family bit beside the version, so a mask test matches
    // every version; Linux is a single value and is compared whole. On any other system platform
    // and baseFolder keep their defaults, and the list stays empty.
    if ((os & juce::SystemStats::Windows) != 0)
    {
        presetList.platform = 0;
        const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();

        if (appData.isNotEmpty())
            presetList.baseFolder = appData + "\\Vormo_Patchex\\Presets";
    }
    else if ((os & juce::SystemStats::MacOSX) != 0)
    {
        presetList.platform = 1;

        if (home.isNotEmpty())
            presetList.baseFolder = home + "/Library/Audio/Presets/Vormo_Patchex";
    }
    else if (os == juce::SystemStats::Linux)
    {
        presetList.platform = 2;

        if (home.isNotEmpty())
            presetList.baseFolder = home + "/.Vormo_Patchex/Presets";
    }

    // Must follow the branches above, because scan builds the folder from baseFolder and picks the
    // separator by platform. The names are copied afterwards, once the listing exists.
    presetList.scan ("Quellarn", presetExtension);
    presetNames = presetList.getNames();
}

bool QuellarnAudioProcessor::loadPreset (const juce::File& file)
{
    const auto element = XmlText::parseFile (file);

    // The null test comes first, since hasTag needs an element. Nothing has been changed yet at
    // this point, so a rejected file leaves the parameters and the preset name alone.
    if (element == nullptr || ! XmlText::hasTag (*element, presetTag))
        return false;

    // Without controllers, so loading a preset keeps the MIDI map the user has learned.
    applyDocument (*element, false);
    return true;
}

void QuellarnAudioProcessor::applyDocument (const juce::XmlElement& element, bool withControllers)
{
    const XmlText::Attributes attributes (element);

    for (int i = 0; i < numParameters; ++i)
    {
        auto& parameter = *parameters.getUnchecked (i);
        const auto name = parameter.getName();

        const auto* valueText = attributes.find (name);
        // A parameter absent from the element is set to the value it already has, so the host is
        // told about every parameter in either case. The values are normalised, as
        // writeDocumentElement stores them, and need no scaling by the parameter's range.
        setParameterTellingHost (i, valueText != nullptr ? XmlText::readFloat (*valueText)
                                                         : parameter.normalisedValue());

        if (withControllers)
        {
            // Here absence does clear something: a parameter without its CC attribute loses its
            // learned controller, as -1 stands for none.
            const auto* controllerText = attributes.find (name + "CC");
            parameter.midiCC.store (controllerText != nullptr ? XmlText::readInteger (*controllerText) : -1);
        }
    }

    const auto* presetName = attributes.find ("PresetName");
    // A missing name becomes one space. getPresetPath trims that to nothing, so the next save
    // dialog would suggest Init.
    currentPresetName.set (presetName != nullptr ? *presetName : juce::String (" "));
}

void QuellarnAudioProcessor::writeDocumentElement (juce::OutputStream& out, const char* tag,
                                                   const juce::String& presetName, bool withControllers)
{
    // Presets are read by people and wrap their lines; host states are one line.
    XmlText::ElementWriter element (out, tag, ! withControllers);
    element.addAttribute ("PresetName", presetName);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto name = getParameterName (i);
        // The attribute names are the parameter names, which applyDocument looks up again;
        // renaming a parameter therefore makes its value in existing presets and host states go
        // unread.
        element.addAttribute (name, XmlText::formatNumber ((double) getParameter (i)));

        if (withControllers)
            element.addAttribute (name + "CC", juce::String (parameters.getUnchecked (i)->midiCC.load()));
    }

    element.finish();
}

//==============================================================================
void QuellarnAudioProcessor::savePreset()
{
    // A second chooser would close the open one without an answer.
    if (saveDialogOpen)
        return;

    // Only savePresetAs clears this flag, so each way the dialog can end has to pass through it,
    // cancelling included; otherwise no further save dialog would open.
    saveDialogOpen = true;

    // Asynchronous: a modal loop inside a plug-in would let the host delete the editor
    // underneath it. The processor owns the chooser, so the dialog outlives the editor.
    saveChooser = std::make_unique<juce::FileChooser> ("Save Preset",
                                                       presetList.getPresetPath (getCurrentPresetName()),
                                                       "*.qvp");

    const auto flags = juce::FileBrowserComponent::saveMode
                     | juce::FileBrowserComponent::canSelectFiles
                     | juce::FileBrowserComponent::warnAboutOverwriting;

    saveChooser->launchAsync (flags, [this, alive = std::weak_ptr<int> (lifetimeToken)] (const juce::FileChooser& chooser)
    {
        // Has to stand before any use of a member: the dialog can answer after the processor has
        // been destroyed, and then this points to nothing.
        if (alive.expired())
            return;

        // A cancelled dialog gives juce::File(), which travels on to savePresetAs as the sign that
        // nothing is to be written. Choosing Bass.txt while Bass.qvp exists makes target differ
        // from chosen, so the question about replacing comes first.
        const auto chosen = chooser.getResult();
        const auto target = presetFileFor (chosen);

        // The dialog asked about the file the user chose; a file the extension rule
        // lands on instead was never shown, so ask about that one here.
        if (chosen != juce::File() && target != chosen && target.exists())
            askBeforeReplacing (chosen);
        else
            savePresetAs (chosen);
    });
}

void QuellarnAudioProcessor::askBeforeReplacing (const juce::File& chosenFile)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("Save Preset")
                             .withMessage (presetFileFor (chosenFile).getFileName()
                                           + " already exists.\nDo you want to replace it?")
                             .withButton ("Replace")
                             .withButton ("Cancel");

    juce::AlertWindow::showAsync (options, [this, chosenFile, alive = std::weak_ptr<int> (lifetimeToken)] (int result)
    {
        // The first button, Replace, answers 1. Any other answer is passed on as juce::File(), so
        // the save ends like a cancelled one.
        if (! alive.expired())
            savePresetAs (result == 1 ? chosenFile : juce::File());
    });
}

bool QuellarnAudioProcessor::savePresetAs (const juce::File& chosenFile)
{
    saveDialogOpen = false;

    const auto written = chosenFile != juce::File();

    if (written)
    {
        // The name drops the extension just as the target file replaces it: Bass.txt gives the
        // name Bass and the file Bass.qvp.
        const auto name = chosenFile.getFileNameWithoutExtension();
        currentPresetName.set (name);
        writePresetFile (presetFileFor (chosenFile), name);
    }

    // Relisting follows the write so that a new preset is in the list, and the flag is raised last
    // so that whoever reacts to it finds presetNames already renewed.
    presetList.rescan();
    presetNames = presetList.getNames();
    presetListChanged.store (true);
    return written;
}

void QuellarnAudioProcessor::writePresetFile (const juce::File& file, const juce::String& name)
{
    // The whole text is built in memory first, so the file is written in one go from a complete
    // document.
    juce::MemoryOutputStream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n";
    writeDocumentElement (text, presetTag, name, false);
    text << "\r\n";

    // Through a temporary file, so a failed write leaves the old preset whole.
    juce::TemporaryFile temporary (file);

    // The target is replaced only after the temporary file has been written in full; the temporary
    // object deletes its file if it is left over.
    if (temporary.getFile().replaceWithData (text.getData(), text.getDataSize()))
        temporary.overwriteTargetFileWithTemporary();
}

//==============================================================================
void QuellarnAudioProcessor::showPresetFolder()
{
    // Without xdg-open (Linux) this does nothing, which is all the product asks.
    if (presetList.getFolder().isNotEmpty())
        juce::File (presetList.getFolder()).revealToUser();
}

juce::String QuellarnAudioProcessor::getCurrentPresetName() const
{
    return currentPresetName.get();
}

void QuellarnAudioProcessor::setCurrentPresetName (const juce::String& newName)
{
    currentPresetName.set (newName);
}

juce::StringArray QuellarnAudioProcessor::getPresetNames() const
{
    // A copy of the names as of the last openPresetList or savePresetAs; it does not look at the
    // folder.
    return presetNames;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
