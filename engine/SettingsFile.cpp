#include "QuellarnAudioProcessor.h"

#include "XmlText.h"

#include <cmath>

namespace
{
    constexpr float defaultEditorWidth = 1000.0f, defaultEditorHeight = 600.0f;

    // A size the editor can open at; a damaged file must not give it 0, NaN or a
    // window larger than any screen.
    bool isUsableEditorSize (float width, float height) noexcept
    {
        const auto usable = [] (float v) { return std::isfinite (v) && v >= 1.0f && v <= 16384.0f; };
        return usable (width) && usable (height);
    }

    juce::String controllerKey (const PluginParameter& parameter)
    {
        return parameter.getName() + "CC";
    }
}

void QuellarnAudioProcessor::openSettingsFile()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Quellarn";
    options.filenameSuffix = ".prefs";
    options.folderName = "Vormo_Patchex";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

    // With no home the framework's "~" would name the host's working folder; then the
    // instance keeps its settings in memory only.
    const auto hasHome = juce::File::getSpecialLocation (juce::File::userHomeDirectory) != juce::File();
    settingsFile = std::make_unique<juce::PropertiesFile> (hasHome ? options.getDefaultFile() : juce::File(), options);

    for (auto* parameter : parameters)
    {
        const auto key = controllerKey (*parameter);
        parameter->midiCC.store (settingsFile->containsKey (key) ? XmlText::readInteger (settingsFile->getValue (key)) : -1);
    }

    const auto readSize = [this] (const char* key, float fallback)
    {
        return settingsFile->containsKey (key) ? XmlText::readFloat (settingsFile->getValue (key)) : fallback;
    };

    const auto width = readSize ("LastWidth", defaultEditorWidth);
    const auto height = readSize ("LastHeight", defaultEditorHeight);

    if (isUsableEditorSize (width, height))
    {
        lastEditorWidth = width;
        lastEditorHeight = height;
    }
}

void QuellarnAudioProcessor::setLastEditorSize (float width, float height)
{
    lastEditorWidth = width;
    lastEditorHeight = height;

    // The text a double is stored with through the framework would read "1000.0".
    settingsFile->setValue ("LastWidth", XmlText::formatNumber ((double) width));
    settingsFile->setValue ("LastHeight", XmlText::formatNumber ((double) height));
}

void QuellarnAudioProcessor::storeSettingsOnClose()
{
    for (auto* parameter : parameters)
        settingsFile->setValue (controllerKey (*parameter), juce::String (parameter->midiCC.load()));

    settingsFile->saveIfNeeded();
    settingsFile.reset();
}
