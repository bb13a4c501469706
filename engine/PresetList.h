#pragma once

#include "HandOver.h"

#include <juce_core/juce_core.h>

/** The product's preset folder and the names of the presets in it.

    The folder is fixed by the first scan, before any other thread sees the list; the
    names are handed over whole, so the audio thread picking a preset while a save
    dialog relists the folder sees the old list or the new one.
*/
class PresetList
{
public:
    /** Operating system code: 0 Windows, 1 macOS, 2 Linux, -1 none of them. */
    int platform = -1;

    /** The maker's preset folder; empty when the system gives no place for it. */
    juce::String baseFolder;

    /** Sets the product folder (created when missing) and lists the presets in it.
        subFolder is the product name, presetExtension the extension without its dot. */
    void scan (const juce::String& subFolder, const juce::String& presetExtension);

    /** Lists the folder again, without creating it. */
    void rescan();

    /** The preset names: the file names without extension, sorted ignoring case. */
    juce::StringArray getNames() const;

    /** The file of the preset with that index; an index past the end picks the last one.
        A negative index or an empty list give juce::File(). */
    juce::File getPresetFile (int index) const;

    /** The file a preset of that name is saved to: a legal file name in the preset
        folder, "Init" when nothing of the name is left; juce::File() without a folder. */
    juce::File getPresetPath (const juce::String& presetName) const;

    /** The product folder, ending with a separator; empty without a base folder. */
    const juce::String& getFolder() const noexcept   { return folder; }

    const juce::String& getExtension() const noexcept   { return extension; }

private:
    struct Listing
    {
        juce::StringArray names;

        /** The file names as the folder has them: the extension may be in any case. */
        juce::StringArray fileNames;
    };

    Listing listFolder() const;

    juce::String folder;
    juce::String extension;
    HandOver<Listing> listing;
};
